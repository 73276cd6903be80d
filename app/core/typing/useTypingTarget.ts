// Window keys, and a text field's edits, fed to the typing model for one target.
// A new target starts over at once, in the same render; every step goes to `onStep`.
import { useCallback, useReducer, useRef } from 'preact/hooks';
import { useKeys } from '../input/useKeys';
import {
  PRACTICE_RULES,
  editTyping,
  pressTyping,
  releaseTyping,
  startTyping,
  type KeyStep,
  type TypingRules,
  type TypingState,
} from './typing';

export interface TypingTargetOptions {
  /** The text to type; a different text starts over. */
  target: string;
  /** A different value starts over too (a retry, the same text at another place). */
  identity?: unknown;
  /** Keys are read only while true (say, while there is a target). */
  enabled?: boolean;
  /** How named keys are read before completion. */
  rules?: TypingRules;
  /** What each press or edit did, after the state took it in, at the event's time. */
  onStep?: (step: KeyStep, at: number) => void;
  /** The typed text has just become the target, by a press or an edit; after its steps. */
  onDone?: (at: number) => void;
}

export interface TypingTarget extends TypingState {
  /** Starts the same target over: nothing typed, no wrong-key mark, not done, figures cleared. */
  reset: () => void;
  /** A text field's own edit: its new value, judged against the target. */
  edit: (value: string, at: number) => void;
}

export function useTypingTarget({
  target,
  identity,
  enabled = true,
  rules = PRACTICE_RULES,
  onStep,
  onDone,
}: TypingTargetOptions): TypingTarget {
  const [, rerender] = useReducer((n: number) => n + 1, 0);
  // The latest state, ahead of rendering: each press is judged against the
  // outcome of the one before, even when both arrive before a redraw.
  const latest = useRef<{ target: string; identity: unknown; state: TypingState } | null>(null);
  if (latest.current === null || latest.current.target !== target || latest.current.identity !== identity) {
    latest.current = { target, identity, state: startTyping(target, latest.current?.state) };
  }
  const handlers = useRef({ rules, onStep, onDone });
  handlers.current = { rules, onStep, onDone };

  const commit = useCallback((state: TypingState, steps: readonly KeyStep[], at: number) => {
    const current = latest.current!;
    if (state !== current.state) {
      latest.current = { ...current, state };
      rerender(0);
    }
    for (const step of steps) handlers.current.onStep?.(step, at);
    if (state.done && !current.state.done) handlers.current.onDone?.(at);
  }, []);

  useKeys(enabled, {
    onPress: (press, event) => {
      const current = latest.current!;
      const result = pressTyping(current.state, current.target, press, handlers.current.rules);
      if (result.cancelDefault) event.preventDefault();
      commit(result.state, [result.step], press.at);
    },
    onRelease: (press) => commit(releaseTyping(latest.current!.state, press), [], press.at),
  });

  const reset = useCallback(() => {
    const current = latest.current!;
    latest.current = { ...current, state: startTyping(current.target, current.state) };
    rerender(0);
  }, []);

  const edit = useCallback(
    (value: string, at: number) => {
      const current = latest.current!;
      const result = editTyping(current.state, current.target, value, at);
      commit(result.state, result.steps, at);
    },
    [commit],
  );

  return { ...latest.current.state, reset, edit };
}
