// State whose latest value is readable at once, ahead of rendering: key and
// timer handlers judge each event on the outcome of the one before, even when
// both arrive before a redraw.
import { useCallback, useRef, useState } from 'preact/hooks';

/** A new value, or a function of the latest one (never a function value itself). */
export type LatestUpdate<T> = T | ((current: T) => T);

/** [state for rendering, ref to the latest value, commit(next) that updates both]. */
export function useLatestState<T>(initial: T): [T, { readonly current: T }, (update: LatestUpdate<T>) => void] {
  const [state, setState] = useState(initial);
  const latest = useRef(state);
  const commit = useCallback((update: LatestUpdate<T>) => {
    const next = typeof update === 'function' ? (update as (current: T) => T)(latest.current) : update;
    if (Object.is(next, latest.current)) return;
    latest.current = next;
    setState(next);
  }, []);
  return [state, latest, commit];
}
