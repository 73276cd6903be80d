// Window keys fed to the typing model for one target. A new target starts
// over at once, in the same render; every press's step goes to `onStep`.
import { useCallback, useReducer, useRef } from 'preact/hooks';
import type { Press } from '../input/press';
import { useKeys } from '../input/useKeys';
import { pressTyping, releaseTyping, startTyping, type KeyStep, type TypingState } from './typing';

export interface TypingTargetOptions {
  /** The text to type; a different text starts over. */
  target: string;
  /** A different value starts over too (a retry, the same text at another place). */
  identity?: unknown;
  /** Keys are read only while true (say, while there is a target). */
  enabled?: boolean;
  /** What each press did, after the state took it in. */
  onStep?: (step: KeyStep, press: Press) => void;
}

export interface TypingTarget extends TypingState {
  /** Starts the same target over: nothing typed, no wrong-key mark, not done. */
  reset: () => void;
}

export function useTypingTarget({ target, identity, enabled = true, onStep }: TypingTargetOptions): TypingTarget {
  const [, rerender] = useReducer((n: number) => n + 1, 0);
  // The latest state, ahead of rendering: each press is judged against the
  // outcome of the one before, even when both arrive before a redraw.
  const latest = useRef<{ target: string; identity: unknown; state: TypingState } | null>(null);
  if (latest.current === null || latest.current.target !== target || latest.current.identity !== identity) {
    latest.current = { target, identity, state: startTyping(target, latest.current?.state) };
  }
  const stepRef = useRef(onStep);
  stepRef.current = onStep;

  const commit = useCallback((state: TypingState) => {
    const current = latest.current!;
    if (state === current.state) return;
    latest.current = { ...current, state };
    rerender(0);
  }, []);

  useKeys(enabled, {
    onPress: (press, event) => {
      const current = latest.current!;
      const result = pressTyping(current.state, current.target, press);
      if (result.cancelDefault) event.preventDefault();
      commit(result.state);
      stepRef.current?.(result.step, press);
    },
    onRelease: (press) => commit(releaseTyping(latest.current!.state, press)),
  });

  const reset = useCallback(() => {
    const current = latest.current!;
    commit(startTyping(current.target, current.state));
  }, [commit]);

  return { ...latest.current.state, reset };
}
