// Random sources for the rules' tests: replayed values, or a seeded generator.
import type { Random } from '../app/shared/game/random';

/** The given values in a loop. */
export function replay(...values: number[]): Random {
  let i = 0;
  return () => values[i++ % values.length];
}

/** The given values, then the last one for ever. */
export function draws(...values: number[]): Random {
  let i = 0;
  return () => values[Math.min(i++, values.length - 1)];
}

export { seeded } from '../app/shared/game/random';
