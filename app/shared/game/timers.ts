// Interval and one-shot timers that live exactly as long as the component
// (or the `delay` they are given) and always call the latest callback.
import { useCallback, useEffect, useMemo, useRef } from 'preact/hooks';

/** Calls `callback` every `delay` ms while `delay` is a number; null stops it. */
export function useInterval(callback: () => void, delay: number | null): void {
  const latest = useRef(callback);
  latest.current = callback;
  useEffect(() => {
    if (delay === null) return undefined;
    const id = setInterval(() => latest.current(), delay);
    return () => clearInterval(id);
  }, [delay]);
}

export interface OneShot {
  /** Runs `fn` after `ms`, cancelling any run still pending from an earlier start. */
  start: (fn: () => void, ms: number) => void;
  /** Cancels the pending run, if any. */
  cancel: () => void;
}

/** One pending timeout at a time, cancelled on unmount. */
export function useTimeout(): OneShot {
  const id = useRef<ReturnType<typeof setTimeout> | null>(null);
  const cancel = useCallback(() => {
    if (id.current !== null) clearTimeout(id.current);
    id.current = null;
  }, []);
  const start = useCallback(
    (fn: () => void, ms: number) => {
      cancel();
      id.current = setTimeout(() => {
        id.current = null;
        fn();
      }, ms);
    },
    [cancel],
  );
  useEffect(() => cancel, [cancel]);
  // One object for the component's life, so effects can list it as a dependency.
  return useMemo(() => ({ start, cancel }), [start, cancel]);
}
