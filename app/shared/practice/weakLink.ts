// How the progress page asks the lesson page for exercises on the weakest keys:
// the outputs and a seed in the address, so that a reload gives the same exercises.
import { isKeyOutput } from '../../core/keyboard/keymap';

export interface WeakLessonRequest {
  readonly outputs: readonly string[];
  readonly seed: number;
}

export const MAX_WEAK_KEYS = 5;

/** The weak outputs kept: Karen outputs only, each once, at most MAX_WEAK_KEYS. */
export function cleanWeakKeys(outputs: readonly string[]): string[] {
  return [...new Set(outputs.filter(isKeyOutput))].slice(0, MAX_WEAK_KEYS);
}

// Outputs are single characters or the two-character Shift+Y output; a space never is one.
const SEPARATOR = ' ';

export function weakLessonHref(outputs: readonly string[], seed: number): string {
  const query = new URLSearchParams({ weak: outputs.join(SEPARATOR), seed: String(seed >>> 0) });
  return `/learn/?${query.toString()}`;
}

/** The request in an address's query, or null when it holds none that is usable. */
export function parseWeakLesson(search: string): WeakLessonRequest | null {
  const query = new URLSearchParams(search);
  const outputs = cleanWeakKeys((query.get('weak') ?? '').split(SEPARATOR));
  if (outputs.length === 0) return null;
  const seed = Number(query.get('seed'));
  return { outputs, seed: Number.isSafeInteger(seed) ? seed >>> 0 : 0 };
}
