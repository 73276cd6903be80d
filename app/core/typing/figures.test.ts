import { describe, expect, it } from 'vitest';
import { errorAccuracy, graphemeWordsPerMinute, pressAccuracy, wordsPerMinute } from './figures';

describe('speed', () => {
  it.each([
    ['50 characters in a minute', 50, 60000, 10],
    ['one character at once counts over a second', 1, 0, 12],
    ['nothing typed', 0, 5000, 0],
    ['five characters in half a second, over a second', 5, 500, 60],
  ])('%s', (_, chars, ms, wpm) => {
    expect(wordsPerMinute(chars, ms)).toBe(wpm);
  });

  it('counts a consonant with its marks as one character in the grapheme variant', () => {
    // ကို is three characters and one grapheme.
    expect([wordsPerMinute('ကို'.length, 1000), graphemeWordsPerMinute('ကို', 1000)]).toEqual([36, 12]);
  });
});

describe('accuracy', () => {
  it.each([
    ['accepted against all presses', [3, 1], 75],
    ['none refused', [4, 0], 100],
    ['before any press', [0, 0], 100],
  ] as const)('%s', (_, [accepted, refused], percent) => {
    expect(pressAccuracy(accepted, refused)).toBe(percent);
  });

  it('takes the value a page shows before any press', () => {
    expect([pressAccuracy(0, 0, 0), pressAccuracy(1, 1, 0)]).toEqual([0, 50]);
  });

  it.each([
    ['2 errors over 10 graphemes', 2, 'ကခဂဃငစဆဇဈည', 80],
    ['errors beyond the graphemes stop at 0', 3, 'က', 0],
    ['an error before any grapheme', 1, '', 0],
    ['no error before anything typed', 0, '', 100],
    ['graphemes, not characters', 1, 'ကိုခ', 50],
  ])('%s', (_, errors, typed, percent) => {
    expect(errorAccuracy(errors, typed)).toBe(percent);
  });
});
