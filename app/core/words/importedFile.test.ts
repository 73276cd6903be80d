// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { strFromU8, strToU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { docxOfParagraphs, xlsxOf, xlsxOfRows, zipOf } from '../../../test/officeFiles';
import { Problems } from './importChecks';
import { readImportedFile, type ImportPurpose } from './importedFile';

const fixture = (name: string) => new Uint8Array(readFileSync(`test/office/${name}`));
const LIMITS = { textBytes: 200 * 1024, packedBytes: 8 * 1024 * 1024, sheetRows: 100 };

/** The one line that refuses the file, or what was read when it was taken. */
function refusedWith(purpose: ImportPurpose, name: string, bytes: Uint8Array): unknown {
  const problems = new Problems();
  const read = readImportedFile({ name, size: bytes.length, bytes }, purpose, LIMITS, problems);
  const { problems: lines, total } = problems.refusal(name);
  return read === null && total === 1 ? lines[0].message : { read, lines };
}
const asList = (name: string, bytes: Uint8Array) => refusedWith('word list', name, bytes);
const asText = (name: string, bytes: Uint8Array) => refusedWith('text', name, bytes);

const SAVE_LIST = 'save them as .xlsx, .ods or CSV UTF-8';
const SAVE_TEXT = 'save it as .docx, .odt or plain text in UTF-8';
const MEND_LIST = 'open it in the spreadsheet and save it again, or copy it again if it was copied';
const BOMB = 'it looks like a zip bomb, a file made to fill the memory';

/** Offsets of every central directory entry of an archive. */
function centralEntries(bytes: Uint8Array): number[] {
  const found: number[] = [];
  for (let at = 0; at + 4 <= bytes.length; at++) {
    if (bytes[at] === 0x50 && bytes[at + 1] === 0x4b && bytes[at + 2] === 1 && bytes[at + 3] === 2) found.push(at);
  }
  return found;
}
const setU32 = (bytes: Uint8Array, at: number, value: number) =>
  new DataView(bytes.buffer, bytes.byteOffset).setUint32(at, value, true);

/** A copy of `bytes` changed by `edit`. */
function edited(bytes: Uint8Array, edit: (copy: Uint8Array) => void): Uint8Array {
  const copy = bytes.slice();
  edit(copy);
  return copy;
}

/** The container of Office 97-2003 holding the streams an Office file locked with a password has. */
function lockedOfficeFile(): Uint8Array {
  const bytes = new Uint8Array(1024);
  bytes.set([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
  ['Root Entry', 'EncryptionInfo', 'EncryptedPackage'].forEach((name, i) => {
    const at = 512 + 128 * i;
    for (let c = 0; c < name.length; c++) bytes[at + 2 * c] = name.charCodeAt(c);
    bytes[at + 64] = (name.length + 1) * 2;
  });
  return bytes;
}

// A billion laughs: ten entities of ten each, 10^9 "lol"s if a parser expanded them.
const ENTITY_BOMB =
  '<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY lol "lol">' +
  Array.from({ length: 9 }, (_, i) => `<!ENTITY lol${i + 1} "${`&lol${i || ''};`.repeat(10)}">`).join('') +
  ']><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&lol9;</t></si></sst>';

describe('a file that is not a word list or a text is named for what it is', () => {
  it.each([
    ['words.xls', fixture('words.xls'), 'words.xls is an Excel 97-2003 workbook: save it as .xlsx or as CSV UTF-8'],
    [
      'reader.doc',
      fixture('reader.doc'),
      'reader.doc is a Word 97-2003 document, not a word list: put the words in a sheet, "English" and "Karen" over ' +
        'their columns, and save it as .xlsx, .ods or CSV UTF-8 (to type a document’s text as lessons, import it as a text for practice)',
    ],
    [
      'reader.docx',
      fixture('reader.docx'),
      'reader.docx is a Word document, not a word list: put the words in a sheet, "English" and "Karen" over ' +
        'their columns, and save it as .xlsx, .ods or CSV UTF-8 (to type a document’s text as lessons, import it as a text for practice)',
    ],
    [
      'words.xlsx',
      fixture('../../icons/32x32.png'),
      `words.xlsx is a PNG picture, not an Excel workbook: a picture of the words cannot be read; type them in the spreadsheet and ${SAVE_LIST}`,
    ],
    [
      'list.pdf',
      strToU8('%PDF-1.7\n%\u00e2\u00e3'),
      `list.pdf is a PDF document, whose text the program cannot take out: copy the words into the spreadsheet and save them as .xlsx, .ods or CSV UTF-8`,
    ],
    [
      'lists.zip',
      zipOf({ 'a.csv': 'English,Karen' }),
      'lists.zip is a zip archive, not a word list: unpack it and import the word list inside',
    ],
    [
      'words.xlsx',
      zipOf({ 'a.csv': 'English,Karen' }),
      'words.xlsx is a zip archive, not an Excel workbook: unpack it and import the word list inside',
    ],
  ])('as a word list, %s', (name, bytes, message) => {
    expect(asList(name, bytes)).toBe(message);
  });

  it.each([
    [
      'reader.doc',
      fixture('reader.doc'),
      'reader.doc is a Word 97-2003 document: save it as .docx or .odt, or as plain text in UTF-8',
    ],
    [
      'words.ods',
      fixture('words.ods'),
      'words.ods is an OpenDocument spreadsheet, not a text: import it as a word list, or save the text from a word processor as .docx, .odt or plain text in UTF-8',
    ],
    [
      'story.rtf',
      strToU8('{\\rtf1\\ansi hello}'),
      'story.rtf is a Rich Text (RTF) document: save it as .docx or .odt, or as plain text in UTF-8',
    ],
    [
      'story.docx',
      new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 0, 0x10]),
      `story.docx is a JPEG picture, not a Word document: a picture of the text cannot be read; type it in the word processor and ${SAVE_TEXT}`,
    ],
  ])('as a text, %s', (name, bytes, message) => {
    expect(asText(name, bytes)).toBe(message);
  });
});

describe('a damaged, locked or hostile workbook is refused in one line that names it', () => {
  const words = fixture('words.xlsx');
  const sheet = (data: string) => xlsxOf([{ name: 'S', data }]);
  it.each([
    [
      'a truncated archive',
      words.subarray(0, Math.floor(words.length * 0.6)),
      `words.xlsx cannot be read: it was cut short (the end of its archive is missing); ${MEND_LIST}`,
    ],
    [
      'a part whose packed bytes were changed',
      edited(words, (copy) => {
        // The middle of the first part's packed bytes.
        const nameLength = copy[26] | (copy[27] << 8);
        copy[30 + nameLength + 40] ^= 0xff;
      }),
      `words.xlsx cannot be read: its part "_rels/.rels" is broken; ${MEND_LIST}`,
    ],
    [
      'a sheet that is not well-formed XML',
      sheet('<row r="1"><c>'),
      `words.xlsx cannot be read: its part "xl/worksheets/sheet1.xml" is not well-formed XML; ${MEND_LIST}`,
    ],
    [
      'an XML entity bomb',
      withParts({ 'xl/sharedStrings.xml': ENTITY_BOMB }),
      'words.xlsx was not read: its part "xl/sharedStrings.xml" declares XML entities, which no workbook does and which could expand without end',
    ],
    [
      'a zip bomb: a sheet of 40 MB of spaces, packed a thousand times smaller',
      withParts({ 'xl/worksheets/sheet1.xml': new Uint8Array(40 * 1024 * 1024).fill(0x20) }),
      `words.xlsx was not unpacked: one of its parts would unpack to 1,024 times its packed size, and the parts of a workbook or a document to less than 100 times; ${BOMB}`,
    ],
    [
      'a zip bomb of many files',
      zipOf(Object.fromEntries(Array.from({ length: 10_001 }, (_, i) => [`f${i}`, '']))),
      `words.xlsx was not unpacked: it holds 10,001 files, and a workbook or a document no more than a few hundred; ${BOMB}`,
    ],
    [
      'a part that says it is larger than it unpacks to',
      edited(words, (copy) => {
        for (const at of centralEntries(copy)) setU32(copy, at + 24, (copy[at + 24] | (copy[at + 25] << 8)) + 1);
      }),
      `words.xlsx cannot be read: its part "_rels/.rels" is broken; ${MEND_LIST}`,
    ],
    [
      'a zip locked with a password',
      edited(words, (copy) => {
        for (const at of centralEntries(copy)) copy[at + 8] |= 1;
      }),
      'words.xlsx is locked with a password: open it in the spreadsheet, save it again without the password and import that file',
    ],
    [
      'an Office file locked with a password',
      lockedOfficeFile(),
      'words.xlsx is locked with a password: open it in the spreadsheet, save it again without the password and import that file',
    ],
    ['a workbook with no text', xlsxOfRows([['', ''], []]), 'words.xlsx holds no text: its sheets are empty'],
  ])('%s', (_, bytes, message) => {
    expect(asList('words.xlsx', bytes)).toBe(message);
  });

  it('the same for a document', () => {
    expect(asText('reader.docx', fixture('reader.docx').subarray(0, 3000))).toBe(
      'reader.docx cannot be read: it was cut short (the end of its archive is missing); open it in the word processor and save it again, or copy it again if it was copied',
    );
    expect(asText('reader.odt', fixture('words-locked.ods'))).toBe(
      'reader.odt is locked with a password: open it in the word processor, save it again without the password and import that file',
    );
    expect(asText('reader.docx', docxOfParagraphs(['', ' ']))).toBe('reader.docx holds no text: its pages are empty');
  });
});

/** A workbook of one empty sheet with some of its parts replaced. */
function withParts(parts: Record<string, string | Uint8Array>): Uint8Array {
  const workbook = unzipSync(
    xlsxOf([{ name: 'S', data: '<row r="1"><c t="s"><v>0</v></c></row>' }], { strings: ['a'] }),
  );
  return zipOf({
    ...Object.fromEntries(Object.entries(workbook).map(([name, data]) => [name, strFromU8(data)])),
    ...parts,
  });
}
