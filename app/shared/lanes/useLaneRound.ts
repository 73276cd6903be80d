// The round of a lane game while it is shown: the frame loop, the 1000 ms clock,
// the keys, the Shift legends (held or latched on screen), the feedback timer,
// and the round as a progress session.
import { useCallback, useRef, useState } from 'preact/hooks';
import { useKeys } from '../../core/input/useKeys';
import { pressAccuracy } from '../../core/progress/keyStats';
import { useFrameLoop } from '../game/useFrameLoop';
import { useLatestState } from '../game/useLatestState';
import { useRoundActivity } from '../game/useRoundActivity';
import { useInterval, useTimeout } from '../game/timers';
import {
  MAX_FRAME_MS,
  menuRound,
  pressLane,
  startRound,
  stepLanes,
  tickClock,
  type LaneRound,
  type LaneRules,
  type LaneTarget,
  type SpawnTiming,
} from './round';
import { framesHeld, spawnMsOverride } from './testControls';

export interface LaneRoundView<T extends LaneTarget> {
  readonly round: LaneRound<T>;
  /** Legends show the shifted layer: Shift held, or latched on screen. */
  readonly shifted: boolean;
  readonly toggleShift: () => void;
  /** A new round from the start. */
  readonly start: () => void;
  /** Back to the menu; the last round's figures stay until the next start. */
  readonly toMenu: () => void;
}

/** `context` gives the spawn context of the current level and field, read on each frame. */
export function useLaneRound<T extends LaneTarget, C extends SpawnTiming>(
  rules: LaneRules<T, C>,
  context: () => C,
): LaneRoundView<T> {
  const [round, latest, commit] = useLatestState<LaneRound<T>>(menuRound<T>());
  const [shiftLatched, setShiftLatched] = useState(false);
  const [shiftHeld, setShiftHeld] = useState(false);
  const spawnMs = useRef<number | null>(null);
  const feedback = useTimeout();
  const playing = round.gameState === 'playing';
  // A key may hit any of several targets: the round's figures are its hits against all presses.
  const activity = useRoundActivity(playing, () => {
    const { hits, mistakes } = latest.current;
    return { hits, accuracy: pressAccuracy(hits, mistakes) };
  });

  useFrameLoop(
    (dtMs, now) => {
      if (framesHeld()) return;
      const spawn = context();
      const paced =
        spawnMs.current === null ? spawn : { ...spawn, level: { ...spawn.level, spawnMs: spawnMs.current } };
      commit(stepLanes(latest.current, now, dtMs / 1000, rules, paced));
    },
    playing,
    MAX_FRAME_MS,
  );
  useInterval(() => commit(tickClock(latest.current)), playing ? 1000 : null);

  useKeys(playing, {
    onPress: (press, event) => {
      if (press.value === 'Shift') setShiftHeld(true);
      const before = latest.current;
      const judged = pressLane(before, press, rules);
      if (judged.cancelDefault) event.preventDefault();
      if (judged.round === before) return;
      commit(judged.round);
      activity.step(judged.step, press.at);
      feedback.start(() => commit({ ...latest.current, typedFeedback: null }), rules.feedbackMs);
    },
    onRelease: (press) => {
      if (press.value === 'Shift') setShiftHeld(false);
    },
  });

  const start = useCallback(() => {
    feedback.cancel();
    setShiftLatched(false);
    setShiftHeld(false);
    spawnMs.current = spawnMsOverride(window.location.search);
    commit(startRound<T>());
  }, [commit, feedback]);
  const toMenu = useCallback(() => commit({ ...latest.current, gameState: 'menu' }), [commit, latest]);
  const toggleShift = useCallback(() => setShiftLatched((latched) => !latched), []);

  return { round, shifted: shiftLatched || shiftHeld, toggleShift, start, toMenu };
}
