// Keeps the on-screen keyboard's scale in step with the size of the box it
// is drawn in. The box is measured by a resize observer (the window's resize
// event where there is none), never in the key path; the window's resize also
// re-applies the last size, since the bounds depend on the window's height.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { RefObject } from 'preact';
import { fitKeyboardScale } from '../../core/ui/keyboardLayout';

export interface BoxSize {
  readonly width: number;
  readonly height: number;
}

/** Gives the next scale from the one in force and the measured box (keeping it when the move is too small). */
export type ScaleRule = (current: number, box: BoxSize) => number;

/** The rule of a keyboard that fills its box's width, between 0.3 and `max` times its drawn size. */
export function fitWidth(max: number): ScaleRule {
  return (current, { width }) => fitKeyboardScale(current, width, Infinity, { min: 0.3, max, inset: 0 });
}

export function useKeyboardScale(ref: RefObject<HTMLElement>, rule: ScaleRule, enabled = true): number {
  const [scale, setScale] = useState(1);
  const ruleRef = useRef(rule);
  ruleRef.current = rule;

  useEffect(() => {
    const element = ref.current;
    if (!enabled || !element) return undefined;
    let last: BoxSize | null = null;
    const apply = (box: BoxSize) => {
      last = box;
      setScale((current) => ruleRef.current(current, box));
    };
    const measure = () => {
      const { width, height } = element.getBoundingClientRect();
      apply({ width, height });
    };
    let observer: ResizeObserver | null = null;
    let frame = 0;
    if (typeof ResizeObserver === 'function') {
      // The first observation comes at once, so this also measures on showing.
      // The new scale resizes the box it was measured from, so it is applied in
      // the next frame rather than inside the observer's own delivery, which
      // the engine would report as a resize loop.
      observer = new ResizeObserver((entries) => {
        const { width, height } = entries[entries.length - 1].contentRect;
        cancelAnimationFrame(frame);
        frame = requestAnimationFrame(() => apply({ width, height }));
      });
      observer.observe(element);
    } else {
      measure();
    }
    const onWindowResize = () => (observer && last ? apply(last) : measure());
    window.addEventListener('resize', onWindowResize);
    return () => {
      cancelAnimationFrame(frame);
      observer?.disconnect();
      window.removeEventListener('resize', onWindowResize);
    };
  }, [ref, enabled]);

  return scale;
}
