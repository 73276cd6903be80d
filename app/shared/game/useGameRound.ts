// The round of a timed game: its state, the 1000 ms clock, the frame loop where the game
// moves things, the keys judged on the latest round, the short feedback a press shows,
// and the round as a progress session. Each game gives its pure rules; the hook only wires
// them to the loop, the timers and the keys.
import { useCallback, useRef } from 'preact/hooks';
import { useKeys } from '../../core/input/useKeys';
import type { Press } from '../../core/input/press';
import type { SessionFigures } from '../../core/progress/keyStats';
import type { KeyStep } from '../../core/typing/typing';
import { useInterval, useTimeout } from './timers';
import { useFrameLoop } from './useFrameLoop';
import { useLatestState, type LatestUpdate } from './useLatestState';
import { useRoundActivity } from './useRoundActivity';

const CLOCK_MS = 1000;

export interface JudgedPress<S> {
  /** The round after the press: the very same round when the press changed nothing. */
  readonly round: S;
  /** What the press did, for the round's progress session. */
  readonly step: KeyStep;
  /** The press is the game's: its default action is cancelled. */
  readonly cancelDefault: boolean;
}

/** `J` is what the game's judgement says beyond the press's outcome, for `pressed`. */
export interface GameRoundRules<S, J extends JudgedPress<S> = JudgedPress<S>> {
  readonly initial: S;
  /** Whether a round is in play: the clock, the frame loop and the session run while it is. */
  readonly playing: (round: S) => boolean;
  /** Whether the page takes keys; while playing unless given. */
  readonly takesKeys?: (round: S) => boolean;
  /** One tick of the round's 1000 ms clock. */
  readonly tick: (round: S) => S;
  /** One key press, judged on the latest round. */
  readonly press: (round: S, press: Press) => J;
  /** One display frame, `dtMs` after the last (capped at `maxStepMs`, 0 on the first). */
  readonly frame?: {
    readonly step: (round: S, dtMs: number, nowMs: number) => S;
    readonly maxStepMs: number;
  };
  /** What a press shows is cleared this long after the last press that changed the round. */
  readonly feedback?: { readonly ms: number; readonly clear: (round: S) => S };
  /** Every key down and up, judged or not (a held Shift's legends). */
  readonly keyDown?: (press: Press) => void;
  readonly keyUp?: (press: Press) => void;
  /** After a press that changed the round. */
  readonly pressed?: (judged: J, press: Press) => void;
  /** The figures the round's session record carries, read as play stops. */
  readonly figures?: (round: S) => SessionFigures;
}

export interface GameRound<S> {
  readonly round: S;
  /** A change outside the clock, the frames and the keys (a countdown, the menu). */
  readonly update: (update: LatestUpdate<S>) => void;
  /** A new round: a pending feedback of the last one is dropped. */
  readonly start: (update: LatestUpdate<S>) => void;
}

/** The rules are read afresh on every tick, frame and key, so they may close over the level in force. */
export function useGameRound<S, J extends JudgedPress<S> = JudgedPress<S>>(rules: GameRoundRules<S, J>): GameRound<S> {
  const [round, latest, update] = useLatestState<S>(rules.initial);
  const current = useRef(rules);
  current.current = rules;
  const playing = rules.playing(round);
  const feedback = useTimeout();
  const activity = useRoundActivity(playing, rules.figures && (() => current.current.figures?.(latest.current) ?? {}));

  useFrameLoop(
    (dtMs, nowMs) => {
      const frame = current.current.frame;
      if (frame) update((r) => frame.step(r, dtMs, nowMs));
    },
    playing && rules.frame !== undefined,
    rules.frame?.maxStepMs,
  );
  useInterval(() => update(current.current.tick), playing ? CLOCK_MS : null);

  useKeys((rules.takesKeys ?? rules.playing)(round), {
    onPress: (press, event) => {
      const game = current.current;
      game.keyDown?.(press);
      const before = latest.current;
      const judged = game.press(before, press);
      if (judged.cancelDefault) event.preventDefault();
      if (judged.round === before) return;
      update(judged.round);
      activity.step(judged.step, press.at);
      const shown = game.feedback;
      if (shown) feedback.start(() => update(shown.clear), shown.ms);
      game.pressed?.(judged, press);
    },
    onRelease: (press) => current.current.keyUp?.(press),
  });

  const start = useCallback(
    (next: LatestUpdate<S>) => {
      feedback.cancel();
      update(next);
    },
    [feedback, update],
  );
  return { round, update, start };
}
