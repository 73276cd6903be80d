// The dictionary typing game: difficulty, word pool, drawing, key judging,
// scoring and the clock. No DOM here: the random source is passed in.
import { isPassedOver, type Press } from '../../core/input/press';
import { pressAccuracy } from '../../core/typing/figures';
import { acceptsOutput, awaitedOutput } from '../../core/typing/target';
import { deleteLastGrapheme } from '../../core/typing/text';
import type { KeyStep } from '../../core/typing/typing';
import type { KeptEntry } from '../../core/words/wordlist';
import { DICTIONARY_POOL_LIMITS, type DictionaryDifficulty } from '../../core/words/content';
import { tickPlayingClock } from '../../shared/game/clock';
import { drawAvoiding, type Random } from '../../shared/game/random';

export type Difficulty = DictionaryDifficulty;

export interface DictGameLevel {
  label: string;
  time: number;
  description: string;
}

export const DICT_GAME_LEVELS: Readonly<Record<Difficulty, DictGameLevel>> = {
  easy: {
    label: 'Easy',
    time: 120,
    description: `Short words (1-${DICTIONARY_POOL_LIMITS.easy} chars), 120 seconds`,
  },
  medium: {
    label: 'Medium',
    time: 100,
    description: `Medium words (1-${DICTIONARY_POOL_LIMITS.medium} chars), 100 seconds`,
  },
  hard: { label: 'Hard', time: 80, description: 'All words, 80 seconds' },
};

export const DIFFICULTIES: readonly Difficulty[] = ['easy', 'medium', 'hard'];

export const MAX_REDRAWS = 20;
export const FLASH_MS = 500;

/** A random entry, redrawn up to 20 times while its meaning equals `avoid`; null from an empty pool. */
export function pickWord(pool: readonly KeptEntry[], avoid: string | null, random: Random): KeptEntry | null {
  return drawAvoiding(pool, (entry) => entry.meaning === avoid, random, MAX_REDRAWS) ?? null;
}

/** Points of a completed word: 10 + its length up to 5 + half the streak before it, up to 5. */
export function wordPoints(targetLength: number, streakBefore: number): number {
  return 10 + Math.min(5, targetLength) + Math.min(5, Math.floor(streakBefore / 2));
}

/** Accepted keys over all judged keys, in whole percent; 0 before any key was judged. */
export function accuracy(correctKeys: number, wrongKeys: number): number {
  return pressAccuracy(correctKeys, wrongKeys, 0);
}

export function wordProgress(typed: string, meaning: string | undefined): number {
  return meaning ? Math.round((typed.length / meaning.length) * 100) : 0;
}

export type Phase = 'menu' | 'playing' | 'finished';

export interface GameState {
  gameState: Phase;
  timeLeft: number;
  currentEntry: KeptEntry | null;
  typed: string;
  lastKeyOk: boolean;
  score: number;
  wordsDone: number;
  streak: number;
  bestStreak: number;
  /** Accepted key presses; Backspace and Escape are not judged. */
  correctKeys: number;
  wrongKeys: number;
}

export const INITIAL_GAME: GameState = Object.freeze({
  gameState: 'menu',
  timeLeft: 0,
  currentEntry: null,
  typed: '',
  lastKeyOk: true,
  score: 0,
  wordsDone: 0,
  streak: 0,
  bestStreak: 0,
  correctKeys: 0,
  wrongKeys: 0,
});

/** Start Game and Play Again. */
export function startGame(pool: readonly KeptEntry[], difficulty: Difficulty, random: Random): GameState {
  // No round over an empty card: the menu says why instead.
  if (pool.length === 0) return INITIAL_GAME;
  return {
    ...INITIAL_GAME,
    gameState: 'playing',
    timeLeft: DICT_GAME_LEVELS[difficulty].time,
    currentEntry: pickWord(pool, null, random),
  };
}

/** One clock tick; the tick that finds 1 s or less left ends the game. */
export function tickGame(game: GameState): GameState {
  return tickPlayingClock(game);
}

export interface GameKeyResult {
  game: GameState;
  cancelDefault: boolean;
  /** A word was completed by this key (the green flash starts). */
  completed: boolean;
  /** What the press did, for the learner's progress. */
  step: KeyStep;
}

const PASSED: KeyStep = { kind: 'passed' };

/** A key press outside a composition, judged against the raw target text. */
export function gameKeyDown(game: GameState, pool: readonly KeptEntry[], press: Press, random: Random): GameKeyResult {
  const unchanged = { game, cancelDefault: false, completed: false, step: PASSED };
  if (game.gameState !== 'playing' || game.currentEntry === null) return unchanged;
  if (isPassedOver(press)) return unchanged;
  const target = game.currentEntry.meaning;
  if (press.kind === 'escape') {
    const next = { ...game, streak: 0, currentEntry: pickWord(pool, target, random), typed: '', lastKeyOk: true };
    return { game: next, cancelDefault: true, completed: false, step: PASSED };
  }
  if (press.kind === 'backspace') {
    const typed = deleteLastGrapheme(game.typed);
    return {
      game: { ...game, typed, lastKeyOk: true },
      cancelDefault: true,
      completed: false,
      step: { kind: 'deleted', removed: game.typed.slice(typed.length) },
    };
  }
  if (press.kind !== 'character' || !acceptsOutput(target, game.typed, press.output)) {
    // Here every other key is a wrong key; only a character is charged to the one due.
    const due = press.kind === 'character' ? (awaitedOutput(target, game.typed) ?? null) : null;
    const next = { ...game, lastKeyOk: false, wrongKeys: game.wrongKeys + 1, streak: 0 };
    return { game: next, cancelDefault: true, completed: false, step: { kind: 'refused', output: press.output, due } };
  }
  const typed = game.typed + press.output;
  const correctKeys = game.correctKeys + 1;
  if (typed !== target) {
    return {
      game: { ...game, typed, correctKeys, lastKeyOk: true },
      cancelDefault: true,
      completed: false,
      step: { kind: 'accepted', output: press.output, completed: false },
    };
  }
  const streak = game.streak + 1;
  const next: GameState = {
    ...game,
    correctKeys,
    lastKeyOk: true,
    score: game.score + wordPoints(target.length, game.streak),
    wordsDone: game.wordsDone + 1,
    streak,
    bestStreak: Math.max(game.bestStreak, streak),
    currentEntry: pickWord(pool, target, random),
    typed: '',
  };
  return {
    game: next,
    cancelDefault: true,
    completed: true,
    step: { kind: 'accepted', output: press.output, completed: true },
  };
}
