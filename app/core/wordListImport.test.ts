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

describe('lists that are taken in', () => {
  it.each<[string, string, string, { word: string; meaning: string; category: string }[]]>([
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
  ])('%s', (_, name, text, records) => {
    const { records: kept, words } = accepted(run(name, text));
    expect(kept.map(({ word, meaning, category }) => ({ word, meaning, category }))).toEqual(records);
    expect(words).toBe(records.length);
  });

  it('keeps the typing order of the marks, never normalised', () => {
    const { records } = accepted(run('list.csv', csv('English,Karen', `walnut,${WALNUT}`)));
    expect([...records[0].meaning].map((c) => c.codePointAt(0))).toEqual([
      0x101e, 0x1031, 0x101d, 0x103a, 0x1037, 0x101e, 0x1038,
    ]);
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
      words: 3,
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
    ['bytes that are not UTF-8', 'list.csv', Uint8Array.of(0x4b, 0x0a, 0x4b, 0xe1, 0x80), 'line 2', 'not valid UTF-8'],
    ['UTF-16 text', 'list.tsv', Uint8Array.of(0xff, 0xfe, 0x4b, 0x00), '', 'the file is UTF-16 text'],
    ['text that is not JSON', 'list.json', '[{"word": "moon",', '', 'not valid JSON'],
    ['JSON that is not an array', 'list.json', '{"word": "moon"}', '', 'not a word list'],
    [
      'a JSON item that is not a record',
      'list.json',
      `[{"word": "", "meaning": "${MOON}"}, 3]`,
      'record 2',
      'not a record',
    ],
    ['a JSON record without a word', 'list.json', `[{"meaning": "${MOON}"}]`, 'record 1', 'no "word" (use ""'],
    ['a JSON record without a meaning', 'list.json', '[{"word": "moon"}]', 'record 1', 'no "meaning"'],
    [
      'a JSON word that is not text',
      'list.json',
      `[{"word": 7, "meaning": "${MOON}"}]`,
      'record 1',
      '"word" is not text',
    ],
    ['no Karen column', 'list.csv', csv('English,Burmese', `moon,${MOON}`), 'row 1', 'missing column: no Karen column'],
    ['no English column', 'list.csv', csv('Karen', MOON), 'row 1', 'missing column: no English column'],
    ['a quoted field never closed', 'list.csv', csv('English,Karen', `"moon,${MOON}`), 'row 2', 'never closed'],
    [
      'an empty meaning',
      'list.csv',
      csv('English,Karen', `moon,${MOON}`, 'sun,  '),
      'row 3',
      'the Karen text is empty',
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
      'the Karen text has U+002C "," at character 3, which a meaning may not hold',
    ],
    [
      'a line break inside the Karen text',
      'list.csv',
      csv('English,Karen', `moon,"${MOON}\n${MOON}"`),
      'row 2',
      'the Karen text has U+000A LINE FEED at character 3',
    ],
    [
      'a zero-width joiner, which is not taken out',
      'list.csv',
      csv('English,Karen', `moon,${MOON}\u200D`),
      'row 2',
      'U+200D',
    ],
    [
      'a normalised meaning',
      'list.csv',
      csv('English,Karen', `walnut,${WALNUT_NORMALISED}`),
      'row 2',
      'the Karen text has U+1037 before U+103A at character 4, as Unicode normalisation stores it',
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
      JSON.stringify([{ word: 'x'.repeat(201), meaning: MOON }]),
      'record 1',
      'the English text is 201 characters long, at most 200',
    ],
    ['too many words', 'list.csv', tooMany, '', 'too many words: 20,001, at most 20,000'],
  ])('%s', (_, name, content, where, message) => {
    const { file, problems } = refused(run(name, content));
    expect(file).toBe(name);
    expect(problems[0].where).toBe(where);
    expect(problems[0].message).toContain(message);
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

  it('lists the first problems in file order and counts them all', () => {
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
});

describe('the files beside the import', () => {
  it('takes in the example list for teachers whole, in file order', () => {
    const lines = readFileSync('examples/word-list.csv', 'utf8').trim().split('\n');
    const { records } = accepted(run('word-list.csv', readFileSync('examples/word-list.csv')));
    expect(records.map((r) => `${r.word},${r.meaning},${r.category}`)).toEqual(lines.slice(1));
  });

  it('caps the file size with the number the host reads up to', () => {
    const header = readFileSync('host/word_list_file.h', 'utf8');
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
    expect(problems.length).toBeLessThanOrEqual(SHOWN_PROBLEMS);
    expect(total).toBeGreaterThanOrEqual(problems.length);
  });
});
