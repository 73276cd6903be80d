// What the readers' fuzzers feed them: files built from real ones (the built-in list, the example
// list, the office suite's workbooks and documents), then mutated at every layer: their bytes
// (truncation, flips, insertions, a byte-order mark in the middle, a very long line), their
// encoding, and for a workbook or a document the XML of one of its parts, zipped again.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import fc from 'fast-check';
import { strFromU8, strToU8, unzipSync, zipSync, type Zippable } from 'fflate';
import { TYPED_CHARACTERS } from '../../app/core/words/wordRules';
import { docxOfParagraphs, odsOfRows, odtOfParagraphs, xlsxOfRows } from '../officeFiles';

export interface FuzzFile {
  readonly name: string;
  readonly bytes: Uint8Array;
}

const ROOT = join(import.meta.dirname, '..', '..');
export const fixture = (path: string) => new Uint8Array(readFileSync(join(ROOT, path)));

interface BuiltIn {
  readonly word: string;
  readonly meaning: string;
  readonly category: string;
}
const BUILT_IN_BYTES = fixture('assets/englishtopwo.json');
const BUILT_IN = JSON.parse(strFromU8(BUILT_IN_BYTES)) as BuiltIn[];

const KAREN = [...TYPED_CHARACTERS].filter((c) => c >= '\u1000' && c <= '\u109F');
const TYPED = [...TYPED_CHARACTERS];

/** What a hostile or careless file holds: markup, addresses, direction controls, names of the object model. */
export const HOSTILE = [
  '<img src=x onerror=alert(1)>',
  '<script>alert(1)</script>',
  'javascript:alert(1)',
  '\u202E\u1000\u102B\u202C',
  '\u2066\u1000\u2069',
  '\u200F',
  '__proto__',
  'constructor',
  'prototype',
  'hasOwnProperty',
  '${document.cookie}',
  '{{7*7}}',
  '=HYPERLINK("x")',
  ']]>',
  '&amp;&lt;',
  '\u0000',
  '\uFFFD',
  '\uD800',
  '\uDC00\uD800',
  '\u200B',
  '\uFEFF',
  '\u00A0',
  '\u1026',
  '\u1037\u103A',
  'á€',
  '"',
  ',',
  ';',
  '\t',
  '\r',
  '\n',
  '\u2028',
  '?',
  '-1e309',
  '9007199254740993',
];

const pick = <T>(values: readonly T[]) => fc.constantFrom(...values);

/** A cell or line of Karen: a built-in meaning, key outputs in any order, or hostile text among them. */
export const karenText: fc.Arbitrary<string> = fc.oneof(
  { weight: 4, arbitrary: pick(BUILT_IN.map((entry) => entry.meaning)) },
  { weight: 2, arbitrary: fc.array(pick(KAREN), { minLength: 1, maxLength: 12 }).map((cs) => cs.join('')) },
  { weight: 1, arbitrary: fc.array(pick(TYPED), { minLength: 1, maxLength: 12 }).map((cs) => cs.join('')) },
  {
    weight: 1,
    arbitrary: fc
      .tuple(pick(BUILT_IN.map((entry) => entry.meaning)), pick(HOSTILE), fc.nat(40))
      .map(([text, hostile, at]) => text.slice(0, at) + hostile + text.slice(at)),
  },
  { weight: 1, arbitrary: fc.string({ unit: 'binary', maxLength: 12 }) },
);

/** A cell of English or a category: the built-in ones, names the header reads, hostile text, anything. */
const englishText: fc.Arbitrary<string> = fc.oneof(
  { weight: 4, arbitrary: pick(BUILT_IN.map((entry) => entry.word)) },
  { weight: 2, arbitrary: pick(BUILT_IN.map((entry) => entry.category)) },
  { weight: 1, arbitrary: pick(['English', 'Karen', 'Category', 'word', 'meaning', ' KAREN ', 'gloss', '']) },
  { weight: 1, arbitrary: pick(HOSTILE) },
  { weight: 1, arbitrary: fc.string({ unit: 'grapheme', maxLength: 20 }) },
);

const HEADERS: readonly (readonly string[])[] = [
  ['English', 'Karen', 'Category'],
  ['Karen', 'English'],
  ['word', 'meaning', 'category'],
  ['Gloss', 'East Pwo Karen', 'Subject', 'Note'],
  ['English'],
  ['Karen', 'Karen', 'English'],
  ['', 'English', '', 'Karen'],
  ['Name', 'Text'],
];

export interface Table {
  readonly rows: readonly (readonly string[])[];
}

/** Rows of a sheet: title rows, a header (sometimes none, or a wrong one), then word rows. */
export const table: fc.Arbitrary<Table> = fc
  .record({
    titles: fc.array(fc.array(englishText, { maxLength: 2 }), { maxLength: 3 }),
    header: pick(HEADERS),
    rows: fc.array(
      fc.oneof(
        { weight: 6, arbitrary: fc.tuple(englishText, karenText, englishText) },
        { weight: 2, arbitrary: fc.tuple(karenText, englishText, englishText) },
        { weight: 1, arbitrary: fc.array(fc.oneof(englishText, karenText), { maxLength: 6 }) },
      ),
      { maxLength: 40 },
    ),
    // Most files are lists that pass: rows of the built-in list under the right header.
    builtIn: fc.option(fc.subarray(BUILT_IN, { minLength: 1 }), { freq: 2 }),
  })
  .map(({ titles, header, rows, builtIn }) => ({
    rows: builtIn
      ? [['English', 'Karen', 'Category'], ...builtIn.map((e) => [e.word, e.meaning, e.category])]
      : [...titles, header, ...rows],
  }));

function quoteCell(cell: string, separator: string, always: boolean): string {
  if (always || cell.includes(separator) || /["\r\n]/.test(cell)) return `"${cell.replace(/"/g, '""')}"`;
  return cell;
}

/** A table as a delimited file's text, with the line ends and quoting spreadsheets write (and some they do not). */
export const delimitedText = (separators: readonly string[]) =>
  fc
    .record({
      table,
      separator: pick(separators),
      lineEnd: pick(['\n', '\r\n', '\r']),
      quoting: pick(['needed', 'always', 'never'] as const),
    })
    .map(({ table, separator, lineEnd, quoting }) =>
      table.rows
        .map((cells) =>
          cells
            .map((cell) => (quoting === 'never' ? cell : quoteCell(cell, separator, quoting === 'always')))
            .join(separator),
        )
        .join(lineEnd),
    );

/** JSON text written by hand here, so that it can hold what JSON.stringify never writes. */
const jsonValue: fc.Arbitrary<string> = fc.letrec<{ value: string }>((tie) => ({
  value: fc.oneof(
    { depthSize: 'small', withCrossShrink: true },
    { weight: 4, arbitrary: fc.oneof(karenText, englishText).map((s) => JSON.stringify(s)) },
    {
      weight: 1,
      arbitrary: pick(['1e309', '-1e309', '18446744073709551617', '-0', '0.1e-400', 'true', 'null', '[]', '{}']),
    },
    { weight: 1, arbitrary: fc.double().map((n) => (Number.isFinite(n) ? String(n) : '0')) },
    { weight: 1, arbitrary: fc.array(tie('value'), { maxLength: 3 }).map((vs) => `[${vs.join(',')}]`) },
  ),
})).value;

const MEMBER_NAMES = [
  'word',
  'meaning',
  'category',
  'English',
  'Karen',
  ' karen ',
  '__proto__',
  'constructor',
  'toString',
  'valueOf',
  'length',
  '',
];

const jsonRecord: fc.Arbitrary<string> = fc.oneof(
  {
    weight: 4,
    arbitrary: fc
      .tuple(pick(BUILT_IN), fc.array(fc.tuple(pick(MEMBER_NAMES), jsonValue), { maxLength: 3 }))
      .map(
        ([entry, extra]) =>
          `{"word":${JSON.stringify(entry.word)},"meaning":${JSON.stringify(entry.meaning)},"category":${JSON.stringify(entry.category)}` +
          extra.map(([name, value]) => `,${JSON.stringify(name)}:${value}`).join('') +
          '}',
      ),
  },
  {
    weight: 2,
    arbitrary: fc
      .array(fc.tuple(pick(MEMBER_NAMES), jsonValue), { maxLength: 5 })
      .map((members) => `{${members.map(([name, value]) => `${JSON.stringify(name)}:${value}`).join(',')}}`),
  },
  { weight: 1, arbitrary: jsonValue },
);

/** A list in JSON: records, some of another shape, or nested deeper than any list is. */
export const jsonText: fc.Arbitrary<string> = fc.oneof(
  { weight: 6, arbitrary: fc.array(jsonRecord, { maxLength: 30 }).map((records) => `[${records.join(',\n')}]`) },
  // Lists that pass: records of the built-in list, some with members of their own.
  {
    weight: 3,
    arbitrary: fc
      .subarray(BUILT_IN, { minLength: 1 })
      .chain((entries) =>
        fc.tuple(fc.constant(entries), fc.array(fc.tuple(pick(MEMBER_NAMES.slice(6)), jsonValue), { maxLength: 2 })),
      )
      .map(
        ([entries, extra]) =>
          `[${entries
            .map(
              (entry, i) =>
                `{"word":${JSON.stringify(entry.word)},"meaning":${JSON.stringify(entry.meaning)}` +
                (i === 0 ? extra.map(([name, value]) => `,${JSON.stringify(name)}:${value}`).join('') : '') +
                '}',
            )
            .join(',')}]`,
      ),
  },
  {
    weight: 1,
    arbitrary: fc
      .tuple(fc.integer({ min: 1, max: 200_000 }), pick(['[', '{"word":']))
      .map(([depth, open]) => `[${open.repeat(depth)}${open === '[' ? ']'.repeat(depth) : '"x"' + '}'.repeat(depth)}]`),
  },
  { weight: 1, arbitrary: jsonValue },
);

/** A text to type: lines of Karen words, with digits, punctuation, tabs and hostile text among them. */
const cleanKaren = pick(BUILT_IN.map((entry) => entry.meaning));

export const plainText: fc.Arbitrary<string> = fc
  .record({
    // Half the texts hold only the built-in words, which pass.
    lines: fc.oneof(fc.constant(cleanKaren), fc.constant(karenText)).chain((words) =>
      fc.array(
        fc.array(words, { minLength: 0, maxLength: 8 }).map((ws) => ws.join(' ')),
        {
          minLength: 1,
          maxLength: 30,
        },
      ),
    ),
    end: pick(['\n', '\r\n', '\r', '\u2028', '\n\n']),
    punctuation: fc.boolean(),
  })
  .map(({ lines, end, punctuation }) => lines.map((line) => (punctuation ? `${line}\u104B` : line)).join(end));

// Text to bytes in the encodings teachers' files come in, and the wrong ones they are saved in.
const ENCODINGS = ['utf-8', 'utf-8-bom', 'utf-16le-bom', 'utf-16be-bom', 'utf-16le', 'latin-1', 'utf-8-twice'] as const;
type Encoding = (typeof ENCODINGS)[number];

function utf16(text: string, bigEndian: boolean, bom: boolean): Uint8Array {
  const units = (bom ? '\uFEFF' : '') + text;
  const bytes = new Uint8Array(units.length * 2);
  for (let i = 0; i < units.length; i++) {
    const unit = units.charCodeAt(i);
    bytes[2 * i + (bigEndian ? 1 : 0)] = unit & 0xff;
    bytes[2 * i + (bigEndian ? 0 : 1)] = unit >> 8;
  }
  return bytes;
}

export function encode(text: string, encoding: Encoding): Uint8Array {
  switch (encoding) {
    case 'utf-8':
      return strToU8(text);
    case 'utf-8-bom':
      return strToU8(`\uFEFF${text}`);
    case 'utf-16le-bom':
      return utf16(text, false, true);
    case 'utf-16be-bom':
      return utf16(text, true, true);
    case 'utf-16le':
      return utf16(text, false, false);
    case 'latin-1':
      return Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
    case 'utf-8-twice':
      // UTF-8 read as Latin-1 and saved as UTF-8 again.
      return strToU8(strFromU8(strToU8(text), true));
  }
}

export const encoding = fc.oneof(
  { weight: 6, arbitrary: fc.constant<Encoding>('utf-8') },
  { weight: 4, arbitrary: pick(ENCODINGS.slice(1)) },
);

/** One change to a file's bytes; positions are fractions of its length, so a change fits any file. */
type Mutation =
  | { kind: 'truncate'; at: number }
  | { kind: 'flip'; at: number; bit: number }
  | { kind: 'set'; at: number; value: number }
  | { kind: 'insert'; at: number; bytes: Uint8Array }
  | { kind: 'remove'; at: number; length: number }
  | { kind: 'repeat'; at: number; length: number; times: number };

const fraction = fc.double({ min: 0, max: 1, noNaN: true });
const INTERESTING = [
  0x00, 0xff, 0xfe, 0x7f, 0x80, 0xc0, 0xe1, 0x22, 0x2c, 0x3b, 0x09, 0x0a, 0x0d, 0x3c, 0x3e, 0x26, 0x5b, 0x7b,
];
const longLine = fc
  .tuple(pick(['x', '\u1000', '"', ',', '\t', ' ', '<a>']), fc.integer({ min: 1_000, max: 300_000 }))
  .map(([unit, times]) => strToU8(unit.repeat(times)));

const insertion: fc.Arbitrary<Uint8Array> = fc.oneof(
  { weight: 3, arbitrary: fc.uint8Array({ minLength: 1, maxLength: 16 }) },
  // A byte-order mark in the middle, as a file joined from two is.
  {
    weight: 2,
    arbitrary: pick(
      [
        [0xef, 0xbb, 0xbf],
        [0xff, 0xfe],
        [0xfe, 0xff],
      ].map((b) => Uint8Array.from(b)),
    ),
  },
  { weight: 2, arbitrary: pick(HOSTILE).map((text) => strToU8(text)) },
  { weight: 1, arbitrary: longLine },
);

const mutation: fc.Arbitrary<Mutation> = fc.oneof(
  fc.record({ kind: fc.constant('truncate' as const), at: fraction }),
  fc.record({ kind: fc.constant('flip' as const), at: fraction, bit: fc.integer({ min: 0, max: 7 }) }),
  fc.record({ kind: fc.constant('set' as const), at: fraction, value: pick(INTERESTING) }),
  fc.record({ kind: fc.constant('insert' as const), at: fraction, bytes: insertion }),
  fc.record({ kind: fc.constant('remove' as const), at: fraction, length: fc.integer({ min: 1, max: 64 }) }),
  fc.record({
    kind: fc.constant('repeat' as const),
    at: fraction,
    length: fc.integer({ min: 1, max: 64 }),
    times: fc.integer({ min: 2, max: 1_000 }),
  }),
);

function mutate(bytes: Uint8Array, change: Mutation): Uint8Array {
  const at = Math.min(bytes.length, Math.floor(change.at * bytes.length));
  const join = (...parts: Uint8Array[]) => {
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let offset = 0;
    for (const part of parts) {
      out.set(part, offset);
      offset += part.length;
    }
    return out;
  };
  switch (change.kind) {
    case 'truncate':
      return bytes.slice(0, at);
    case 'flip': {
      if (at >= bytes.length) return bytes;
      const out = bytes.slice();
      out[at] ^= 1 << change.bit;
      return out;
    }
    case 'set': {
      if (at >= bytes.length) return bytes;
      const out = bytes.slice();
      out[at] = change.value;
      return out;
    }
    case 'insert':
      return join(bytes.subarray(0, at), change.bytes, bytes.subarray(at));
    case 'remove':
      return join(bytes.subarray(0, at), bytes.subarray(at + change.length));
    case 'repeat': {
      const piece = bytes.subarray(at, at + change.length);
      return join(bytes.subarray(0, at), ...Array<Uint8Array>(change.times).fill(piece), bytes.subarray(at));
    }
  }
}

/** The bytes with none to a few mutations, most often none or one. */
export const mutated = (bytes: fc.Arbitrary<Uint8Array>, most = 4) =>
  fc
    .tuple(
      bytes,
      fc.oneof(
        { weight: 3, arbitrary: fc.constant([]) },
        { weight: 5, arbitrary: fc.array(mutation, { minLength: 1, maxLength: most }) },
      ),
    )
    .map(([start, changes]) => changes.reduce(mutate, start));

/** A file of the given names whose text comes from `text`, encoded and mutated. */
export const textFile = (names: readonly string[], text: fc.Arbitrary<string>): fc.Arbitrary<FuzzFile> =>
  fc.record({
    name: pick(names),
    bytes: mutated(fc.tuple(text, encoding).map(([t, e]) => encode(t, e))),
  });

// Packed files: the office suite's own, and ones made here from generated rows or paragraphs.
export type Packed = 'xlsx' | 'ods' | 'docx' | 'odt';

const OFFICE_FIXTURES: Readonly<Record<Packed, readonly string[]>> = {
  xlsx: ['test/office/words.xlsx'],
  ods: ['test/office/words.ods', 'test/office/words-locked.ods'],
  docx: ['test/office/reader.docx'],
  odt: ['test/office/reader.odt'],
};

const made: Readonly<Record<Packed, fc.Arbitrary<Uint8Array>>> = {
  xlsx: table.map((t) => xlsxOfRows(t.rows)),
  ods: table.map((t) => odsOfRows(t.rows)),
  docx: plainText.map((text) => docxOfParagraphs(text.split(/\r\n|[\r\n\u2028]/))),
  odt: plainText.map((text) => odtOfParagraphs(text.split(/\r\n|[\r\n\u2028]/))),
};

/** Changes to a part's XML that a damaged or hostile file makes: nesting, numbers out of range, a type declaration. */
const XML_EDITS: readonly ((xml: string, at: number) => string)[] = [
  (xml) => xml.replace(/<\?xml[^>]*\?>/, (d) => `${d}<!DOCTYPE x [<!ENTITY a "aaaaaaaa"><!ENTITY b "&a;&a;&a;">]>`),
  // Deep nesting where the readers walk into containers.
  (xml, at) => {
    const depth = 1 + Math.floor(at * 20_000);
    const open = /xmlns:w=/.test(xml) ? '<w:sdt><w:sdtContent>' : '<text:section>';
    const close = open === '<text:section>' ? '</text:section>' : '</w:sdtContent></w:sdt>';
    return xml
      .replace(/(<w:body>|<office:text>|<office:spreadsheet>|<sheetData>)/, `$1${open.repeat(depth)}`)
      .replace(/(<\/w:body>|<\/office:text>|<\/office:spreadsheet>|<\/sheetData>)/, `${close.repeat(depth)}$1`);
  },
  (xml) => xml.replace(/number-(columns|rows)-repeated="\d+"/g, 'number-$1-repeated="4294967297"'),
  (xml) => xml.replace(/<table:table-cell/, '<table:table-cell table:number-columns-repeated="1073741824"'),
  (xml) => xml.replace(/<table:table-row/, '<table:table-row table:number-rows-repeated="1073741824"'),
  (xml) => xml.replace(/ r="([A-Z]+)(\d+)"/g, (_, __, row: string) => ` r="XFD${Number(row) + 1048576}"`),
  (xml) => xml.replace(/<v>\d+<\/v>/g, (_, i: number) => (i % 2 ? '<v>1e309</v>' : '<v>-1</v>')),
  (xml) => xml.replace(/<row r="(\d+)"/g, '<row r="99999999999999999999"'),
  (xml) => xml.replace(/numFmtId="\d+"/g, 'numFmtId="4294967296"'),
  (xml) => xml.replace(/formatCode="[^"]*"/g, 'formatCode="[h]:mm:ss.000000000000000000000;;;@"'),
  (xml) => xml.replace(/>([^<]{1,40})</, (_, text: string) => `>${text}&lt;script&gt;alert(1)&lt;/script&gt;\u202E<`),
  (xml) => xml.replace(/xmlns(:\w+)?="[^"]*"/, 'xmlns$1="urn:other"'),
  (xml, at) => xml.slice(0, Math.floor(at * xml.length)),
  (xml) => xml.replace(/<\/(\w+:)?t>/, '</$1t><w:t>\u0000</w:t>'),
];

/** One part of an archive edited as XML, or its bytes mutated; the archive zipped again. */
function repack(archive: Uint8Array, part: number, edit: number, at: number, level: 0 | 6): Uint8Array {
  let entries: Record<string, Uint8Array>;
  try {
    entries = unzipSync(archive);
  } catch {
    return archive;
  }
  const names = Object.keys(entries);
  const xmlNames = names.filter((name) => /\.(xml|rels)$/.test(name));
  if (xmlNames.length > 0) {
    const name = xmlNames[part % xmlNames.length];
    const xml = strFromU8(entries[name]);
    entries[name] = strToU8(XML_EDITS[edit % XML_EDITS.length](xml, at));
  }
  const files: Zippable = {};
  // The mimetype stays first and stored, as OpenDocument asks.
  for (const name of names) files[name] = [entries[name], { level: name === 'mimetype' ? 0 : level }];
  return zipSync(files);
}

/** A workbook or a document: the office suite's or one made here, its XML edited and its bytes mutated. */
export function packedFile(format: Packed, names: readonly string[]): fc.Arbitrary<FuzzFile> {
  const base = fc.oneof(
    { weight: 1, arbitrary: pick(OFFICE_FIXTURES[format]).map(fixture) },
    { weight: 2, arbitrary: made[format] },
  );
  const xmlLayer = fc
    .tuple(base, fc.nat(), fc.nat(), fraction, pick([0, 6] as const), fc.boolean())
    .map(([bytes, part, edit, at, level, edited]) => (edited ? repack(bytes, part, edit, at, level) : bytes));
  return fc.record({ name: pick(names), bytes: mutated(xmlLayer, 2) });
}

/** The built-in list and the example list as they ship, mutated. */
export const shippedLists: fc.Arbitrary<FuzzFile> = fc.oneof(
  fc.record({ name: fc.constant('englishtopwo.json'), bytes: mutated(fc.constant(BUILT_IN_BYTES)) }),
  fc.record({ name: fc.constant('word-list.csv'), bytes: mutated(fc.constant(fixture('examples/word-list.csv'))) }),
);
