// The size of a play area, measured when it changes rather than per frame.
import { useEffect, useState } from 'preact/hooks';
import type { RefObject } from 'preact';

export interface ElementSize {
  width: number;
  height: number;
}

/** The element's client width and height (0 × 0 before mount); follows a ResizeObserver, or window "resize" where there is none. */
export function useResizeObserver(ref: RefObject<HTMLElement>): ElementSize {
  const [size, setSize] = useState<ElementSize>({ width: 0, height: 0 });
  useEffect(() => {
    const el = ref.current;
    if (!el) return undefined;
    const measure = () =>
      setSize((prev) =>
        prev.width === el.clientWidth && prev.height === el.clientHeight
          ? prev
          : { width: el.clientWidth, height: el.clientHeight },
      );
    measure();
    if (typeof ResizeObserver !== 'undefined') {
      const observer = new ResizeObserver(measure);
      observer.observe(el);
      return () => observer.disconnect();
    }
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [ref]);
  return size;
}
