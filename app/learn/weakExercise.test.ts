import { describe, expect, it } from 'vitest';
import type { KeyTallies } from '../core/progress/keyStats';
import { weakestOutputs } from '../core/progress/analysis';
import { drill, keyNeeds, rankWeakWords, weakExercises, WEAK_EXERCISE_COUNT, WORDS_PER_EXERCISE } from './weakExercise';
import { cleanWeakKeys, parseWeakLesson, weakLessonHref } from '../shared/practice/weakLink';

const KA = '\u1000';
const KHA = '\u1001';
const KI = '\u102D';
const U = '\u102F';
const YA = '\u103B';
const AA_AI = '\u102B\u1032';
const CONSONANTS = '\u1000\u1001\u1002\u1004\u1005\u1006\u1010\u1011\u1014\u1015';

const tally = (accepted: number, refused: number, timed = 0, timeMs = 0) => ({ accepted, refused, timed, timeMs });

// Statistics in which YA is missed most, then KI; KA is sure and quick.
const STATS: KeyTallies = {
  [YA]: tally(4, 4, 4, 2400),
  [KI]: tally(9, 1, 9, 5400),
  [KA]: tally(20, 0, 20, 6000),
};

const WORDS = [
  `${KA}${YA}${KI}`, // both weak keys
  `${KHA}${YA}${YA}`, // the weakest twice
  `${KA}${KI}`, // one
  `${KHA}${U}`, // none
  `${KA}${YA}\u104F`, // a sign no key types
  `${KA}${YA} ${KI}`, // a phrase
  `${KA}${YA}`.repeat(8), // too long
  `${KHA}${AA_AI}`,
];

describe('weak keys from statistics', () => {
  it('lists only the key missed beyond chance: one slip in ten and sure keys are not weak', () => {
    expect(weakestOutputs(STATS).map((f) => f.output)).toEqual([YA]);
  });
});

const key = (output: string, weight = 1) => ({ output, weight });
// YA three times as weak as KI: of the ten occurrences an exercise aims at, 8 and 3 (at least 2 each).
const YA_KI = [key(YA, 0.3), key(KI, 0.1)];
const count = (text: string, output: string) => text.split(output).length - 1;

describe('rankWeakWords', () => {
  it('keeps typeable single words that hold a weak key, by the weight of what they hold', () => {
    expect(rankWeakWords(YA_KI, WORDS, 1)).toEqual([`${KHA}${YA}${YA}`, `${KA}${YA}${KI}`, `${KA}${KI}`]);
  });

  it('finds the two-character output as one key', () => {
    expect(rankWeakWords([key(AA_AI)], WORDS, 1)).toEqual([`${KHA}${AA_AI}`]);
  });

  it('breaks ties in an order fixed by the seed', () => {
    const words = Array.from({ length: 12 }, (_, i) => `${YA}${String.fromCharCode(0x1000 + i)}`);
    expect(rankWeakWords([key(YA)], words, 7)).toEqual(rankWeakWords([key(YA)], words, 7));
    expect(new Set(rankWeakWords([key(YA)], words, 7))).toEqual(new Set(words));
    expect(rankWeakWords([key(YA)], words, 7)).not.toEqual(rankWeakWords([key(YA)], words, 8));
  });
});

describe('weakExercises', () => {
  // Thirty words: ten with YA, ten with KI, ten with neither.
  const MANY = Array.from({ length: 30 }, (_, i) => [YA, KI, U][Math.floor(i / 10)] + CONSONANTS[i % 10]);

  it('shares the key occurrences by weight, at least two each', () => {
    expect(keyNeeds(YA_KI)).toEqual([8, 3]);
    expect(keyNeeds([key(YA, 0.9), key(KI, 0.05), key(KA, 0.05)])).toEqual([9, 2, 2]);
  });

  it('brings up every listed key in every exercise as often as its weight asks, in words', () => {
    const exercises = weakExercises(YA_KI, MANY, 42);
    expect(exercises).toHaveLength(WEAK_EXERCISE_COUNT);
    for (const exercise of exercises) {
      const items = exercise.split(' ');
      expect(items.filter((w) => MANY.includes(w)).length).toBeLessThanOrEqual(WORDS_PER_EXERCISE);
      // Ten words cannot hold 8 + 3 single occurrences: the rest is drilled.
      expect(items.every((w) => MANY.includes(w) || w === YA || w === KI)).toBe(true);
      expect(count(exercise, YA)).toBeGreaterThanOrEqual(8);
      expect(count(exercise, KI)).toBeGreaterThanOrEqual(3);
      expect(count(exercise, YA)).toBeGreaterThan(count(exercise, KI));
    }
  });

  it('drills a key alone for what the words cannot bring up', () => {
    // KI is in one word only, \u1041 in none.
    const words = [...MANY.slice(0, 10), `${KA}${KI}`];
    for (const exercise of weakExercises([key(YA, 0.3), key(KI, 0.1), key('\u1041', 0.1)], words, 5)) {
      expect(count(exercise, YA)).toBeGreaterThanOrEqual(6);
      expect(count(exercise, KI)).toBeGreaterThanOrEqual(2);
      // The one word brings KI up once; a drill is never shorter than three.
      expect(exercise.split(' ').filter((w) => w === KI)).toHaveLength(3);
      expect(exercise).toContain('\u1041 \u1041 \u1041');
    }
  });

  it('with no word at all, drills only, each key as often as it needs', () => {
    const drills = [`${YA} `.repeat(8).trim(), `${KI} ${KI} ${KI}`];
    for (const exercise of weakExercises(YA_KI, [`${KHA}${U}`], 3))
      expect([drills.join(' '), [...drills].reverse().join(' ')]).toContain(exercise);
  });

  it('takes the words the earlier exercises used least, so that the exercises differ', () => {
    const words = Array.from({ length: 40 }, (_, i) => YA + CONSONANTS[i % 10] + CONSONANTS[Math.floor(i / 10)]);
    const used = weakExercises([key(YA)], words, 9).flatMap((e) => e.split(' '));
    expect(used).toHaveLength(40);
    expect(new Set(used)).toEqual(new Set(words));
  });

  it('gives nothing with no weak key, and the same exercises for the same keys and seed', () => {
    expect(weakExercises([], WORDS, 1)).toEqual([]);
    expect(weakExercises(YA_KI, WORDS, 3)).toEqual(weakExercises(YA_KI, WORDS, 3));
  });

  it.each([
    [YA, 3, `${YA} ${YA} ${YA}`],
    [AA_AI, 2, `${AA_AI} ${AA_AI}`],
  ])('drills %j %i times as %j', (output, times, expected) => {
    expect(drill(output, times)).toBe(expected);
  });

  it('keeps only Karen outputs, each once, five at most, a weight that is no number as 1', () => {
    expect(
      cleanWeakKeys([
        key('x'),
        key(KA, 0.2),
        key(KA),
        key(' '),
        key(KI, NaN),
        key(U, -1),
        key(YA),
        key(KHA),
        key(AA_AI),
      ]),
    ).toEqual([key(KA, 0.2), key(KI), key(U), key(YA), key(KHA)]);
  });
});

describe('the address of a weak-key lesson', () => {
  it.each<[string, readonly { output: string; weight: number }[], number, object | null]>([
    [
      'round trip, weights to a thousandth',
      [key(YA, 0.25), key(KI, 0.0691), key(',', 1), key(AA_AI, 0.1)],
      77,
      { keys: [key(YA, 250), key(KI, 69), key(',', 1000), key(AA_AI, 100)], seed: 77 },
    ],
    ['no usable output', [key('x'), key('Enter')], 1, null],
  ])('%s', (_name, keys, seed, expected) => {
    const href = weakLessonHref(keys, seed);
    expect(href.startsWith('/learn/?')).toBe(true);
    expect(parseWeakLesson(href.slice('/learn/'.length))).toEqual(expected);
  });

  it.each([
    ['', null],
    ['?level=expert', null],
    [`?weak=${encodeURIComponent(KA)}&seed=oops`, { keys: [key(KA)], seed: 0 }],
    [`?weak=${encodeURIComponent(`${KA} ${KI}`)}&w=5&seed=2`, { keys: [key(KA), key(KI)], seed: 2 }],
  ])('%j reads as %j', (search, expected) => {
    expect(parseWeakLesson(search)).toEqual(expected);
  });
});
