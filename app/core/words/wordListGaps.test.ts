import { describe, expect, it } from 'vitest';
import type { PageFigures } from './wordFigures';
import { builtinNote, listGaps, listInUse, noWordsReason } from './wordListGaps';

// The desktop program's menu, as the reasons name it.
const DESKTOP_COMMANDS = {
  importList: 'File \u203A Import Word List\u2026',
  builtIn: 'File \u203A Use Built-in Word List',
  importText: 'File \u203A Import Text for Practice\u2026',
};

const FULL: PageFigures = {
  distinctMeanings: 40,
  lessonBands: [10, 10, 10, 10],
  beginnerWords: 10,
  dictionaryPools: { easy: 5, medium: 12, hard: 40 },
  underwater: 30,
  normalTexts: 38,
};

describe('the games a list leaves without words', () => {
  it.each<[string, Partial<PageFigures>, ReturnType<typeof listGaps>]>([
    ['a list that fills every game', {}, { empty: [], fallback: [] }],
    [
      'long words only',
      {
        lessonBands: [0, 0, 3, 2],
        beginnerWords: 0,
        dictionaryPools: { easy: 0, medium: 0, hard: 5 },
        underwater: 0,
      },
      {
        empty: ['dictionary-easy', 'dictionary-medium', 'underwater'],
        fallback: ['lesson-beginner', 'lesson-intermediate'],
      },
    ],
    [
      'one-character words only',
      {
        lessonBands: [4, 0, 0, 0],
        beginnerWords: 0,
        dictionaryPools: { easy: 4, medium: 4, hard: 4 },
        underwater: 0,
        normalTexts: 0,
      },
      {
        empty: ['underwater'],
        fallback: ['lesson-beginner', 'lesson-intermediate', 'lesson-advanced', 'lesson-expert', 'normal'],
      },
    ],
    [
      'medium-length words only',
      { lessonBands: [0, 6, 0, 0], beginnerWords: 0, dictionaryPools: { easy: 0, medium: 6, hard: 6 } },
      {
        empty: ['dictionary-easy'],
        fallback: ['lesson-beginner', 'lesson-advanced', 'lesson-expert'],
      },
    ],
  ])('%s', (_, change, gaps) => {
    expect(listGaps({ ...FULL, ...change })).toEqual(gaps);
  });
});

describe('what the pages say of the list in use', () => {
  it.each([
    [{ file: 'word-list.csv', words: 8 }, 'word-list.csv (8 words)'],
    [{ file: 'one.txt', words: 1 }, 'one.txt (1 word)'],
    [{ file: '', words: 12_345 }, 'imported list (12,345 words)'],
    [{ file: null, words: 3_156 }, 'built-in list (3,156 words)'],
  ])('%o as "%s"', (source, line) => {
    expect(listInUse(source)).toBe(line);
  });

  it.each([
    [
      'dictionary-easy',
      { file: 'long words.csv', words: 5 },
      'Dictionary game, Easy has no words: it needs words of up to 4 characters, and \u201Clong words.csv\u201D has none. ' +
        'Import a list that has some (File \u203A Import Word List\u2026) or go back to the built-in list ' +
        '(File \u203A Use Built-in Word List).',
    ],
    [
      'underwater',
      { file: '', words: 5 },
      'Underwater game has no words: it needs words typed with 2 to 9 key presses, and the imported word list has ' +
        'none. Import a list that has some (File \u203A Import Word List\u2026) or go back to the built-in list ' +
        '(File \u203A Use Built-in Word List).',
    ],
    [
      'dictionary-medium',
      { file: null, words: 0 },
      'Dictionary game, Medium has no words: the built-in word list could not be loaded. Restart the program; ' +
        'if it happens again, reinstall it.',
    ],
  ] as const)('explains an empty %s and names the fix', (part, source, reason) => {
    expect(noWordsReason(part, source, DESKTOP_COMMANDS)).toBe(reason);
  });
});

describe('the line over built-in exercises a list gave no words', () => {
  it.each([
    [
      'lesson-expert',
      { file: 'short.csv', words: 3 },
      'Built-in exercises: \u201Cshort.csv\u201D has no words of more than 24 characters.',
    ],
    [
      'normal',
      { file: '', words: 3 },
      'Built-in exercises: the imported word list has no words of 3 characters or more.',
    ],
    // The built-in list's own gaps are the program's, not news to a teacher.
    ['lesson-beginner', { file: null, words: 39 }, null],
  ] as const)('%s', (part, source, note) => {
    expect(builtinNote(part, source)).toBe(note);
  });
});
