import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { WordRecord } from '../core/words/wordlist';
import { BUILTIN_LESSONS } from './lessons';
import { correctPrefixLength, progressPercent } from '../shared/practice/progress';
import { lengthBands } from '../core/words/content';
import { buildExerciseLists, exerciseAt, keyDrills } from './rules';

const SHIPPED: WordRecord[] = JSON.parse(
  readFileSync(resolve(import.meta.dirname, '../../assets/englishtopwo.json'), 'utf8'),
);
const records = (...meanings: string[]): WordRecord[] => meanings.map((meaning) => ({ word: 'w', meaning }));

const HOME_ROW = '် ြ ိ ု ျ ူ ေ း ါ ့';
const TOP_ROW = 'မ က န င တ သ ဆ စ အ ပ';

describe('key drills', () => {
  it('gives one drill per key group, then the first 20 outputs of all groups', () => {
    expect(keyDrills()).toEqual([
      HOME_ROW,
      TOP_ROW,
      'လ ာ ခ , ထ ႋ ဖ / ဘ ည',
      '၁ ၂ ၃ ၄ ၅ ၆ ၇ ၈ ၉ ၀',
      `${HOME_ROW} ${TOP_ROW}`,
    ]);
  });

  it.each([
    ['Latin letters, digits, spaces and repeats are dropped', [['`', 'a', 'a', '-']], ['` ေ -', '` ေ -']],
    ['a group with no output gives no drill', [['Enter', ' '], ['u']], ['က', 'က']],
    ['no outputs at all give no drills', [['Enter']], []],
    ['the two-character output of Shift+Y is left out', [['Y', 'y']], ['ပ', 'ပ']],
  ])('%s', (_, groups, drills) => {
    expect(keyDrills(groups)).toEqual(drills);
  });
});

describe('exercise lists from the word list', () => {
  it('sorts meanings into four bands at 6, 12 and 24 characters', () => {
    const [a, b, c, d] = ['x'.repeat(6), 'x'.repeat(7), 'x'.repeat(12), 'x'.repeat(13)];
    expect(lengthBands([a, b, c, d, 'x'.repeat(24), 'x'.repeat(25)])).toEqual([
      [a],
      [b, c],
      [d, 'x'.repeat(24)],
      ['x'.repeat(25)],
    ]);
  });

  it('builds the shipped list into drills plus 28 short words, keeping the built-in list of an empty band', () => {
    const lists = buildExerciseLists(SHIPPED);
    expect(lists.beginner).toHaveLength(33);
    expect(lists.beginner[0]).toBe(HOME_ROW);
    expect(lists.beginner.slice(5, 8)).toEqual(['ၰူးထီႋ', 'ဏဲထီႋ', 'ထေံထီႋ']);
    expect(lists.beginner[32]).toBe('မေံဖီး');
    expect(lists.intermediate).toEqual(['ၜွယ်ကါင်း', 'ၜးထီႋအွာ', 'လာ(ဆါင်း)သး', 'သေဝ\u103A\u1037သး', 'ကျာ်ဃှုဲး', 'ယးကါဝါဲ']);
    expect(lists.advanced).toHaveLength(3);
    expect(lists.expert).toBe(BUILTIN_LESSONS.expert);
  });

  it('skips one-character meanings and stops at 28 short words', () => {
    const short = Array.from({ length: 30 }, (_, i) => `က${String.fromCharCode(0x1000 + i)}`);
    const lists = buildExerciseLists(records('ခ', ...short));
    expect(lists.beginner.slice(5)).toEqual(short.slice(0, 28));
  });

  it('replaces the beginner level with the key drills even for an empty list', () => {
    const lists = buildExerciseLists([]);
    expect(lists.beginner).toEqual(keyDrills());
    expect([lists.intermediate, lists.advanced, lists.expert]).toEqual([
      BUILTIN_LESSONS.intermediate,
      BUILTIN_LESSONS.advanced,
      BUILTIN_LESSONS.expert,
    ]);
  });

  it('falls back to the first exercise for an index out of range', () => {
    expect([exerciseAt(['a', 'b'], 1), exerciseAt(['a', 'b'], 5), exerciseAt([], 0)]).toEqual(['b', 'a', '']);
  });
});

describe('progress', () => {
  it.each([
    ['', '', 0],
    ['abcdefgh', 'a', 13],
    ['abc', 'ab', 67],
    ['abc', 'abc', 100],
    ['abcd', 'abx', 50],
  ])('%j typed as %j reads %i%%', (target, typed, percent) => {
    expect(progressPercent(target, typed)).toBe(percent);
  });

  it('counts the correct prefix only', () => {
    expect(correctPrefixLength('ကို', 'ကိ')).toBe(2);
    expect(correctPrefixLength('ကို', 'ခ')).toBe(0);
  });
});
