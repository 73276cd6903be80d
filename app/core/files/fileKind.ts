// What a file that is not text is, by its first bytes, so that a message can name it as a
// teacher knows it ("an Excel 97-2003 workbook", "a PNG picture") rather than by its bytes.
// Zip archives are told apart by what they hold (officePackage.ts); this names the rest.

/** What a file is, as far as what to do with it goes. */
export type FileFamily =
  | 'picture'
  | 'pdf'
  /** A workbook the program does not read (Excel 97-2003, Excel binary). */
  | 'workbook'
  /** A document the program does not read (Word 97-2003, RTF, EPUB). */
  | 'document'
  | 'presentation'
  /** An Office file locked with a password: it is kept in the container of Office 97-2003. */
  | 'locked'
  | 'archive'
  | 'other';

export interface FileKind {
  readonly family: FileFamily;
  /** As a sentence names it: "a PNG picture". */
  readonly what: string;
}

const ascii = (text: string) => [...text].map((c) => c.charCodeAt(0));
const startsWith = (bytes: Uint8Array, signature: readonly number[], at = 0) =>
  bytes.length >= at + signature.length && signature.every((b, i) => bytes[at + i] === b);

const SIGNATURES: { readonly test: (bytes: Uint8Array) => boolean; readonly kind: FileKind }[] = [
  { test: (b) => startsWith(b, [0x89, ...ascii('PNG\r\n\x1a\n')]), kind: { family: 'picture', what: 'a PNG picture' } },
  { test: (b) => startsWith(b, [0xff, 0xd8, 0xff]), kind: { family: 'picture', what: 'a JPEG picture' } },
  {
    test: (b) => startsWith(b, ascii('GIF87a')) || startsWith(b, ascii('GIF89a')),
    kind: { family: 'picture', what: 'a GIF picture' },
  },
  {
    test: (b) => startsWith(b, ascii('RIFF')) && startsWith(b, ascii('WEBP'), 8),
    kind: { family: 'picture', what: 'a WebP picture' },
  },
  {
    test: (b) => startsWith(b, ascii('II*\0')) || startsWith(b, ascii('MM\0*')),
    kind: { family: 'picture', what: 'a TIFF picture' },
  },
  // "BM" and four reserved bytes of zero: no text starts so.
  {
    test: (b) => startsWith(b, ascii('BM')) && b.length > 26 && startsWith(b, [0, 0, 0, 0], 6),
    kind: { family: 'picture', what: 'a BMP picture' },
  },
  {
    test: (b) =>
      startsWith(b, ascii('ftyp'), 4) && /^(heic|heix|mif1|avif)$/.test(String.fromCharCode(...b.subarray(8, 12))),
    kind: { family: 'picture', what: 'a HEIC picture' },
  },
  { test: (b) => startsWith(b, ascii('%PDF-')), kind: { family: 'pdf', what: 'a PDF document' } },
  { test: (b) => startsWith(b, ascii('{\\rtf')), kind: { family: 'document', what: 'a Rich Text (RTF) document' } },
  { test: (b) => startsWith(b, [0x1f, 0x8b]), kind: { family: 'archive', what: 'a gzip archive' } },
  {
    test: (b) => startsWith(b, [0x37, 0x7a, 0xbc, 0xaf, 0x27, 0x1c]),
    kind: { family: 'archive', what: 'a 7-Zip archive' },
  },
  { test: (b) => startsWith(b, ascii('Rar!\x1a\x07')), kind: { family: 'archive', what: 'a RAR archive' } },
  { test: (b) => startsWith(b, ascii('SQLite format 3\0')), kind: { family: 'other', what: 'an SQLite database' } },
  {
    test: (b) =>
      startsWith(b, [0x7f, ...ascii('ELF')]) || (startsWith(b, ascii('MZ')) && b.subarray(0, 64).includes(0)),
    kind: { family: 'other', what: 'a program' },
  },
  {
    test: (b) =>
      startsWith(b, ascii('ID3')) ||
      startsWith(b, ascii('OggS')) ||
      startsWith(b, ascii('fLaC')) ||
      (startsWith(b, ascii('RIFF')) && startsWith(b, ascii('WAVE'), 8)),
    kind: { family: 'other', what: 'a sound recording' },
  },
  { test: (b) => startsWith(b, ascii('ftyp'), 4), kind: { family: 'other', what: 'a video' } },
];

// The compound file of Office 97-2003, which also holds an Office file locked with a password.
const COMPOUND_FILE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];

// The streams that tell its kinds apart, in the order they are looked for.
const COMPOUND_STREAMS: { readonly name: string; readonly kind: FileKind }[] = [
  { name: 'EncryptedPackage', kind: { family: 'locked', what: 'an Office file locked with a password' } },
  { name: 'WordDocument', kind: { family: 'document', what: 'a Word 97-2003 document' } },
  { name: 'Workbook', kind: { family: 'workbook', what: 'an Excel 97-2003 workbook' } },
  { name: 'Book', kind: { family: 'workbook', what: 'an Excel 97-2003 workbook' } },
  { name: 'PowerPoint Document', kind: { family: 'presentation', what: 'a PowerPoint 97-2003 presentation' } },
];

/** Whether a directory entry of the compound file is named `name`: entries are 128 bytes, after the 512 of the header. */
function hasStream(bytes: Uint8Array, name: string): boolean {
  const length = (name.length + 1) * 2;
  for (let at = 512; at + 128 <= bytes.length; at += 128) {
    if (bytes[at + 64] !== length || bytes[at + 65] !== 0) continue;
    let same = true;
    for (let i = 0; i < name.length && same; i++) {
      same = bytes[at + 2 * i] === name.charCodeAt(i) && bytes[at + 2 * i + 1] === 0;
    }
    if (same) return true;
  }
  return false;
}

/** The kind of a file that is neither text nor a zip archive, or null when its first bytes are none the program knows. */
export function binaryKind(bytes: Uint8Array): FileKind | null {
  if (startsWith(bytes, COMPOUND_FILE)) {
    const found = COMPOUND_STREAMS.find((stream) => hasStream(bytes, stream.name));
    return found?.kind ?? { family: 'other', what: 'an Office 97-2003 file' };
  }
  return SIGNATURES.find((signature) => signature.test(bytes))?.kind ?? null;
}
