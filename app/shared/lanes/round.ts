// The round of a lane game (birds, sea animals): targets that cross the field
// from right to left, a 60 s clock, five hearts, and key presses that hit a
// target or count a mistake. Pure and deterministic given the frame time
// stamps and the spawn context passed in; each game supplies its rules.
import { physicalKey } from '../../core/keyboard/keymap';
import type { Press } from '../../core/input/press';
import type { KeyStep } from '../../core/typing/typing';
import { ROUND_SECONDS, tickPlayingClock } from '../game/clock';

export type GameState = 'menu' | 'playing' | 'finished';

export const START_LIVES = 5;
/** A stalled window moves targets at most 0.1 s worth in one frame. */
export const MAX_FRAME_MS = 100;

/** What the hearts chip shows. */
export function heartsText(lives: number): string {
  return `❤ ${lives}/${START_LIVES}`;
}

export interface LaneTarget {
  readonly id: number;
  /** Horizontal centre, px from the field's left edge. */
  readonly x: number;
  /** Top edge, px from the field's top. */
  readonly y: number;
  /** px per second, leftwards. */
  readonly speed: number;
}

export interface LaneFeedback {
  /** The base key pressed ("u" for U), or "esc". */
  readonly keyToken: string;
  /** The Karen text of that press, or "skip". */
  readonly mapped: string;
  readonly matched: boolean;
}

export interface LaneRound<T extends LaneTarget> {
  readonly gameState: GameState;
  readonly timeLeft: number;
  readonly score: number;
  readonly combo: number;
  readonly bestCombo: number;
  readonly lives: number;
  /** Targets that left the field, or were skipped. */
  readonly missed: number;
  /** Character presses that hit nothing. */
  readonly mistakes: number;
  /** Character presses that hit a target. */
  readonly hits: number;
  /** In spawn order. */
  readonly targets: readonly T[];
  readonly typedFeedback: LaneFeedback | null;
  /** The id of the last target spawned. */
  readonly seq: number;
  readonly lastSpawnAt: number;
}

/** A press that hit: the round after it (score, combo, targets) and whether a target was finished. */
export interface LaneHit<T extends LaneTarget> {
  readonly round: LaneRound<T>;
  readonly completed: boolean;
}

export interface LaneRules<T extends LaneTarget, C extends SpawnTiming> {
  /** A target whose centre is further left than this has left the field. */
  readonly exitX: number;
  /** How long a press's feedback shows. */
  readonly feedbackMs: number;
  /** Escape is passed over, or lets the leftmost target go for a heart. */
  readonly escape: 'passed' | 'skips';
  /** A new target at the right edge; the round unchanged when there is nothing to spawn. */
  readonly spawn: (round: LaneRound<T>, context: C) => LaneRound<T>;
  /** The target a character's output advances or clears, with the points; null when it hits nothing. */
  readonly hit: (round: LaneRound<T>, output: string) => LaneHit<T> | null;
}

/** What every spawn context carries: the time between two targets. */
export interface SpawnTiming {
  readonly level: { readonly spawnMs: number };
}

function fresh<T extends LaneTarget>(gameState: GameState): LaneRound<T> {
  return {
    gameState,
    timeLeft: ROUND_SECONDS,
    score: 0,
    combo: 0,
    bestCombo: 0,
    lives: START_LIVES,
    missed: 0,
    mistakes: 0,
    hits: 0,
    targets: [],
    typedFeedback: null,
    seq: 0,
    lastSpawnAt: 0,
  };
}

export function menuRound<T extends LaneTarget>(): LaneRound<T> {
  return fresh('menu');
}

/** The state a new round starts from. */
export function startRound<T extends LaneTarget>(): LaneRound<T> {
  return fresh('playing');
}

/** The target nearest the left edge; the earlier one on a tie. */
export function leftmost<T extends { readonly x: number }>(targets: readonly T[]): T | undefined {
  let found: T | undefined;
  for (const target of targets) if (found === undefined || target.x < found.x) found = target;
  return found;
}

export interface FieldSize {
  readonly width: number;
  readonly height: number;
}

/** Clamps a measured field: at least 640 px wide and `minHeight` high, whole pixels. */
export function measureField(clientWidth: number, clientHeight: number, minHeight: number): FieldSize {
  return { width: Math.max(640, Math.round(clientWidth)), height: Math.max(minHeight, Math.round(clientHeight)) };
}

/** A target finished: it leaves the field, the run grows and pays `points` of its new length. */
export function catchTarget<T extends LaneTarget>(
  round: LaneRound<T>,
  target: T,
  points: (combo: number) => number,
): LaneHit<T> {
  const combo = round.combo + 1;
  return {
    round: {
      ...round,
      combo,
      bestCombo: Math.max(round.bestCombo, combo),
      score: round.score + points(combo),
      targets: round.targets.filter((t) => t !== target),
    },
    completed: true,
  };
}

function loseHearts<T extends LaneTarget>(round: LaneRound<T>, count: number): LaneRound<T> {
  return { ...round, lives: Math.max(0, round.lives - count), combo: 0, missed: round.missed + count };
}

function endOnNoHearts<T extends LaneTarget>(round: LaneRound<T>): LaneRound<T> {
  return round.gameState === 'playing' && round.lives <= 0 ? { ...round, gameState: 'finished' } : round;
}

/** One display frame: spawn when due, move every target, a heart for each that left, end on no hearts. */
export function stepLanes<T extends LaneTarget, C extends SpawnTiming>(
  round: LaneRound<T>,
  now: number,
  dt: number,
  rules: LaneRules<T, C>,
  context: C,
): LaneRound<T> {
  if (round.gameState !== 'playing') return round;
  let next = round;
  if (now - next.lastSpawnAt >= context.level.spawnMs) next = rules.spawn({ ...next, lastSpawnAt: now }, context);
  const targets: T[] = [];
  let left = 0;
  for (const target of next.targets) {
    const x = target.x - target.speed * dt;
    if (x < rules.exitX) left += 1;
    else targets.push({ ...target, x });
  }
  next = { ...next, targets };
  return endOnNoHearts(left > 0 ? loseHearts(next, left) : next);
}

/** The 1000 ms clock. */
export function tickClock<T extends LaneTarget>(round: LaneRound<T>): LaneRound<T> {
  return tickPlayingClock(round);
}

export interface LanePressResult<T extends LaneTarget> {
  /** The very same round when the press changed nothing. */
  readonly round: LaneRound<T>;
  readonly step: KeyStep;
  /** Cancel the event's default action. */
  readonly cancelDefault: boolean;
}

const PASSED: KeyStep = Object.freeze({ kind: 'passed' });

/** Escape under the "skips" policy: the leftmost target goes for a heart; an empty field changes nothing. */
export function skipLeftmost<T extends LaneTarget>(round: LaneRound<T>): LaneRound<T> {
  const target = leftmost(round.targets);
  if (round.gameState !== 'playing' || target === undefined) return round;
  const next = loseHearts({ ...round, targets: round.targets.filter((t) => t !== target) }, 1);
  return endOnNoHearts({ ...next, typedFeedback: { keyToken: 'esc', mapped: 'skip', matched: false } });
}

/**
 * A key press in play. A character key (Space included) hits a target or is a
 * mistake, which costs the run but no heart; Escape follows the game's policy;
 * every other key is passed over with its default action.
 */
export function pressLane<T extends LaneTarget, C extends SpawnTiming>(
  round: LaneRound<T>,
  press: Press,
  rules: LaneRules<T, C>,
): LanePressResult<T> {
  if (round.gameState !== 'playing') return { round, step: PASSED, cancelDefault: false };
  if (press.kind === 'escape' && rules.escape === 'skips') {
    return { round: skipLeftmost(round), step: PASSED, cancelDefault: true };
  }
  if (press.kind !== 'character') return { round, step: PASSED, cancelDefault: false };
  const { output } = press;
  const keyToken = physicalKey(press.value);
  const hit = rules.hit(round, output);
  if (hit === null) {
    return {
      round: {
        ...round,
        combo: 0,
        mistakes: round.mistakes + 1,
        typedFeedback: { keyToken, mapped: output, matched: false },
      },
      step: { kind: 'refused', output, due: null },
      cancelDefault: true,
    };
  }
  return {
    round: { ...hit.round, hits: round.hits + 1, typedFeedback: { keyToken, mapped: output, matched: true } },
    step: { kind: 'accepted', output, completed: hit.completed },
    cancelDefault: true,
  };
}
