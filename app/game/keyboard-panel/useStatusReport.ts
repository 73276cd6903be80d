// Reports a game's status record upwards once when first shown and again whenever any of its
// values changes (compared one by one, so a new record with the same values is not reported).
import { useLayoutEffect, useRef } from 'preact/hooks';

export function useStatusReport<T extends object>(status: T, onStatusChange: ((status: T) => void) | undefined): void {
  const reported = useRef<T | null>(null);
  // Before the paint: the parent's re-render then lands in the frame that shows the key,
  // not in a second one after it.
  useLayoutEffect(() => {
    const last = reported.current;
    if (!onStatusChange) return;
    if (last !== null && (Object.keys(status) as (keyof T)[]).every((key) => last[key] === status[key])) return;
    reported.current = status;
    onStatusChange(status);
  });
}
