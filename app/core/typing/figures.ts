// Speed and accuracy, the one definition every page and the progress records
// use, from the raw counts a page keeps. Pure.
import { splitGraphemes } from './text';

/** Characters to a word, for words a minute. */
export const CHARS_PER_WORD = 5;

/**
 * The shortest time a speed is counted over: right after the first key the time
 * is near 0, and the figure would be one no one can type.
 */
export const MIN_SPEED_MS = 1000;

/** Words a minute: `chars` typed over `ms`. */
export function wordsPerMinute(chars: number, ms: number): number {
  return Math.round(chars / CHARS_PER_WORD / (Math.max(ms, MIN_SPEED_MS) / 60000));
}

/** Characters a minute: `chars` typed over `ms`, as adaptive practice states its target. */
export function charactersPerMinute(chars: number, ms: number): number {
  return Math.round(chars / (Math.max(ms, MIN_SPEED_MS) / 60000));
}

/**
 * The normal game's speed: words a minute counted in graphemes, so that a consonant
 * with its marks is one character, as the player sees it.
 */
export function graphemeWordsPerMinute(typed: string, ms: number): number {
  return wordsPerMinute(splitGraphemes(typed).length, ms);
}

/**
 * Accepted presses against all judged presses, in whole percent; `beforeAny` while
 * nothing was judged (the progress records take 100, a game's result card may show 0).
 */
export function pressAccuracy(accepted: number, refused: number, beforeAny = 100): number {
  const total = accepted + refused;
  return total === 0 ? beforeAny : Math.round((accepted / total) * 100);
}

/**
 * The normal game's accuracy: each error takes its share of the graphemes typed
 * (at least one) off 100 %, down to 0.
 */
export function errorAccuracy(errors: number, typed: string): number {
  const graphemes = Math.max(splitGraphemes(typed).length, 1);
  return Math.round(Math.max(0, 100 - (errors / graphemes) * 100));
}
