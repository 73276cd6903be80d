// The size of a lane game's field, measured by a resize observer (never per frame).
import { useEffect, useRef } from 'preact/hooks';
import { useResizeObserver } from '../game/useResizeObserver';
import { measureField, type FieldSize } from './round';

/** A ref for the field's box; `onResize` gets its clamped size when it changes. */
export function useFieldSize(minHeight: number, onResize: (size: FieldSize) => void) {
  const field = useRef<HTMLDivElement>(null);
  const size = useResizeObserver(field);
  useEffect(() => {
    if (size.width > 0) onResize(measureField(size.width, size.height, minHeight));
  }, [size, minHeight, onResize]);
  return field;
}
