import { describe, expect, it } from 'vitest';
import { canGoNext, canGoPrev, dictionaryKeyboardScale, randomOtherIndex, stepIndex } from './rules';

/** A random source that plays back the given numbers. */
const sequence = (...values: number[]) => {
  let i = 0;
  return () => values[i++ % values.length];
};

describe('navigation bounds', () => {
  it.each([
    // index, count, can go back, can go on, after Prev, after Next
    [0, 39, false, true, 0, 1],
    [5, 39, true, true, 4, 6],
    [38, 39, true, false, 37, 38],
    [0, 1, false, false, 0, 0],
    [0, 0, false, false, 0, 0],
  ])('word %i of %i', (index, count, prev, next, afterPrev, afterNext) => {
    expect([canGoPrev(index), canGoNext(index, count)]).toEqual([prev, next]);
    expect([stepIndex(index, count, -1), stepIndex(index, count, 1)]).toEqual([afterPrev, afterNext]);
  });
});

describe('random word', () => {
  it('draws again until the word differs from the current one', () => {
    // 0.1 * 10 = 1 is the current word; 0.75 * 10 gives 7.
    expect(randomOtherIndex(10, 1, sequence(0.1, 0.15, 0.75))).toBe(7);
  });

  it('does nothing with fewer than two words', () => {
    expect([randomOtherIndex(1, 0, sequence(0.5)), randomOtherIndex(0, 0, sequence(0.5))]).toEqual([0, 0]);
  });

  it('never lands on the current word, even with a stuck random source', () => {
    expect(randomOtherIndex(2, 0, sequence(0))).toBe(1);
    for (let current = 0; current < 5; current++) {
      const drawn = new Set(Array.from({ length: 200 }, () => randomOtherIndex(5, current)));
      expect(drawn.has(current)).toBe(false);
    }
  });
});

describe('dictionary keyboard scale', () => {
  it.each([
    ['a 600 px high window is bounded at 0.94', 1, 1200, 800, 600, 0.94],
    ['a 1000 px high window is bounded at 1.02', 1, 1200, 800, 1000, 1.02],
    ['a tall window is bounded at 1.35', 1, 1200, 800, 1200, 1.35],
    ['the row height limits the scale', 1, 1200, 16 + 296 * 0.6, 600, 0.6],
    ['the row width limits the scale', 1, 16 + 688 * 0.5, 800, 600, 0.5],
    ['a tiny row stays at 0.38', 1, 100, 100, 600, 0.38],
    ['an unmeasured row keeps the scale', 0.7, 0, 800, 600, 0.7],
    ['a move under 0.01 is not applied', 0.6, 1200, 16 + 296 * 0.605, 600, 0.6],
  ])('%s', (_, current, width, height, innerHeight, expected) => {
    expect(dictionaryKeyboardScale(current, { width, height, innerHeight })).toBeCloseTo(expected, 9);
  });
});
