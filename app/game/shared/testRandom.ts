// Random sources for the rules' tests: replayed values, or a seeded generator.
import type { Random } from './random';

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

/** A small seeded generator (mulberry32), so runs of many draws repeat from run to run. */
export function seeded(seed: number): Random {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
