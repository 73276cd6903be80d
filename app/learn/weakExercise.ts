// Exercises for the learner's weakest keys: words of the list in use that hold
// the most of those keys, and drills of the keys alone when too few words do.
// Pure: the same weak keys, words and seed give the same exercises.
import { isKeyOutput } from '../core/keyboard/keymap';
import { cleanWeakKeys } from '../shared/practice/weakLink';
import { seeded } from '../shared/game/random';

export const WEAK_EXERCISE_COUNT = 4;
export const WORDS_PER_EXERCISE = 10;
/** With fewer qualifying words than this, the exercises open with drills. */
export const MIN_WEAK_WORDS = 6;
/** Longer meanings are phrases rather than words. */
export const MAX_WORD_LENGTH = 14;
const DRILL_REPEATS = 3;

/** Every character is typed by some key (the two-character output is typed as its two halves too). */
function typeable(word: string): boolean {
  for (const ch of word) if (!isKeyOutput(ch)) return false;
  return true;
}

function occurrences(word: string, output: string): number {
  let count = 0;
  for (let at = word.indexOf(output); at !== -1; at = word.indexOf(output, at + output.length)) count++;
  return count;
}

function shuffled<T>(items: readonly T[], random: () => number): T[] {
  const result = [...items];
  for (let i = result.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [result[i], result[j]] = [result[j], result[i]];
  }
  return result;
}

/**
 * Words that hold the weak outputs, most occurrences first (ties in a seeded
 * order), each word once and only words every key of which the map types.
 */
export function rankWeakWords(weak: readonly string[], words: readonly string[], seed: number): string[] {
  const random = seeded(seed);
  const scored = [...new Set(words)]
    .filter((word) => word !== '' && word.length <= MAX_WORD_LENGTH && !/\s/.test(word) && typeable(word))
    .map((word) => ({ word, score: weak.reduce((n, output) => n + occurrences(word, output), 0), tie: random() }))
    .filter((w) => w.score > 0);
  scored.sort((a, b) => b.score - a.score || a.tie - b.tie);
  return scored.map((w) => w.word);
}

/** Each weak output typed alone a few times: "ျ ျ ျ ိ ိ ိ". */
export function drill(weak: readonly string[]): string {
  return weak.flatMap((output) => Array<string>(DRILL_REPEATS).fill(output)).join(' ');
}

/**
 * WEAK_EXERCISE_COUNT exercises for the weak outputs, each of WORDS_PER_EXERCISE
 * words in a seeded order: the first takes the best words, the next ones the
 * words that follow, from the top again when the list runs out. With fewer than
 * MIN_WEAK_WORDS words, each exercise is a drill of the keys alone and the words
 * there are. Empty with no weak output.
 */
export function weakExercises(weakOutputs: readonly string[], words: readonly string[], seed: number): string[] {
  const weak = cleanWeakKeys(weakOutputs);
  if (weak.length === 0) return [];
  const ranked = rankWeakWords(weak, words, seed);
  const random = seeded(seed ^ 0x5eed);
  const exercises: string[] = [];
  for (let i = 0; i < WEAK_EXERCISE_COUNT; i++) {
    if (ranked.length < MIN_WEAK_WORDS) {
      exercises.push([drill(shuffled(weak, random)), ...shuffled(ranked, random)].join(' '));
      continue;
    }
    const own = Array.from(
      { length: WORDS_PER_EXERCISE },
      (_, k) => ranked[(i * WORDS_PER_EXERCISE + k) % ranked.length],
    );
    exercises.push(shuffled(own, random).join(' '));
  }
  return exercises;
}
