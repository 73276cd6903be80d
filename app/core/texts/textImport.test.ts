// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { ZawgyiConverter } from 'myanmar-tools/build_node/zawgyi_converter.js';
import { beforeAll, describe, expect, it } from 'vitest';
import { docxOf, docxOfParagraphs, odtOfParagraphs } from '../../../test/officeFiles';
import { loadZawgyiScore, type ZawgyiScore } from '../words/zawgyi';
import { checkTextFile } from './textFileImport';
import { TEXT_LIMITS, checkPastedText, textName, type TextOutcome } from './textImport';

const BUILT_IN = JSON.parse(readFileSync('assets/englishtopwo.json', 'utf8')) as { meaning: string }[];

const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const WALNUT_NORMALISED = '\u101E\u1031\u101D\u1037\u103A\u101E\u1038';
const MOON = '\u101C\u102B';
const noZawgyi: ZawgyiScore = () => 0;

function file(name: string, content: string | Uint8Array, score = noZawgyi): TextOutcome {
  const bytes = typeof content === 'string' ? new TextEncoder().encode(content) : content;
  return checkTextFile({ name, size: bytes.length, bytes }, score);
}

function accepted(outcome: TextOutcome) {
  if (!outcome.ok) throw new Error(`refused: ${JSON.stringify(outcome.problems)}`);
  return outcome;
}

function refused(outcome: TextOutcome) {
  if (outcome.ok) throw new Error('accepted');
  return outcome;
}

const utf16le = (text: string) => {
  const units = `\uFEFF${text}`;
  const bytes = new Uint8Array(units.length * 2);
  for (let i = 0; i < units.length; i++) bytes.set([units.charCodeAt(i) & 0xff, units.charCodeAt(i) >> 8], i * 2);
  return bytes;
};

describe('texts that are taken in', () => {
  const story = `${MOON} ${WALNUT}။ ${MOON}၊ ${WALNUT}။\r\n\r\n၁၂၃ ${MOON} (${WALNUT}) - ${MOON}?\r\n`;

  it.each([
    ['UTF-8 with CR LF line ends', 'story.txt', story, 'UTF-8'],
    ['UTF-16 with a byte-order mark', 'story.txt', utf16le(story), 'UTF-16'],
  ] as const)('%s', (_, name, content, encoding) => {
    const { text, exercises, summary } = accepted(file(name, content));
    expect(text).toBe(`${MOON} ${WALNUT}။ ${MOON}၊ ${WALNUT}။\n\n၁၂၃ ${MOON} (${WALNUT}) - ${MOON}?`);
    // Short paragraphs run on into one exercise.
    expect(exercises).toEqual([`${MOON} ${WALNUT}။ ${MOON}၊ ${WALNUT}။ ၁၂၃ ${MOON} (${WALNUT}) - ${MOON}?`]);
    expect(summary).toEqual({
      name: 'story',
      lines: 2,
      unit: 'line',
      exercises: 1,
      characters: text.replaceAll('\n', '').length,
      invisibleRemoved: 0,
      reordered: 0,
      encoding,
    });
  });

  it('puts storage order into typing order and takes out invisible characters, counting both', () => {
    const { text, summary } = accepted(
      file('t.txt', `\u200B${WALNUT_NORMALISED} ${MOON}\n${MOON}\uFEFF ${MOON}\t\t${MOON}`),
    );
    expect(text).toBe(`${WALNUT} ${MOON}\n${MOON} ${MOON} ${MOON}`);
    expect(summary).toMatchObject({ reordered: 1, invisibleRemoved: 2, lines: 2 });
  });

  it('takes a pasted text under the name given, or a plain name', () => {
    expect(accepted(checkPastedText('  Song  ', `${MOON}\n`, noZawgyi)).summary).toMatchObject({
      name: 'Song',
      encoding: null,
    });
    expect(accepted(checkPastedText(' ', MOON, noZawgyi)).summary.name).toBe('Pasted text');
  });

  it.each([
    ['C:\\Users\\teacher\\Reader 1.txt', 'Reader 1'],
    ['/home/t/song.TXT', 'song'],
    ['notes', 'notes'],
    ['.txt', '.txt'],
    [`${'a'.repeat(100)}.txt`, 'a'.repeat(TEXT_LIMITS.nameLength)],
  ])('names a text from its file: %s', (fileName, name) => {
    expect(textName(fileName)).toBe(name);
  });
});

describe('texts that are refused, each saying why and where', () => {
  it.each([
    [
      'a character no key types, by line and column',
      `${MOON}\n${MOON}\u00A0${MOON} A`,
      [
        {
          where: 'line 2',
          message:
            'the line has U+00A0 NO-BREAK SPACE at column 3, which no key types; type an ordinary space instead (and 1 more problem in this line)',
        },
      ],
    ],
    [
      'a word that starts with a sign: visual order or Zawgyi',
      `${MOON}\n\n\u1031${MOON}`,
      [
        {
          where: 'line 3',
          message:
            'the line starts with U+1031 "ေ" (a vowel sign), which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard',
        },
      ],
    ],
    ['nothing to type', ' \n\u200B\n', [{ where: '', message: 'the text holds nothing to type' }]],
  ])('%s', (_, content, problems) => {
    expect(refused(file('t.txt', content)).problems).toEqual(problems);
  });

  it.each([
    [
      'a file past the size limit',
      new Uint8Array(TEXT_LIMITS.fileBytes + 1).fill(0x20),
      'too large: 204,801 bytes, at most 204,800',
    ],
    [
      'a file in another character set, with advice for text editors',
      Uint8Array.of(0x41, 0xe9, 0x0a),
      'the file is not UTF-8 text (line 1 is the first line that is not): it was saved with another character set, which has no Karen letters; save it again as UTF-8 (LibreOffice Writer: Save As, "Text - Choose Encoding", "Unicode (UTF-8)"; Word: Save As, "Plain Text", encoding "Unicode (UTF-8)"; Notepad: Save As, Encoding "UTF-8")',
    ],
  ])('%s', (_, bytes, cause) => {
    expect(refused(file('t.txt', bytes)).problems).toEqual([{ where: '', message: cause }]);
  });

  it('caps a document’s size with the number the host reads up to for a text', () => {
    const header = readFileSync('host/import_file.h', 'utf8');
    expect(Number(/kMaxTextImportBytes = (\d+);/.exec(header)?.[1])).toBe(TEXT_LIMITS.documentBytes);
  });

  it('refuses a pasted text past the length limit', () => {
    const { problems } = refused(checkPastedText('long', `${MOON} `.repeat(TEXT_LIMITS.characters / 3 + 1), noZawgyi));
    expect(problems[0].message).toMatch(/^too long: 100,00\d characters, at most 100,000$/);
  });
});

describe('a document', () => {
  it.each([
    ['reader.docx', readFileSync('test/office/reader.docx')],
    ['reader.odt', readFileSync('test/office/reader.odt')],
  ])('%s made by the office suite is taken in paragraph by paragraph', (name, bytes) => {
    const { text, exercises, summary } = accepted(file(name, new Uint8Array(bytes)));
    expect(text.split('\n')).toHaveLength(6);
    expect(exercises).toEqual([text.replaceAll('\n', ' ')]);
    expect(summary).toMatchObject({ name: 'reader', lines: 6, unit: 'paragraph', exercises: 1, encoding: null });
  });

  it.each([
    ['docx', docxOfParagraphs],
    ['odt', odtOfParagraphs],
  ])('a .%s is refused by the rules of a text, its problems named by paragraph', (extension, make) => {
    expect(refused(file(`story.${extension}`, make([MOON, '', `${MOON} A`]))).problems).toEqual([
      { where: 'paragraph 3', message: 'the paragraph has U+0041 "A" at character 4, which no key types' },
    ]);
  });

  it('may be larger than a text file, with its pictures, up to the size the host reads', () => {
    const picture = new Uint8Array(TEXT_LIMITS.fileBytes * 2).map((_, i) => (i * 7919) % 251);
    const withPicture = docxOf(`<w:p><w:r><w:t>${MOON}</w:t></w:r></w:p>`, { 'word/media/image1.png': picture });
    expect(withPicture.length).toBeGreaterThan(TEXT_LIMITS.fileBytes);
    expect(accepted(file('picture.docx', withPicture)).text).toBe(MOON);
    const large = { name: 'big.docx', size: TEXT_LIMITS.documentBytes + 1, bytes: new Uint8Array() };
    expect(refused(checkTextFile(large, noZawgyi)).problems).toEqual([
      { where: '', message: 'too large: 8,388,609 bytes, at most 8,388,608' },
    ]);
  });
});

describe('the Zawgyi check of a text with the real detector', () => {
  let score: ZawgyiScore;
  beforeAll(async () => {
    score = await loadZawgyiScore();
  });
  const asText = (meanings: readonly string[]) => meanings.map((m, i) => (i % 6 === 5 ? `${m}။\n` : `${m} `)).join('');

  it('takes in the built-in words written as a text', () => {
    expect(accepted(file('words.txt', asText(BUILT_IN.map((r) => r.meaning)), score)).exercises.length).toBeGreaterThan(
      1,
    );
  });

  it('refuses them converted to Zawgyi, with the cause first', () => {
    const converter = new ZawgyiConverter();
    const { problems } = refused(
      file('z.txt', asText(BUILT_IN.map((r) => converter.unicodeToZawgyi(r.meaning))), score),
    );
    expect(problems[0]).toEqual({ where: '', message: expect.stringContaining('in the legacy Zawgyi encoding') });
  });
});
