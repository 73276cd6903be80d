// @vitest-environment happy-dom
import { renderToString } from 'preact-render-to-string';
import { describe, expect, it } from 'vitest';
import type { ImportSummary } from '../core/words/wordListImport';
import { GapsBody, RefusalBody, SummaryBody } from './WordListMessages';
import type { Refusal } from './wordListCommands';

function lines(html: string): string[] {
  const host = document.createElement('div');
  host.innerHTML = html;
  return Array.from(host.querySelectorAll('p, li, dt, dd'), (el) => el.textContent ?? '');
}

const SUMMARY: ImportSummary = {
  file: 'big.csv',
  rows: 20_000,
  words: 19,
  repeats: 19_981,
  categories: 1,
  categorySpellingsMerged: 0,
  invisibleRemoved: 0,
  reordered: 0,
  rowsAboveHeader: 0,
  encoding: 'UTF-8',
  sheet: null,
  figures: {
    distinctMeanings: 19,
    lessonBands: [12_000, 4_000, 3_000, 1_000],
    beginnerWords: 28,
    dictionaryPools: { easy: 3_156, medium: 15_791, hard: 20_000 },
    underwater: 1_234,
    normalTexts: 19,
  },
};

describe('the refusal', () => {
  it('puts the causes first, one line per row, and counts the rows not shown', () => {
    const refusal: Refusal = {
      ok: false,
      file: 'list.csv',
      problems: [
        { where: '', message: 'the columns look swapped' },
        { where: 'row 3', message: 'the Karen text is empty or blank' },
      ],
      total: 1_203,
    };
    expect(lines(renderToString(<RefusalBody refusal={refusal} />))).toEqual([
      'list.csv was not taken in. The word list in use has not changed.',
      '1,203 problems:',
      'The columns look swapped',
      'Row 3: the Karen text is empty or blank',
      'and 1,201 more rows with problems',
    ]);
  });

  it('counts records of a JSON list, and says nothing more when all are shown', () => {
    const refusal = (total: number): Refusal => ({
      ok: false,
      file: 'list.json',
      problems: [{ where: 'record 2', message: 'not a record (an object with "word" and "meaning")' }],
      total,
    });
    expect(lines(renderToString(<RefusalBody refusal={refusal(3)} />)).at(-1)).toBe('and 2 more records with problems');
    expect(lines(renderToString(<RefusalBody refusal={refusal(1)} />))).toEqual([
      'list.json was not taken in. The word list in use has not changed.',
      '1 problem:',
      'Record 2: not a record (an object with "word" and "meaning")',
    ]);
  });

  it('names the sheet of a workbook, and leaves a cause that starts with the file’s name as the name is spelled', () => {
    const refusal: Refusal = {
      ok: false,
      file: 'words.xls',
      sheet: 'Words',
      problems: [{ where: '', message: 'words.xls is an Excel 97-2003 workbook: save it as .xlsx or as CSV UTF-8' }],
      total: 1,
    };
    expect(lines(renderToString(<RefusalBody refusal={refusal} />))).toEqual([
      'words.xls (the sheet "Words") was not taken in. The word list in use has not changed.',
      '1 problem:',
      'words.xls is an Excel 97-2003 workbook: save it as .xlsx or as CSV UTF-8',
    ]);
  });
});

describe('the confirmation', () => {
  it('says how many rows were repeats and prints every number with separators', () => {
    expect(lines(renderToString(<SummaryBody summary={SUMMARY} />))).toEqual([
      'big.csv: 19 words in 1 category taken in, now used by every page.',
      '20,000 rows read, 19 words taken in: 19,981 repeats merged (the same Karen and English word again).',
      'Lesson words',
      '12,000 up to 6 characters, 4,000 of 7 to 12, 3,000 of 13 to 24, 1,000 longer',
      'Dictionary game',
      'Easy 3,156, Medium 15,791, Hard 20,000',
      'Underwater game',
      '1,234 words',
      'File \u203A Use Built-in Word List goes back to the list the program came with.',
    ]);
  });

  it('says how many rows or records were read and became words when none repeats', () => {
    const once = { ...SUMMARY, rows: 19, repeats: 0 };
    expect(lines(renderToString(<SummaryBody summary={once} />))[1]).toBe('19 rows read, 19 words taken in.');
    expect(lines(renderToString(<SummaryBody summary={{ ...once, file: 'list.JSON' }} />))[1]).toBe(
      '19 records read, 19 words taken in.',
    );
  });

  it('says which sheet it read of a workbook with several lists', () => {
    const summary = {
      ...SUMMARY,
      repeats: 0,
      encoding: null,
      sheet: { name: 'Words', lists: ['Words', 'Animals', 'Food'] },
    };
    expect(lines(renderToString(<SummaryBody summary={summary} />))[2]).toBe(
      'Read the sheet "Words", the first of 3 sheets that hold a word list; "Animals" and "Food" were not read. ' +
        'To take in every word, put them on one sheet.',
    );
    const alone = { ...summary, sheet: { name: 'Words', lists: ['Words'] } };
    expect(lines(renderToString(<SummaryBody summary={alone} />))[2]).toBe('Lesson words');
  });

  it('says so when it skipped the one row above the header', () => {
    expect(lines(renderToString(<SummaryBody summary={{ ...SUMMARY, repeats: 0, rowsAboveHeader: 1 }} />))[2]).toBe(
      'The header is row 2; the row above it was skipped.',
    );
  });

  it('tells what it changed or skipped', () => {
    const summary: ImportSummary = {
      ...SUMMARY,
      rows: 19,
      repeats: 0,
      categorySpellingsMerged: 2,
      invisibleRemoved: 1,
      reordered: 4,
      rowsAboveHeader: 2,
      encoding: 'UTF-16',
    };
    expect(lines(renderToString(<SummaryBody summary={summary} />)).slice(1, 7)).toEqual([
      '19 rows read, 19 words taken in.',
      '4 words were in Unicode\u2019s storage order and were put into the typing order the lessons teach.',
      '2 category spellings that differ from an earlier one only in letter case or spaces were taken as that one.',
      '1 invisible character (zero-width spaces, byte-order marks) taken out.',
      'The header is row 3; the 2 rows above it were skipped.',
      'Read as UTF-16 text.',
    ]);
  });
});

describe('a list that leaves games without words', () => {
  const longWordsOnly: ImportSummary = {
    ...SUMMARY,
    file: 'long.csv',
    rows: 3,
    words: 3,
    repeats: 0,
    figures: {
      distinctMeanings: 3,
      lessonBands: [0, 0, 2, 1],
      beginnerWords: 0,
      dictionaryPools: { easy: 0, medium: 0, hard: 3 },
      underwater: 0,
      normalTexts: 3,
    },
  };

  it('is asked about first, naming each game and level it leaves empty and what each needs', () => {
    expect(lines(renderToString(<GapsBody pending={{ summary: longWordsOnly, kept: '' }} />))).toEqual([
      'long.csv has 3 words and no problems, but it leaves these without words:',
      'Dictionary game, Easy: needs words of up to 4 characters',
      'Dictionary game, Medium: needs words of up to 8 characters',
      'Underwater game: needs words typed with 2 to 9 key presses',
      'While this list is in use, their Start button stays off. Add such words to the file and import it again, ' +
        'or use the list as it is.',
      'Lessons, Beginner; Lessons, Intermediate: no words either; they keep their built-in exercises.',
      'Until you choose, the word list in use does not change.',
    ]);
  });

  it('is named again in the confirmation once taken', () => {
    expect(lines(renderToString(<SummaryBody summary={longWordsOnly} />)).slice(-3, -1)).toEqual([
      'Left without words, their Start off while this list is in use: Dictionary game, Easy (needs words of up ' +
        'to 4 characters); Dictionary game, Medium (needs words of up to 8 characters); Underwater game (needs ' +
        'words typed with 2 to 9 key presses).',
      'No words for Lessons, Beginner (needs words of 2 to 6 characters); Lessons, Intermediate (needs words of ' +
        '7 to 12 characters): they keep their built-in exercises.',
    ]);
  });
});
