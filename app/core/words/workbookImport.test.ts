// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { odsOfRows, xlsxOf, xlsxOfRows } from '../../../test/officeFiles';
import { checkWordListFile, IMPORT_LIMITS, type ImportOutcome } from './wordListImport';

const NO_ZAWGYI = () => 0;
const MOON = '\u101C\u102B';
const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032';

const check = (name: string, bytes: Uint8Array) => checkWordListFile({ name, size: bytes.length, bytes }, NO_ZAWGYI);
const refusal = (outcome: ImportOutcome) => {
  if (outcome.ok) throw new Error('taken in');
  return outcome;
};

describe('a word list from a workbook', () => {
  it.each(['words.xlsx', 'words.ods'])(
    '%s, as the office suite saves it, is taken in from its sheet with the list',
    (name) => {
      const outcome = check(name, new Uint8Array(readFileSync(`test/office/${name}`)));
      if (!outcome.ok) throw new Error(JSON.stringify(outcome.problems));
      expect(outcome.summary).toMatchObject({
        file: name,
        rows: 8,
        words: 8,
        categories: 4,
        // The merged title and a blank row stand above the header.
        rowsAboveHeader: 2,
        encoding: null,
        sheet: { name: 'Words', lists: ['Words', 'Animals'] },
      });
    },
  );

  it.each([
    ['.xlsx', xlsxOfRows],
    ['.ods', odsOfRows],
  ])('names the rows of a %s as the spreadsheet numbers them, and the sheet they are on', (extension, make) => {
    const rows = [
      ['Karen', 'English', 'Note'],
      [MOON, 'moon', 'a note past the header is no split cell'],
      [],
      ['star', 'star'],
    ];
    const single = refusal(check(`list${extension}`, make(rows)));
    expect(single.sheet).toBeUndefined();
    expect(single.problems).toEqual([
      {
        where: 'row 4',
        message: 'the Karen text has U+0073 "s" at character 1, which no key types (and 3 more problems in this row)',
      },
    ]);
  });

  it('says which sheet the problems are on in a workbook of several', () => {
    const cells = (r: number, english: string, karen: string) =>
      `<row r="${r}"><c t="inlineStr"><is><t>${english}</t></is></c><c t="inlineStr"><is><t>${karen}</t></is></c></row>`;
    const workbook = xlsxOf([
      { name: 'Cover', data: cells(1, 'Class 3', '') },
      { name: 'Words', data: cells(1, 'English', 'Karen') + cells(3, 'moon', MOON) + cells(5, 'moon', `${MOON}A`) },
    ]);
    const outcome = refusal(check('words.xlsx', workbook));
    expect([outcome.sheet, outcome.problems[0].where]).toEqual(['Words', 'row 5']);
  });

  it('reads the first sheet with anything in it when no sheet has a header', () => {
    const workbook = xlsxOf([
      { name: 'Empty', data: '' },
      {
        name: 'Words',
        data: `<row r="1"><c t="inlineStr"><is><t>moon</t></is></c><c t="inlineStr"><is><t>${MOON}</t></is></c></row>`,
      },
    ]);
    expect(refusal(check('words.xlsx', workbook)).problems[0].message).toMatch(
      /^the file has no header row: row 1 holds words, not column names/,
    );
  });

  it('refuses a sheet with more rows than the words a list may hold', () => {
    const rows = [
      ['English', 'Karen'],
      ...Array.from({ length: IMPORT_LIMITS.records + 200 }, (_, i) => [`w${i}`, SHARK]),
    ];
    expect(refusal(check('long.xlsx', xlsxOfRows(rows))).problems).toEqual([
      { where: '', message: 'too many words: more than 20,100 rows, at most 20,000' },
    ]);
  });
});
