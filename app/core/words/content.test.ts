import { describe, expect, it } from 'vitest';
import { FIXTURE } from '../../../test/wordRecords';
import { pageFigures } from './wordFigures';
import { keptEntries, startGuardedLoad, startPlainLoad, type KeptEntry, type WordRecord } from './wordlist';
import {
  birdPools,
  dictionaryPool,
  fruitPools,
  lengthBands,
  lessonWords,
  normalGameTexts,
  racePools,
  underwaterWords,
} from './content';

describe('lesson words', () => {
  it('bands distinct trimmed meanings at 6, 12 and 24 characters', () => {
    expect(lengthBands(['ကခဂဃငစ', 'ကခဂဃငစဆ', 'ကခဂဃငစဆဇဈညကခ', 'ကခဂဃငစဆဇဈညကခဂ', 'x'.repeat(24), 'x'.repeat(25)])).toEqual(
      [['ကခဂဃငစ'], ['ကခဂဃငစဆ', 'ကခဂဃငစဆဇဈညကခ'], ['ကခဂဃငစဆဇဈညကခဂ', 'x'.repeat(24)], ['x'.repeat(25)]],
    );
    expect(lessonWords(FIXTURE)).toEqual({
      beginner: ['ကခ', 'ကခဂဃ', 'ကခဂဃင', 'ကခဂဃငစ'],
      intermediate: ['ကခဂဃငစဆ', 'ယးကါဝါဲ', 'ကခဂဃငစဆဇ', 'ကခဂဃငစဆဇဈ', 'ကခဂဃငစဆဇဈည', 'လာ(ဆါင်း)သး', 'ကခဂဃငစဆဇဈညကခ'],
      advanced: ['ကခဂဃငစဆဇဈညကခဂ', 'ကခဂဃငစဆဇဈည ကခဂဃငစဆဇဈည ကခ'],
      expert: ['ကခဂဃငစဆဇဈည ကခဂဃငစဆဇဈည ကခဂ'],
    });
  });
});

describe('dictionary pools', () => {
  it.each([
    ['easy', ['က', ' ကခ ', 'ကခ', 'ကခဂဃ']],
    ['medium', ['က', ' ကခ ', 'ကခ', 'ကခဂဃ', 'ကခဂဃင', 'ကခဂဃငစ', 'ကခဂဃငစဆ', 'ယးကါဝါဲ', 'ကခဂဃငစဆဇ']],
  ] as const)('%s keeps the entries up to its limit as kept, padding and repeats included', (difficulty, meanings) => {
    expect(dictionaryPool(keptEntries(FIXTURE), difficulty).map((e) => e.meaning)).toEqual(meanings);
  });

  it('hard keeps every entry', () => {
    expect(dictionaryPool(keptEntries(FIXTURE), 'hard')).toHaveLength(16);
  });
});

describe('underwater words', () => {
  it('keeps distinct meanings of 2 to 9 key outputs, split by the one tokenizer', () => {
    expect(underwaterWords(FIXTURE)).toEqual([
      { word: 'ကခ', tokens: ['က', 'ခ'] },
      { word: 'ကခဂဃ', tokens: ['က', 'ခ', 'ဂ', 'ဃ'] },
      { word: 'ကခဂဃင', tokens: ['က', 'ခ', 'ဂ', 'ဃ', 'င'] },
      { word: 'ကခဂဃငစ', tokens: ['က', 'ခ', 'ဂ', 'ဃ', 'င', 'စ'] },
      { word: 'ကခဂဃငစဆ', tokens: ['က', 'ခ', 'ဂ', 'ဃ', 'င', 'စ', 'ဆ'] },
      { word: 'ယးကါဝါဲ', tokens: ['ယ', 'း', 'က', 'ါ', 'ဝ', 'ါဲ'] },
      { word: 'ကခဂဃငစဆဇ', tokens: ['က', 'ခ', 'ဂ', 'ဃ', 'င', 'စ', 'ဆ', 'ဇ'] },
      { word: 'ကခဂဃငစဆဇဈ', tokens: ['က', 'ခ', 'ဂ', 'ဃ', 'င', 'စ', 'ဆ', 'ဇ', 'ဈ'] },
    ]);
  });
});

describe('normal game texts', () => {
  it('keeps distinct meanings of three characters or more', () => {
    expect(
      normalGameTexts([{ meaning: 'ကခ' }, { meaning: ' ကခဂ ' }, { meaning: 'ကခဂ' }, {}, { meaning: 'ယးကါဝါဲ' }]),
    ).toEqual(['ကခဂ', 'ယးကါဝါဲ']);
  });
});

describe('character pools', () => {
  // y types "ပ" and Shift+Y "ါဲ"; W is Shift+W's "ဝ", J Shift+J's "ဲ", B Shift+B's "ယ", ":" Shift+;'s "ဂ".
  const records: WordRecord[] = [{ meaning: ' ယးကါဝါဲ ' }, { meaning: 'လါ' }, { meaning: 'ဂ' }, { meaning: '' }, {}];
  const builtin = { beginner: ['B'], easy: ['E'], medium: ['M'], hard: ['H'] };

  it('the race and fruit games take the unshifted keys found, in order of discovery', () => {
    const race = racePools(records, builtin);
    expect(race).toEqual({
      beginner: ['က', 'ါ', 'း', 'လ'],
      easy: ['က', 'ါ', 'း', 'လ'],
      medium: ['M'],
      hard: ['က', 'ါ', 'း', 'လ'],
    });
    expect(race.medium).toBe(builtin.medium);
    expect(fruitPools(records, builtin)).toEqual({
      easy: ['က', 'ါ', 'း', 'လ'],
      medium: ['က', 'ါ', 'း', 'လ'],
      hard: ['က', 'ါ', 'း', 'လ'],
    });
  });

  it('the bird game takes every key, Shift+Y from its medium level on', () => {
    expect(birdPools(records, builtin)).toEqual({
      easy: ['ဝ', 'က', 'ါ', 'ဲ', 'း', 'ယ', 'လ', 'ဂ'],
      medium: ['ဝ', 'ါဲ', 'က', 'ါ', 'ဲ', 'း', 'ယ', 'လ', 'ဂ'],
      hard: ['ဝ', 'ါဲ', 'က', 'ါ', 'ဲ', 'း', 'ယ', 'လ', 'ဂ'],
    });
  });

  it('a list with nothing a key types keeps every built-in pool', () => {
    expect(racePools([{ meaning: 'abc' }], builtin)).toEqual(builtin);
    expect(birdPools([], builtin)).toEqual({ easy: ['E'], medium: ['M'], hard: ['H'] });
  });
});

describe('the import confirms what the pages draw', () => {
  const fetch = () => Promise.resolve({ ok: true, status: 200, json: () => Promise.resolve(FIXTURE) });

  it('counts the fixture as written out', () => {
    expect(pageFigures(FIXTURE)).toEqual({
      distinctMeanings: 15,
      lessonBands: [5, 7, 2, 1],
      beginnerWords: 4,
      dictionaryPools: { easy: 4, medium: 9, hard: 16 },
      underwater: 8,
      normalTexts: 13,
    });
  });

  it('gives the sizes of the dictionary game pools and the underwater words loaded from the list', async () => {
    const figures = pageFigures(FIXTURE);
    let words = underwaterWords([]);
    let entries: KeptEntry[] = [];
    await startGuardedLoad({ derive: underwaterWords, apply: (w) => (words = w), fetch, storage: null }).done;
    await startPlainLoad({ onDone: (e) => (entries = e), fetch, storage: null }).done;

    expect({
      easy: dictionaryPool(entries, 'easy').length,
      medium: dictionaryPool(entries, 'medium').length,
      hard: dictionaryPool(entries, 'hard').length,
    }).toEqual(figures.dictionaryPools);
    expect(words).toHaveLength(figures.underwater);
  });
});
