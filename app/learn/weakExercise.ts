// Exercises for the learner's weakest keys: in every exercise each listed key comes
// up in proportion to how weak it is, in words of the list in use where words hold it
// and in drills of the key alone where they do not. Pure: the same keys, words and
// seed give the same exercises.
import { isKeyOutput } from '../core/keyboard/keymap';
import { cleanWeakKeys, type WeakKey } from '../shared/practice/weakLink';
import { seeded } from '../shared/game/random';

export const WEAK_EXERCISE_COUNT = 4;
export const WORDS_PER_EXERCISE = 10;
/** Occurrences of the listed keys an exercise aims at, shared out by weight. */
export const KEY_SHARE = 10;
/** Every listed key comes up at least this often in every exercise. */
export const MIN_PER_KEY = 2;
/** Longer meanings are phrases rather than words. */
export const MAX_WORD_LENGTH = 14;
const DRILL_REPEATS = 3;

/** Every character is typed by some key (the two-character output is typed as its two halves too). */
function typeable(word: string): boolean {
  for (const ch of word) if (!isKeyOutput(ch)) return false;
  return true;
}

export function occurrences(word: string, output: string): number {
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
 * Words that hold the weak keys, by the weight of the occurrences they hold (ties in a
 * seeded order), each word once and only words every key of which the map types.
 */
export function rankWeakWords(weak: readonly WeakKey[], words: readonly string[], seed: number): string[] {
  const random = seeded(seed);
  const scored = [...new Set(words)]
    .filter((word) => word !== '' && word.length <= MAX_WORD_LENGTH && !/\s/.test(word) && typeable(word))
    .map((word) => ({
      word,
      score: weak.reduce((n, k) => n + occurrences(word, k.output) * k.weight, 0),
      tie: random(),
    }))
    .filter((w) => w.score > 0);
  scored.sort((a, b) => b.score - a.score || a.tie - b.tie);
  return scored.map((w) => w.word);
}

/** A weak key typed alone `times` times: "ျ ျ ျ". */
export function drill(output: string, times = DRILL_REPEATS): string {
  return Array<string>(times).fill(output).join(' ');
}

/** How often each key is to come up in one exercise: KEY_SHARE shared by weight, at least MIN_PER_KEY. */
export function keyNeeds(weak: readonly WeakKey[]): number[] {
  const total = weak.reduce((sum, k) => sum + k.weight, 0);
  return weak.map((k) => Math.max(MIN_PER_KEY, Math.round((KEY_SHARE * k.weight) / total)));
}

/**
 * WEAK_EXERCISE_COUNT exercises. Each takes, up to WORDS_PER_EXERCISE, words that hold
 * what the keys still need: those the earlier exercises used least first, so the
 * exercises differ while words last, and of those the one that meets most (weighted).
 * A key that words cannot bring up often enough is drilled alone for the rest. Empty
 * with no weak key.
 */
export function weakExercises(weakKeys: readonly WeakKey[], words: readonly string[], seed: number): string[] {
  const weak = cleanWeakKeys(weakKeys);
  if (weak.length === 0) return [];
  const total = weak.reduce((sum, k) => sum + k.weight, 0);
  const candidates = rankWeakWords(weak, words, seed).map((word) => ({
    word,
    counts: weak.map((k) => occurrences(word, k.output)),
  }));
  const uses = new Map<string, number>();
  const random = seeded(seed ^ 0x5eed);
  const exercises: string[] = [];
  for (let i = 0; i < WEAK_EXERCISE_COUNT; i++) {
    const need = keyNeeds(weak);
    const chosen = new Set<string>();
    while (chosen.size < WORDS_PER_EXERCISE) {
      // Least used first, then the most still needed, then the ranking.
      let best: (typeof candidates)[number] | null = null;
      let bestGain = 0;
      let bestUses = Infinity;
      for (const c of candidates) {
        if (chosen.has(c.word)) continue;
        const gain = c.counts.reduce((sum, n, k) => sum + (Math.min(n, need[k]) * weak[k].weight) / total, 0);
        const used = uses.get(c.word) ?? 0;
        if (gain > 0 && (used < bestUses || (used === bestUses && gain > bestGain))) {
          [best, bestGain, bestUses] = [c, gain, used];
        }
      }
      if (best === null) break;
      chosen.add(best.word);
      uses.set(best.word, (uses.get(best.word) ?? 0) + 1);
      best.counts.forEach((n, k) => (need[k] = Math.max(0, need[k] - n)));
    }
    const drills = weak.flatMap((k, index) =>
      need[index] > 0 ? [drill(k.output, Math.max(need[index], DRILL_REPEATS))] : [],
    );
    exercises.push(shuffled([...chosen, ...drills], random).join(' '));
  }
  return exercises;
}
