import { describe, expect, it } from 'vitest';
import type { KeyTallies } from '../core/progress/keyStats';
import { weakestOutputs } from '../core/progress/analysis';
import { drill, rankWeakWords, weakExercises, WEAK_EXERCISE_COUNT } from './weakExercise';
import { cleanWeakKeys, parseWeakLesson, weakLessonHref } from '../shared/practice/weakLink';

const KA = '\u1000';
const KHA = '\u1001';
const KI = '\u102D';
const U = '\u102F';
const YA = '\u103B';
const AA_AI = '\u102B\u1032';
const CONSONANTS = '\u1000\u1001\u1002\u1004\u1005\u1006\u1010\u1011\u1014\u1015';

// The drills of the two weakest keys, each typed alone three times, in either order.
const DRILL_YA_KI = `${YA} ${YA} ${YA} ${KI} ${KI} ${KI}`;
const DRILL_KI_YA = `${KI} ${KI} ${KI} ${YA} ${YA} ${YA}`;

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
  it('ranks by error rate, then by time', () => {
    expect(weakestOutputs(STATS).map((f) => f.output)).toEqual([YA, KI, KA]);
  });
});

describe('rankWeakWords', () => {
  it('keeps typeable single words that hold a weak key, most occurrences first', () => {
    const ranked = rankWeakWords([YA, KI], WORDS, 1);
    expect(new Set(ranked.slice(0, 2))).toEqual(new Set([`${KA}${YA}${KI}`, `${KHA}${YA}${YA}`]));
    expect(ranked.slice(2)).toEqual([`${KA}${KI}`]);
  });

  it('finds the two-character output as one key', () => {
    expect(rankWeakWords([AA_AI], WORDS, 1)).toEqual([`${KHA}${AA_AI}`]);
  });

  it('breaks ties in an order fixed by the seed', () => {
    const words = Array.from({ length: 12 }, (_, i) => `${YA}${String.fromCharCode(0x1000 + i)}`);
    expect(rankWeakWords([YA], words, 7)).toEqual(rankWeakWords([YA], words, 7));
    expect(new Set(rankWeakWords([YA], words, 7))).toEqual(new Set(words));
    expect(rankWeakWords([YA], words, 7)).not.toEqual(rankWeakWords([YA], words, 8));
  });
});

describe('weakExercises', () => {
  const weak = weakestOutputs(STATS, 2).map((f) => f.output);

  it.each<[string, readonly string[], readonly string[], (exercises: string[]) => void]>([
    ['no weak key gives nothing', [], WORDS, (ex) => expect(ex).toEqual([])],
    [
      'too few words: each exercise opens with a drill of the keys alone',
      weak,
      WORDS,
      (ex) => {
        expect(ex).toHaveLength(WEAK_EXERCISE_COUNT);
        for (const exercise of ex)
          expect(exercise.startsWith(DRILL_YA_KI) || exercise.startsWith(DRILL_KI_YA)).toBe(true);
        expect(new Set(ex[0].split(' ').slice(6))).toEqual(
          new Set([`${KA}${YA}${KI}`, `${KHA}${YA}${YA}`, `${KA}${KI}`]),
        );
      },
    ],
    [
      'no word at all: drills only',
      weak,
      [`${KHA}${U}`],
      (ex) => {
        expect(ex).toHaveLength(WEAK_EXERCISE_COUNT);
        for (const exercise of ex) expect([DRILL_YA_KI, DRILL_KI_YA]).toContain(exercise);
      },
    ],
    [
      'enough words: words only, the first exercise of the best, the last taking from the top again',
      [YA],
      Array.from(
        { length: 30 },
        (_, i) => YA.repeat(1 + (i % 3)) + CONSONANTS[i % 10] + CONSONANTS[Math.floor(i / 10)],
      ),
      (ex) => {
        const words = ex.map((e) => e.split(' '));
        expect(words.map((w) => w.length)).toEqual([10, 10, 10, 10]);
        expect(ex.every((e) => !e.includes(`${YA} ${YA} ${YA}`))).toBe(true);
        expect(words[0].every((w) => w.startsWith(YA.repeat(3)))).toBe(true);
        expect(words[2].every((w) => w.startsWith(YA) && !w.startsWith(YA.repeat(2)))).toBe(true);
        expect(new Set(words[3])).toEqual(new Set(words[0]));
      },
    ],
  ])('%s', (_name, weakKeys, words, check) => {
    check(weakExercises(weakKeys, words, 42));
  });

  it.each([
    [[YA], `${YA} ${YA} ${YA}`],
    [[YA, KI], DRILL_YA_KI],
    [[AA_AI], `${AA_AI} ${AA_AI} ${AA_AI}`],
  ])('drills %j as %j', (weakKeys, expected) => {
    expect(drill(weakKeys)).toBe(expected);
  });

  it('gives the same exercises for the same statistics and seed', () => {
    expect(weakExercises(weak, WORDS, 3)).toEqual(weakExercises(weak, WORDS, 3));
  });

  it('keeps only Karen outputs, each once, five at most', () => {
    expect(cleanWeakKeys(['x', KA, KA, ' ', KI, U, YA, KHA, AA_AI])).toEqual([KA, KI, U, YA, KHA]);
  });
});

describe('the address of a weak-key lesson', () => {
  it.each<[string, readonly string[], number, object | null]>([
    ['round trip', [YA, KI, ',', AA_AI], 77, { outputs: [YA, KI, ',', AA_AI], seed: 77 }],
    ['no usable output', ['x', 'Enter'], 1, null],
  ])('%s', (_name, outputs, seed, expected) => {
    const href = weakLessonHref(outputs, seed);
    expect(href.startsWith('/learn/?')).toBe(true);
    expect(parseWeakLesson(href.slice('/learn/'.length))).toEqual(expected);
  });

  it.each([
    ['', null],
    ['?level=expert', null],
    [`?weak=${encodeURIComponent(KA)}&seed=oops`, { outputs: [KA], seed: 0 }],
  ])('%j reads as %j', (search, expected) => {
    expect(parseWeakLesson(search)).toEqual(expected);
  });
});
