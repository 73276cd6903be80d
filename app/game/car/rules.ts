// Rules of the racing car game: pools, target choice, countdown, clock, AI car,
// key judgement and the result. Pure: the caller passes the random source.
import { isPassedOver, type Press } from '../../core/input/press';
import { awaitedOutput } from '../../core/typing/target';
import type { KeyStep } from '../../core/typing/typing';
import type { WordRecord } from '../../core/words/wordlist';
import { racePools } from '../../core/words/content';
import { BUILTIN_CHAR_POOLS, COUNTDOWN_START, type RaceLevel, type RacePools } from './data';
import { tickSeconds } from '../../shared/game/clock';
import { drawAvoiding, type Random } from '../../shared/game/random';

export type RacePhase = 'menu' | 'countdown' | 'playing' | 'finished';
export type Feedback = 'correct' | 'wrong' | 'none';

export interface RaceState {
  readonly phase: RacePhase;
  readonly countdown: number;
  readonly timeLeft: number;
  readonly target: string;
  readonly playerProgress: number;
  readonly aiProgress: number;
  readonly score: number;
  readonly streak: number;
  readonly bestStreak: number;
  /** Correct keys of the race; the score alone cannot give it back, as streaks add bonus points. */
  readonly correct: number;
  readonly errors: number;
  readonly feedback: Feedback;
}

export const MENU_STATE: RaceState = {
  phase: 'menu',
  countdown: COUNTDOWN_START,
  timeLeft: 0,
  target: '',
  playerProgress: 0,
  aiProgress: 0,
  score: 0,
  streak: 0,
  bestStreak: 0,
  correct: 0,
  errors: 0,
  feedback: 'none',
};

/** What a key press did; anything but 'ignored' has its default action prevented. */
export type KeyOutcome = 'ignored' | 'skip' | 'correct' | 'wrong';

const PASSED: KeyStep = { kind: 'passed' };

export function clampPercent(value: number, low = 0, high = 100): number {
  return Math.max(low, Math.min(high, value));
}

const MAX_REDRAWS = 20;

/**
 * A random item other than `avoid`, unless the list has only one item to give.
 * Redraws are bounded so a list made only of `avoid` cannot hang the page.
 */
export function pickDifferent(list: readonly string[], avoid = '', random: Random = Math.random): string {
  const item = drawAvoiding(list, (other) => other === avoid, random, MAX_REDRAWS) ?? '';
  return item === avoid ? (list.find((other) => other !== avoid) ?? item) : item;
}

/** The pools found in the word list; an empty split keeps its built-in list. */
export function deriveRacePools(records: readonly WordRecord[]): RacePools {
  return racePools(records, BUILTIN_CHAR_POOLS);
}

/** A new race from the countdown on; the difficulty is kept by the caller. */
export function startRace(state: RaceState): RaceState {
  // Everything starts over but the clock, which the countdown sets.
  return { ...MENU_STATE, timeLeft: state.timeLeft, phase: 'countdown' };
}

/** One 800 ms countdown step; at 0 the race begins with its clock and first target. */
export function countdownStep(state: RaceState, level: RaceLevel, pool: readonly string[], random: Random): RaceState {
  if (state.phase !== 'countdown' || state.countdown <= 0) return state;
  const countdown = state.countdown - 1;
  if (countdown > 0) return { ...state, countdown };
  return { ...state, countdown, timeLeft: level.timeLimit, target: pickDifferent(pool, '', random), phase: 'playing' };
}

function finishIfCrossed(state: RaceState): RaceState {
  return state.playerProgress >= 100 || state.aiProgress >= 100 ? { ...state, phase: 'finished' } : state;
}

/** The 1000 ms race clock; the last second ends the race. */
export function tickClock(state: RaceState): RaceState {
  if (state.phase !== 'playing') return state;
  const { timeLeft, ended } = tickSeconds(state.timeLeft);
  return ended ? { ...state, timeLeft, phase: 'finished' } : { ...state, timeLeft };
}

/** One 150 ms step of the AI car. */
export function aiTick(state: RaceState, level: RaceLevel, random: Random): RaceState {
  if (state.phase !== 'playing') return state;
  const aiProgress = clampPercent(state.aiProgress + level.aiSpeed + random() * level.aiVariance);
  return finishIfCrossed({ ...state, aiProgress });
}

/** Extra progress for a streak: one more percent every three correct keys, at most three. */
export function streakBonus(streak: number): number {
  return Math.min(3, Math.floor(streak / 3));
}

/** Whether a key press takes part in the race; the others keep their default action. */
/** Judges one key-down while playing; Escape skips the target. */
export function judgeKey(
  state: RaceState,
  press: Press,
  level: RaceLevel,
  pool: readonly string[],
  random: Random,
): { state: RaceState; outcome: KeyOutcome; step: KeyStep } {
  if (state.phase !== 'playing' || isPassedOver(press)) {
    return { state, outcome: 'ignored', step: PASSED };
  }
  if (press.kind === 'escape') {
    return {
      state: { ...state, target: pickDifferent(pool, state.target, random), feedback: 'none' },
      outcome: 'skip',
      step: PASSED,
    };
  }
  // The target is one key output, typed whole: Shift+Y for "ါဲ", not its two halves.
  if (press.kind !== 'character' || press.output !== awaitedOutput(state.target, '')) {
    const wrong = {
      ...state,
      playerProgress: clampPercent(state.playerProgress - level.wrongPenalty),
      errors: state.errors + 1,
      streak: 0,
      feedback: 'wrong' as const,
    };
    const due = press.kind === 'character' ? state.target : null;
    return { state: wrong, outcome: 'wrong', step: { kind: 'refused', output: press.output, due } };
  }
  const bonus = streakBonus(state.streak);
  const streak = state.streak + 1;
  const correct = finishIfCrossed({
    ...state,
    playerProgress: clampPercent(state.playerProgress + level.playerGain + bonus),
    score: state.score + 10 + 2 * bonus,
    streak,
    bestStreak: Math.max(state.bestStreak, streak),
    correct: state.correct + 1,
    feedback: 'correct',
    target: pickDifferent(pool, state.target, random),
  });
  return { state: correct, outcome: 'correct', step: { kind: 'accepted', output: press.output, completed: true } };
}

export interface RaceResult {
  readonly playerAhead: boolean;
  readonly heading: string;
  readonly message: string;
}

export function raceResult(playerProgress: number, aiProgress: number): RaceResult {
  const playerAhead = playerProgress >= aiProgress;
  let message: string;
  if (playerProgress >= 100 && aiProgress < 100) message = 'You crossed the finish line!';
  else if (aiProgress >= 100 && playerProgress < 100) message = 'AI won this round!';
  else if (playerProgress === aiProgress) message = "Photo finish - it's a tie!";
  else message = playerAhead ? 'You won the race!' : 'AI won this round!';
  return { playerAhead, heading: playerAhead ? 'Victory!' : 'Defeat', message };
}

/** Where a car's left edge sits, in percent of its road (before the 16 px step back). */
export function carPercent(progress: number): number {
  return clampPercent(progress, 0, 95);
}

/** The menu's word for how fast the AI drives. */
export function aiSpeedWord(aiSpeed: number): string {
  return aiSpeed < 0.5 ? 'Slow' : aiSpeed < 0.65 ? 'Medium' : 'Fast';
}

export function penaltyText(wrongPenalty: number): string {
  return wrongPenalty === 0 ? 'None' : `-${wrongPenalty}%`;
}
