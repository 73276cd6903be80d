import { readFileSync } from 'node:fs';
import { ZawgyiConverter } from 'myanmar-tools/build_node/zawgyi_converter.js';
import { beforeAll, describe, expect, it } from 'vitest';
import { IMPORT_LIMITS, SHOWN_PROBLEMS, checkWordListFile, type ImportOutcome } from './wordListImport';
import { parseKeptWordList } from './wordListStore';
import { loadZawgyiScore, type ZawgyiScore } from './zawgyi';

const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const WALNUT_NORMALISED = '\u101E\u1031\u101D\u1037\u103A\u101E\u1038';
const MOON = '\u101C\u102B';
const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032';
const TAPIOCA = '\u105C\u103D\u101A\u103A\u1000\u102B\u1004\u103A\u1038';
const SWEET_POTATO =
  '\u100F\u1032\u1003\u103D\u103E\u102C\u1011\u102E\u108B\u104A \u100F\u1032\u1005\u1003\u103D\u103E\u102C\u1011\u102E\u108B';

const BUILT_IN = JSON.parse(readFileSync('assets/englishtopwo.json', 'utf8')) as {
  word: string;
  meaning: string;
  category: string;
}[];

const noZawgyi: ZawgyiScore = () => 0;
const encode = (text: string) => new TextEncoder().encode(text);

function run(name: string, content: string | Uint8Array, score = noZawgyi): ImportOutcome {
  const bytes = typeof content === 'string' ? encode(content) : content;
  return checkWordListFile({ name, size: bytes.length, bytes }, score);
}

function accepted(outcome: ImportOutcome) {
  if (!outcome.ok) throw new Error(`refused: ${JSON.stringify(outcome.problems)}`);
  return { ...outcome.summary, records: parseKeptWordList(outcome.kept)! };
}

function refused(outcome: ImportOutcome) {
  if (outcome.ok) throw new Error('accepted');
  return outcome;
}

const csv = (...lines: string[]) => lines.join('\n');

/** UTF-16 bytes of `text`, little- or big-endian, with or without a byte-order mark. */
function utf16(text: string, endian: 'le' | 'be', mark = true): Uint8Array {
  const units = `${mark ? '\uFEFF' : ''}${text}`;
  const bytes = new Uint8Array(units.length * 2);
  for (let i = 0; i < units.length; i++) {
    const [high, low] = [units.charCodeAt(i) >> 8, units.charCodeAt(i) & 0xff];
    bytes.set(endian === 'le' ? [low, high] : [high, low], i * 2);
  }
  return bytes;
}

const SAVE_AS_UTF8 =
  'save the sheet again as UTF-8 (LibreOffice: Save As, "Text CSV", "Edit filter settings", Character set "Unicode (UTF-8)"; Excel: "CSV UTF-8 (Comma delimited)") and import that file';
const NOT_UNICODE =
  'which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard';

describe('lists that are taken in', () => {
  it.each<[string, string, string | Uint8Array, { word: string; meaning: string; category: string }[]]>([
    [
      'a CSV with a byte-order mark and CR LF line ends',
      'list.csv',
      `\uFEFFEnglish,Karen,Category\r\nwalnut,${WALNUT},Fruits\r\nmoon,${MOON},Sky\r\n`,
      [
        { word: 'walnut', meaning: WALNUT, category: 'Fruits' },
        { word: 'moon', meaning: MOON, category: 'Sky' },
      ],
    ],
    [
      'quoted CSV fields with commas, quotes and line breaks',
      'list.csv',
      csv('Karen,English', `"${SHARK}","shark, the ""big"" one`, `a fish"`, `${MOON},"moon, month"`),
      [
        { word: 'shark, the "big" one\na fish', meaning: SHARK, category: 'Imported' },
        { word: 'moon, month', meaning: MOON, category: 'Imported' },
      ],
    ],
    [
      'a TSV, its columns in any order, blank rows skipped',
      'list.tsv',
      csv('category\tkaren\tword', `Fruits\t${WALNUT}\twalnut`, '\t\t', `\t${SWEET_POTATO}\tsweet potato`),
      [
        { word: 'walnut', meaning: WALNUT, category: 'Fruits' },
        { word: 'sweet potato', meaning: SWEET_POTATO, category: 'Imported' },
      ],
    ],
    [
      'a semicolon CSV with a headword that holds a comma',
      'liste.csv',
      csv('English;Karen', `"tapioca, cassava";${MOON}`),
      [{ word: 'tapioca, cassava', meaning: MOON, category: 'Imported' }],
    ],
    [
      'a list of one record with no English gloss',
      'one.csv',
      csv('English,Karen', `,${MOON}`),
      [{ word: '', meaning: MOON, category: 'Imported' }],
    ],
    [
      'the program’s JSON in any layout, other members ignored',
      'list.json',
      `[{"meaning":"${WALNUT}","word":"walnut","source":"class 3"},\r\n {"word": "", "meaning": "${MOON}", "category": "Sky"}]`,
      [
        { word: 'walnut', meaning: WALNUT, category: 'Imported' },
        { word: '', meaning: MOON, category: 'Sky' },
      ],
    ],
    [
      'JSON under another name, found by its bracket',
      'list.txt',
      `  [{"word": "moon", "meaning": "${MOON}"}]`,
      [{ word: 'moon', meaning: MOON, category: 'Imported' }],
    ],
    [
      'fields with spaces at their ends, trimmed',
      'list.csv',
      csv('English,Karen', ` moon , ${MOON}  `),
      [{ word: 'moon', meaning: MOON, category: 'Imported' }],
    ],
    [
      'a title row above the header',
      'list.csv',
      csv('Fruit words for class 3,,', 'English,Karen,Category', `walnut,${WALNUT},Fruits`),
      [{ word: 'walnut', meaning: WALNUT, category: 'Fruits' }],
    ],
    [
      'blank rows above the header, one of them cells without text',
      'list.csv',
      csv('', ',,', 'English,Karen', `moon,${MOON}`),
      [{ word: 'moon', meaning: MOON, category: 'Imported' }],
    ],
    [
      'a semicolon CSV under a title that holds a comma',
      'list.csv',
      csv('Words, class 3', 'English;Karen', `moon;${MOON}`),
      [{ word: 'moon', meaning: MOON, category: 'Imported' }],
    ],
    [
      'Excel’s “Unicode Text”: UTF-16 LE with a byte-order mark, tab-separated, named .txt',
      'list.txt',
      utf16(`English\tKaren\tCategory\r\nwalnut\t${WALNUT}\tFruits\r\nmoon\t${MOON}\t\r\n`, 'le'),
      [
        { word: 'walnut', meaning: WALNUT, category: 'Fruits' },
        { word: 'moon', meaning: MOON, category: 'Imported' },
      ],
    ],
    [
      'UTF-16 BE with a byte-order mark, U+1000 putting a zero byte on the other side',
      'list.csv',
      utf16(csv('English,Karen', `shark,${SHARK}`), 'be'),
      [{ word: 'shark', meaning: SHARK, category: 'Imported' }],
    ],
    [
      'UTF-16 LE without a byte-order mark, U+1000 among the letters',
      'list.csv',
      utf16(csv('English,Karen', `shark,${SHARK}`), 'le', false),
      [{ word: 'shark', meaning: SHARK, category: 'Imported' }],
    ],
    [
      'a header under a title that names one column alone',
      'list.csv',
      csv('Karen', 'English,Karen', `moon,${MOON}`),
      [{ word: 'moon', meaning: MOON, category: 'Imported' }],
    ],
    [
      'JSON that uses the spreadsheet’s column names, in any case',
      'list.json',
      `[{"ENGLISH": "moon", "Karen": "${MOON}", "category": "Sky"}, {"English": "", "karen": "${SHARK}"}]`,
      [
        { word: 'moon', meaning: MOON, category: 'Sky' },
        { word: '', meaning: SHARK, category: 'Imported' },
      ],
    ],
  ])('%s', (_, name, text, records) => {
    const { records: kept, words } = accepted(run(name, text));
    expect(kept.map(({ word, meaning, category }) => ({ word, meaning, category }))).toEqual(records);
    expect(words).toBe(records.length);
  });

  it('keeps the typing order of the marks', () => {
    const summary = accepted(run('list.csv', csv('English,Karen', `walnut,${WALNUT}`)));
    expect([...summary.records[0].meaning].map((c) => c.codePointAt(0))).toEqual([
      0x101e, 0x1031, 0x101d, 0x103a, 0x1037, 0x101e, 0x1038,
    ]);
    expect(summary.reordered).toBe(0);
  });

  it('puts Unicode’s storage order into the typing order and counts the words it changed', () => {
    const summary = accepted(
      run(
        'list.csv',
        csv(
          'English,Karen',
          `walnut,${WALNUT_NORMALISED}`,
          `moon,${MOON}`,
          'u,\u1026',
          `stack,\u1000\u1037\u1039\u1000`,
        ),
      ),
    );
    expect(summary.records.map((r) => r.meaning)).toEqual([
      '\u101E\u1031\u101D\u103A\u1037\u101E\u1038',
      MOON,
      '\u1025\u102E',
      '\u1000\u1039\u1037\u1000',
    ]);
    expect(summary.reordered).toBe(3);
  });

  it('merges repeated words and says how many rows it read', () => {
    const summary = accepted(
      run(
        'list.csv',
        csv(
          'English,Karen,Category',
          `moon,${MOON},Sky`,
          ` Moon ,${MOON},Sky`,
          `moon,${MOON},Time`,
          `month,${MOON},Time`,
          `shark,${SHARK},Sea`,
          `shark,${SHARK},Sea`,
          `walnut,${WALNUT_NORMALISED},Fruits`,
          `walnut,${WALNUT},Fruits`,
          `,${SWEET_POTATO},`,
          `new  moon,${MOON},`,
        ),
      ),
    );
    expect(summary).toMatchObject({ rows: 10, words: 6, repeats: 4, reordered: 1, categories: 5 });
    expect(summary.records.map((r) => [r.word, r.meaning, r.category])).toEqual([
      ['moon', MOON, 'Sky'],
      ['month', MOON, 'Time'],
      ['shark', SHARK, 'Sea'],
      ['walnut', WALNUT, 'Fruits'],
      ['', SWEET_POTATO, 'Imported'],
      ['new  moon', MOON, 'Imported'],
    ]);
  });

  it('takes categories that differ only in letter case or spaces as one, spelled as first met', () => {
    const summary = accepted(
      run(
        'list.csv',
        csv(
          'English,Karen,Category',
          `moon,${MOON},Space and Universe`,
          `shark,${SHARK},space and universe`,
          `walnut,${WALNUT},SPACE  AND UNIVERSE`,
          `tapioca,${TAPIOCA},Space and universe`,
          `sweet potato,${SWEET_POTATO},Bulbs`,
        ),
      ),
    );
    expect(summary.records.map((r) => r.category)).toEqual([
      'Space and Universe',
      'Space and Universe',
      'Space and Universe',
      'Space and Universe',
      'Bulbs',
    ]);
    expect(summary).toMatchObject({ categories: 2, categorySpellingsMerged: 3 });
  });

  it('says how many rows above the header it skipped and which encoding it read', () => {
    expect(accepted(run('list.csv', csv('Words', '', 'English,Karen', `moon,${MOON}`)))).toMatchObject({
      rowsAboveHeader: 2,
      encoding: 'UTF-8',
    });
    expect(accepted(run('list.txt', utf16(csv('English\tKaren', `moon\t${MOON}`), 'le')))).toMatchObject({
      rowsAboveHeader: 0,
      encoding: 'UTF-16',
    });
  });

  it('takes zero-width spaces and byte-order marks out of fields and counts them', () => {
    const outcome = accepted(
      run('list.csv', csv('English,Karen,Category', `\uFEFFmoon,${MOON[0]}\u200B${MOON[1]}\u200B,Sky\u200B`)),
    );
    expect(outcome.records[0]).toMatchObject({ word: 'moon', meaning: MOON, category: 'Sky' });
    expect(outcome.invisibleRemoved).toBe(4);
  });

  it('counts words, categories and what they fill', () => {
    const summary = accepted(
      run('list.csv', csv('English,Karen,Category', `moon,${MOON},Sky`, `walnut,${WALNUT},Fruits`, `shark,${SHARK},`)),
    );
    expect(summary).toMatchObject({
      file: 'list.csv',
      rows: 3,
      words: 3,
      repeats: 0,
      categories: 3,
      invisibleRemoved: 0,
      figures: {
        distinctMeanings: 3,
        lessonBands: [1, 2, 0, 0],
        beginnerWords: 1,
        dictionaryPools: { easy: 1, medium: 3, hard: 3 },
        underwater: 3,
      },
    });
  });
});

describe('lists that are refused', () => {
  const tooMany = csv('English,Karen', ...Array.from({ length: IMPORT_LIMITS.records + 1 }, () => `moon,${MOON}`));
  it.each<[string, string, string | Uint8Array, string, string]>([
    ['an empty file', 'list.csv', '', '', 'the file is empty'],
    ['a file of white space', 'list.csv', ' \r\n ', '', 'the file is empty'],
    ['a header and nothing under it', 'list.csv', 'English,Karen\n', '', 'the list holds no words'],
    [
      'UTF-16 that breaks off',
      'list.txt',
      Uint8Array.of(0xff, 0xfe, 0x4b),
      '',
      'the file starts as UTF-16 text but breaks off or holds bytes that are not; save it again as UTF-8 (LibreOffice: Save As, "Text CSV", "Edit filter settings", Character set "Unicode (UTF-8)"; Excel: "CSV UTF-8 (Comma delimited)")',
    ],
    [
      'zero bytes on both sides, so not UTF-16 either',
      'list.csv',
      Uint8Array.of(0x4b, 0x00, 0x00, 0x4b),
      '',
      'the file holds bytes of value zero, so it is neither UTF-8 nor UTF-16 text: save it again as UTF-8 (LibreOffice: Save As, "Text CSV", "Edit filter settings", Character set "Unicode (UTF-8)"; Excel: "CSV UTF-8 (Comma delimited)")',
    ],
    [
      'JSON that is not an array',
      'list.json',
      '{"word": "moon"}',
      '',
      'not a word list: the JSON text is not an array of records',
    ],
    [
      'a JSON item that is not a record',
      'list.json',
      `[{"word": "", "meaning": "${MOON}"}, 3]`,
      'record 2',
      'not a record (an object with "word" and "meaning")',
    ],
    [
      'a JSON record without a word, where others have one',
      'list.json',
      `[{"word": "", "meaning": "${MOON}"}, {"meaning": "${MOON}"}]`,
      'record 2',
      'no "word" (use "" where the English is not known)',
    ],
    [
      'a JSON record without a meaning, where others have one',
      'list.json',
      `[{"word": "moon", "Karen": "${MOON}"}, {"word": "moon"}]`,
      'record 2',
      'no "Karen"',
    ],
    [
      'a JSON word that is not text',
      'list.json',
      `[{"word": 7, "meaning": "${MOON}"}]`,
      'record 1',
      '"word" is not text',
    ],
    [
      'a quoted field never closed',
      'list.csv',
      csv('English,Karen', `"moon,${MOON}`),
      'row 2',
      'a quoted field is never closed (a " is missing) (and 1 more problem in this row)',
    ],
    [
      'an empty meaning',
      'list.csv',
      csv('English,Karen', `moon,${MOON}`, 'sun,  '),
      'row 3',
      'the Karen text is empty or blank',
    ],
    [
      'a character no key types',
      'list.csv',
      csv('English,Karen', `moon,${MOON}\u104F`),
      'row 2',
      'the Karen text has U+104F "၏" at character 3, which no key types',
    ],
    [
      'a character a meaning may not hold',
      'list.csv',
      csv('English,Karen', `moon,"${MOON},"`),
      'row 2',
      'the Karen text has U+002C "," at character 3, which a meaning may not hold (Myanmar letters and marks, space, "(", ")" and "/" only)',
    ],
    [
      'a line break inside the Karen text',
      'list.csv',
      csv('English,Karen', `moon,"${MOON}\n${MOON}"`),
      'row 2',
      'the Karen text has U+000A LINE FEED at character 3, which no key types; delete it',
    ],
    [
      'a no-break space between two words',
      'list.csv',
      csv('English,Karen', `moon,${MOON}\u00A0${MOON}`),
      'row 2',
      'the Karen text has U+00A0 NO-BREAK SPACE at character 3, which no key types; type an ordinary space instead',
    ],
    [
      'a zero-width non-joiner, which is not taken out',
      'list.csv',
      csv('English,Karen', `moon,${MOON}\u200C`),
      'row 2',
      'the Karen text has U+200C ZERO WIDTH NON-JOINER at character 3, which no key types; delete it',
    ],
    [
      'a meaning over the length limit',
      'list.csv',
      csv('English,Karen', `moon,${MOON.repeat(51)}`),
      'row 2',
      'the Karen text is 102 characters long, at most 100',
    ],
    [
      'an English word over the length limit',
      'list.json',
      JSON.stringify([{ word: 'x'.repeat(1201), meaning: MOON }]),
      'record 1',
      'the English text is 1,201 characters long, at most 200',
    ],
    ['too many words', 'list.csv', tooMany, '', 'too many words: 20,001 rows, at most 20,000'],
  ])('%s', (_, name, content, where, message) => {
    const { file, problems } = refused(run(name, content));
    expect(file).toBe(name);
    expect(problems[0].where).toBe(where);
    expect(problems[0].message).toBe(message);
  });

  it('refuses a file over the size limit that the host did not read', () => {
    const { problems } = refused(
      checkWordListFile({ name: 'big.csv', size: 5_000_000, bytes: new Uint8Array() }, noZawgyi),
    );
    expect(problems).toEqual([{ where: '', message: 'too large: 5,000,000 bytes, at most 2,097,152' }]);
  });

  it('passes on why the host could not read the file', () => {
    const { problems } = refused(
      checkWordListFile({ name: 'x.csv', size: 0, bytes: new Uint8Array(), error: 'Permission denied' }, noZawgyi),
    );
    expect(problems[0].message).toBe('could not be read: Permission denied');
  });

  it('lists the first rows in file order, one line each, and counts them all', () => {
    const rows = Array.from({ length: 11 }, (_, i) => `w${i},${i % 2 ? '' : `${MOON}!`}`);
    rows.push(`w11,"${MOON}`);
    const { problems, total } = refused(run('list.csv', csv('English,Karen', ...rows)));
    expect(total).toBe(12);
    expect(problems).toHaveLength(SHOWN_PROBLEMS);
    expect(problems.map((p) => p.where)).toEqual([
      'row 2',
      'row 3',
      'row 4',
      'row 5',
      'row 6',
      'row 7',
      'row 8',
      'row 9',
    ]);
  });

  it('gives a row with several problems one line that counts the others', () => {
    const { problems, total } = refused(run('list.csv', csv('English,Karen', `moon,\u1031${MOON}\u104F!`)));
    expect(total).toBe(1);
    expect(problems).toEqual([
      {
        where: 'row 2',
        message: `the Karen text starts with U+1031 "ေ" (a vowel sign), ${NOT_UNICODE} (and 2 more problems in this row)`,
      },
    ]);
  });
});

describe('causes in the whole file, told once before the rows', () => {
  const wide = (n: number) => Array.from({ length: n }, (_, i) => `w${i}, a gloss,${MOON}`);
  it.each<[string, string, string | Uint8Array, { where: string; message: string }[]]>([
    [
      'a CSV saved by LibreOffice with its Western character set: "?" where the Karen was',
      'list.csv',
      csv('English,Karen,Category', 'moon,??,Space and Universe', 'Shark,???????,Aquatic Animals'),
      [
        {
          where: '',
          message: `the Karen text was lost: 2 Karen cells (rows 2 and 3) hold question marks ("?") where the Karen letters were, because the file was saved or read with a character set that has no Karen letters; ${SAVE_AS_UTF8}`,
        },
      ],
    ],
    [
      'replacement characters where the Karen was, beside a row with a problem of its own',
      'list.csv',
      csv('English,Karen', 'moon,\uFFFD\uFFFD', `sun,${MOON}\u104F`),
      [
        {
          where: '',
          message: `the Karen text was lost: 1 Karen cell (row 2) holds U+FFFD REPLACEMENT CHARACTER where the Karen letters were, because the file was saved or read with a character set that has no Karen letters; ${SAVE_AS_UTF8}`,
        },
        { where: 'row 3', message: 'the Karen text has U+104F "၏" at character 3, which no key types' },
      ],
    ],
    [
      'UTF-8 Karen opened as Windows-1252 and saved again',
      'list.csv',
      csv('English,Karen', 'moon,\u00E1\u20AC\u0153\u00E1\u20AC\u00AB'),
      [
        {
          where: '',
          message:
            'the Karen text was garbled: 1 Karen cell (row 2) shows letters like "á€" where the Karen was, because the UTF-8 file was opened as another character set and saved so; open the original file again as UTF-8 (Excel: Data, From Text/CSV, File Origin "65001: Unicode (UTF-8)"; LibreOffice: Character set "Unicode (UTF-8)") and save it as CSV UTF-8',
        },
      ],
    ],
    [
      'bytes that are not UTF-8',
      'list.csv',
      Uint8Array.of(0x4b, 0x0a, 0x4b, 0xe9, 0x0a),
      [
        {
          where: '',
          message:
            'the file is not UTF-8 text (line 2 is the first line that is not): it was saved with another character set, which has no Karen letters; save it again as UTF-8 (LibreOffice: Save As, "Text CSV", "Edit filter settings", Character set "Unicode (UTF-8)"; Excel: "CSV UTF-8 (Comma delimited)")',
        },
      ],
    ],
    [
      'columns swapped: the Karen under "Word"',
      'list.csv',
      csv('Word,Meaning', `${MOON},moon`, `${SHARK},Shark`, `${WALNUT},walnut`),
      [
        {
          where: '',
          message:
            'the columns look swapped: the Karen text is under "Word" (column A) and the English under "Meaning" (column B); swap the two header names (the English column is named "English" or "word", the Karen column "Karen" or "meaning") and import again',
        },
      ],
    ],
    [
      'one row of three with the Karen under English: a row problem, not swapped columns',
      'list.csv',
      csv('English,Karen', `${MOON},moon`, `shark,${SHARK}`, `walnut,${WALNUT}`),
      [
        {
          where: 'row 2',
          message: 'the Karen text has U+006D "m" at character 1, which no key types (and 3 more problems in this row)',
        },
      ],
    ],
    [
      'JSON members swapped',
      'list.json',
      `[{"word": "${MOON}", "meaning": "moon"}]`,
      [
        {
          where: '',
          message:
            'the members look swapped: the Karen text is in "word" and the English in "meaning"; put the English in "word" and the Karen in "meaning"',
        },
      ],
    ],
    [
      'an unquoted comma in a gloss',
      'list.csv',
      csv('English,Karen,Category', `tapioca, cassava,${TAPIOCA},Bulbs`, `moon,${MOON},Sky`),
      [
        {
          where: '',
          message:
            'row 2 has more cells than the header row\'s 3: a comma inside a cell splits it; put such a cell in double quotes ("tapioca, cassava"), or save the sheet again from the spreadsheet, which does that itself',
        },
      ],
    ],
    [
      'unquoted commas in seven rows',
      'list.csv',
      csv('English,Karen', ...wide(7)),
      [
        {
          where: '',
          message:
            'rows 2, 3, 4, 5, 6 and 2 more have more cells than the header row\'s 2: a comma inside a cell splits it; put such a cell in double quotes ("tapioca, cassava"), or save the sheet again from the spreadsheet, which does that itself',
        },
      ],
    ],
    [
      'a Karen column under a name the program does not know, below a title row',
      'list.csv',
      csv('Class 3', 'English,Burmese', `moon,${MOON}`),
      [
        {
          where: '',
          message:
            'no Karen column: column B holds Karen text, but its header "Burmese" (row 2) is not a name the program knows; rename it "Karen"',
        },
      ],
    ],
    [
      'a Karen column under a name the program does not know, in a header row of 300,000 cells',
      'list.csv',
      csv(`English,Burmese${','.repeat(300_000)}`, `moon,${MOON}`),
      [
        {
          where: '',
          message:
            'no Karen column: column B holds Karen text, but its header "Burmese" (row 1) is not a name the program knows; rename it "Karen"',
        },
      ],
    ],
    [
      'no Karen column at all',
      'list.csv',
      csv('English,Notes', 'moon,full'),
      [
        {
          where: '',
          message:
            'no Karen column: no cell of the header row (row 1) reads "Karen", "meaning", "Karen word", "East Pwo Karen" or "Pwo Karen"; write "Karen" over the column of Karen text',
        },
      ],
    ],
    [
      'a Karen column without Karen text',
      'list.csv',
      csv('English,Karen', 'moon,la', 'shark,', 'walnut,thay wa thee'),
      [
        {
          where: '',
          message:
            'no Karen text: the Karen column, "Karen" (column B), holds no Myanmar letters; put the Karen words there, in Unicode',
        },
      ],
    ],
    [
      'no English column',
      'list.csv',
      csv('Karen', MOON),
      [
        {
          where: '',
          message:
            'no English column: no cell of the header row (row 1) reads "English", "word", "English word" or "gloss"; write "English" over the column of English words (its cells may stay empty where the English is not known)',
        },
      ],
    ],
    [
      'no header row',
      'list.csv',
      csv(`moon,${MOON}`, `shark,${SHARK}`),
      [
        {
          where: '',
          message:
            'the file has no header row: row 1 holds words, not column names; add a first row that names the columns, "English" over the English words and "Karen" over the Karen text',
        },
      ],
    ],
    [
      'JSON with a trailing comma',
      'list.json',
      `[\n  {"word": "moon", "meaning": "${MOON}"},\n]`,
      [
        {
          where: '',
          message: 'not valid JSON: line 2, column 36: a comma after the last record before "]": remove it',
        },
      ],
    ],
    [
      'JSON whose members have names the program does not know',
      'list.json',
      `[{"english_word": "moon", "pwo": "${MOON}"}, {"english_word": "sun", "pwo": "${MOON}"}]`,
      [
        {
          where: '',
          message:
            'no record has a "word" or a "meaning" member (the records have "english_word", "pwo"): name the members "word" (the English, "" where it is not known) and "meaning" (the Karen text), or "English" and "Karen"',
        },
      ],
    ],
    [
      'a word that starts with U+1031 in a list of six (visual order)',
      'list.csv',
      csv(
        'English,Karen',
        `walnut,\u1031\u101E\u101D\u103A\u1037\u101E\u1038`,
        `moon,${MOON}`,
        `shark,${SHARK}`,
        `tapioca,${TAPIOCA}`,
        `sweet potato,${SWEET_POTATO}`,
        `walnut,${WALNUT}`,
      ),
      [{ where: 'row 2', message: `the Karen text starts with U+1031 "ေ" (a vowel sign), ${NOT_UNICODE}` }],
    ],
  ])('%s', (_, name, content, expected) => {
    const { problems, total } = refused(run(name, content));
    expect(problems).toEqual(expected);
    expect(total).toBe(expected.length);
  });
});

describe('the files beside the import', () => {
  it('takes in the example list for teachers whole, in file order', () => {
    const lines = readFileSync('examples/word-list.csv', 'utf8').trim().split('\n');
    const { records } = accepted(run('word-list.csv', readFileSync('examples/word-list.csv')));
    expect(records.map((r) => `${r.word},${r.meaning},${r.category}`)).toEqual(lines.slice(1));
  });

  it('caps the file size with the number the host reads up to', () => {
    const header = readFileSync('host/import_file.h', 'utf8');
    expect(Number(/kMaxWordListBytes = (\d+);/.exec(header)?.[1])).toBe(IMPORT_LIMITS.fileBytes);
  });
});

describe('the Zawgyi check with the real detector', () => {
  let score: ZawgyiScore;
  beforeAll(async () => {
    score = await loadZawgyiScore();
  });
  const asCsv = (records: readonly { word: string; meaning: string }[]) =>
    csv('English,Karen', ...records.map((r) => `"${r.word}",${r.meaning}`));

  it('takes in the built-in list and every run of 20 of its records', () => {
    expect(run('built-in.csv', asCsv(BUILT_IN), score).ok).toBe(true);
    for (let start = 0; start + 20 <= BUILT_IN.length; start++) {
      expect(run('part.csv', asCsv(BUILT_IN.slice(start, start + 20)), score).ok).toBe(true);
    }
  });

  it('refuses the built-in list converted to Zawgyi, saying how to convert it', () => {
    const converter = new ZawgyiConverter();
    const zawgyi = BUILT_IN.map((r) => ({ ...r, meaning: converter.unicodeToZawgyi(r.meaning) }));
    const { problems, total } = refused(run('zawgyi.csv', asCsv(zawgyi), score));
    expect(problems[0].where).toBe('');
    expect(problems[0].message).toContain('in the legacy Zawgyi encoding, not Unicode: convert it');
    expect(problems.filter((p) => p.where !== '').length).toBeLessThanOrEqual(SHOWN_PROBLEMS);
    expect(total).toBeGreaterThanOrEqual(problems.length);
  });
});
