// How the progress page asks the lesson page for exercises on the weakest keys:
// the outputs, how weak each is and a seed in the address, so that a reload gives
// the same exercises.
import { isKeyOutput } from '../../core/keyboard/keymap';

export interface WeakKey {
  readonly output: string;
  /** How weak the key is against the others listed; above 0. */
  readonly weight: number;
}

export interface WeakLessonRequest {
  readonly keys: readonly WeakKey[];
  readonly seed: number;
}

export const MAX_WEAK_KEYS = 5;

/** The weak keys kept: Karen outputs only, each once, at most MAX_WEAK_KEYS; a weight that is no positive number is 1. */
export function cleanWeakKeys(keys: readonly WeakKey[]): WeakKey[] {
  const seen = new Set<string>();
  const kept: WeakKey[] = [];
  for (const { output, weight } of keys) {
    if (!isKeyOutput(output) || seen.has(output)) continue;
    seen.add(output);
    kept.push({ output, weight: Number.isFinite(weight) && weight > 0 ? weight : 1 });
  }
  return kept.slice(0, MAX_WEAK_KEYS);
}

// Outputs are single characters or the two-character Shift+Y output; a space never is one.
const SEPARATOR = ' ';
/** Weights travel as whole thousandths. */
const WEIGHT_SCALE = 1000;

export function weakLessonHref(keys: readonly WeakKey[], seed: number): string {
  const query = new URLSearchParams({
    weak: keys.map((k) => k.output).join(SEPARATOR),
    w: keys.map((k) => Math.max(1, Math.round(k.weight * WEIGHT_SCALE))).join(SEPARATOR),
    seed: String(seed >>> 0),
  });
  return `/learn/?${query.toString()}`;
}

/** The request in an address's query, or null when it holds none that is usable. */
export function parseWeakLesson(search: string): WeakLessonRequest | null {
  const query = new URLSearchParams(search);
  const outputs = (query.get('weak') ?? '').split(SEPARATOR);
  const weights = (query.get('w') ?? '').split(SEPARATOR).map(Number);
  // Weights that do not pair with the outputs are ignored: every key then weighs the same.
  const paired = weights.length === outputs.length;
  const keys = cleanWeakKeys(outputs.map((output, i) => ({ output, weight: paired ? weights[i] : 1 })));
  if (keys.length === 0) return null;
  const seed = Number(query.get('seed'));
  return { keys, seed: Number.isSafeInteger(seed) ? seed >>> 0 : 0 };
}
