// The round of a lane game while it is shown: the game round of the lanes' rules,
// with the Shift legends (held or latched on screen) and the test controls' pacing.
import { useCallback, useRef, useState } from 'preact/hooks';
import { pressAccuracy } from '../../core/progress/keyStats';
import { useGameRound } from '../game/useGameRound';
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
  const [shiftLatched, setShiftLatched] = useState(false);
  const [shiftHeld, setShiftHeld] = useState(false);
  const spawnMs = useRef<number | null>(null);
  const game = useGameRound<LaneRound<T>>({
    initial: menuRound<T>(),
    playing: (round) => round.gameState === 'playing',
    tick: tickClock,
    frame: {
      step: (round, dtMs, now) => {
        if (framesHeld()) return round;
        const spawn = context();
        const paced =
          spawnMs.current === null ? spawn : { ...spawn, level: { ...spawn.level, spawnMs: spawnMs.current } };
        return stepLanes(round, now, dtMs / 1000, rules, paced);
      },
      maxStepMs: MAX_FRAME_MS,
    },
    press: (round, press) => pressLane(round, press, rules),
    feedback: { ms: rules.feedbackMs, clear: (round) => ({ ...round, typedFeedback: null }) },
    keyDown: (press) => {
      if (press.value === 'Shift') setShiftHeld(true);
    },
    keyUp: (press) => {
      if (press.value === 'Shift') setShiftHeld(false);
    },
    // A key may hit any of several targets: the round's figures are its hits against all presses.
    figures: (round) => {
      const { hits, mistakes } = round;
      return { hits, accuracy: pressAccuracy(hits, mistakes) };
    },
  });
  const { round, update, start: startGame } = game;

  const start = useCallback(() => {
    setShiftLatched(false);
    setShiftHeld(false);
    spawnMs.current = spawnMsOverride(window.location.search);
    startGame(startRound<T>());
  }, [startGame]);
  const toMenu = useCallback(() => update((last) => ({ ...last, gameState: 'menu' })), [update]);
  const toggleShift = useCallback(() => setShiftLatched((latched) => !latched), []);

  return { round, shifted: shiftLatched || shiftHeld, toggleShift, start, toMenu };
}
