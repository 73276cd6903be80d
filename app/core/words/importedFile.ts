// A teacher's file as the imports read it: text (UTF-8 or UTF-16), a workbook's sheets or a
// document's paragraphs, or the one line that says why it cannot be read. A file of another
// kind is named for what it is ("words.xls is an Excel 97-2003 workbook"), never by its bytes;
// a workbook or a document is unpacked within caps, and a damaged, locked or hostile one is
// refused with what was found. Pure.
import { binaryKind, type FileFamily } from '../files/fileKind';
import { FileFault } from '../files/fileFault';
import { readDocument } from '../files/document';
import { identifyPackage } from '../files/officePackage';
import { readWorkbook, type Sheet } from '../files/workbook';
import { looksZip, openZip } from '../files/zipArchive';
import { decodeText, SAVE_SHEET_AS_UTF8, SAVE_TEXT_AS_UTF8 } from './wordListDecode';
import { number, type ImportFile, type Problems } from './importChecks';

export type ReadFile =
  | { readonly kind: 'text'; readonly text: string; readonly encoding: 'UTF-8' | 'UTF-16' }
  | { readonly kind: 'sheets'; readonly sheets: readonly Sheet[] }
  | { readonly kind: 'paragraphs'; readonly paragraphs: readonly string[] };

export interface ReadLimits {
  /** Bytes of a text file. */
  readonly textBytes: number;
  /** Bytes of a workbook or a document, packed. */
  readonly packedBytes: number;
  /** Rows read from one sheet. */
  readonly sheetRows: number;
}

export type ImportPurpose = 'word list' | 'text';

interface PurposeWords {
  /** What the import takes from a zip archive. */
  readonly packed: 'workbook' | 'document';
  /** Where the teacher mends a file of this use. */
  readonly program: string;
  /** What the file holds, and the word that stands for it after. */
  readonly content: string;
  readonly them: string;
  /** The formats to save in, as the end of "save it …". */
  readonly formats: string;
  /** What to do with a file that holds the other use's content. */
  readonly other: string;
  readonly saveAs: string;
}

const PURPOSES: Readonly<Record<ImportPurpose, PurposeWords>> = {
  'word list': {
    packed: 'workbook',
    program: 'the spreadsheet',
    content: 'the words',
    them: 'them',
    formats: 'as .xlsx, .ods or CSV UTF-8',
    other:
      'put the words in a sheet, "English" and "Karen" over their columns, and save it as .xlsx, .ods or ' +
      'CSV UTF-8 (to type a document\u2019s text as lessons, import it as a text for practice)',
    saveAs: SAVE_SHEET_AS_UTF8,
  },
  text: {
    packed: 'document',
    program: 'the word processor',
    content: 'the text',
    them: 'it',
    formats: 'as .docx, .odt or plain text in UTF-8',
    other: 'import it as a word list, or save the text from a word processor as .docx, .odt or plain text in UTF-8',
    saveAs: SAVE_TEXT_AS_UTF8,
  },
};

// What a file's name says it is, for a file that is something else.
const NAMED: Readonly<Record<string, string>> = {
  xlsx: 'an Excel workbook',
  xlsm: 'an Excel workbook',
  ods: 'an OpenDocument spreadsheet',
  xls: 'an Excel 97-2003 workbook',
  docx: 'a Word document',
  odt: 'an OpenDocument text',
  doc: 'a Word 97-2003 document',
  csv: 'a CSV file',
  tsv: 'a TSV file',
  txt: 'a text file',
  json: 'a JSON file',
};

/** "words.xlsx is a PNG picture, not an Excel workbook": what it is, and what its name says where that differs. */
function isWhat(name: string, what: string, purpose: ImportPurpose): string {
  const claimed = NAMED[/\.([^./\\]+)$/.exec(name.toLowerCase())?.[1] ?? ''];
  const not = claimed && claimed !== what ? claimed : `a ${purpose}`;
  return `${name} is ${what}, not ${not}`;
}

/** The one line for a file that is not text, by its kind and what the import wanted. */
function kindMessage(name: string, family: FileFamily, what: string, purpose: ImportPurpose): string {
  const words = PURPOSES[purpose];
  if (family === 'locked') return lockedMessage(name, purpose);
  if (family === 'workbook' && purpose === 'word list') return `${name} is ${what}: save it as .xlsx or as CSV UTF-8`;
  if (family === 'document' && purpose === 'text') {
    return `${name} is ${what}: save it as .docx or .odt, or as plain text in UTF-8`;
  }
  if (family === 'workbook' || family === 'document' || family === 'presentation') {
    return `${isWhat(name, what, purpose)}: ${words.other}`;
  }
  const { program, content, them, formats } = words;
  if (family === 'pdf') {
    return `${name} is ${what}, whose text the program cannot take out: copy ${content} into ${program} and save ${them} ${formats}`;
  }
  if (family === 'picture') {
    return `${isWhat(name, what, purpose)}: a picture of ${content} cannot be read; type ${them} in ${program} and save ${them} ${formats}`;
  }
  if (family === 'archive') return `${isWhat(name, what, purpose)}: unpack it and import the ${purpose} inside`;
  return `${isWhat(name, what, purpose)}: choose the file that holds the ${purpose}, saved ${formats}`;
}

const lockedMessage = (name: string, purpose: ImportPurpose) =>
  `${name} is locked with a password: open it in ${PURPOSES[purpose].program}, save it again without the password ` +
  'and import that file';

function faultMessage(name: string, fault: FileFault, purpose: ImportPurpose): string {
  const { packed, program } = PURPOSES[purpose];
  switch (fault.reason) {
    case 'locked':
      return lockedMessage(name, purpose);
    case 'bomb':
      return `${name} was not unpacked: ${fault.detail}; it looks like a zip bomb, a file made to fill the memory`;
    case 'doctype':
      return `${name} was not read: ${fault.detail}, which no ${packed} does and which could expand without end`;
    default:
      return `${name} cannot be read: ${fault.detail}; open it in ${program} and save it again, or copy it again if it was copied`;
  }
}

/** The workbook's sheets or the document's paragraphs of a zip archive, or the line that refuses it. */
function readPacked(file: ImportFile, purpose: ImportPurpose, limits: ReadLimits): ReadFile | string {
  const { packed } = PURPOSES[purpose];
  const archive = openZip(file.bytes);
  const kind = identifyPackage(archive);
  if (kind.format === null) return kindMessage(file.name, kind.family, kind.what, purpose);
  const isWorkbook = kind.format === 'xlsx' || kind.format === 'ods';
  if (isWorkbook !== (packed === 'workbook')) {
    return kindMessage(file.name, isWorkbook ? 'workbook' : 'document', kind.what, purpose);
  }
  if (kind.format === 'xlsx' || kind.format === 'ods') {
    const sheets = readWorkbook(archive, kind.format, kind.main, { maxRows: limits.sheetRows });
    if (sheets.every((sheet) => sheet.rows.length === 0)) return `${file.name} holds no text: its sheets are empty`;
    return { kind: 'sheets', sheets };
  }
  const paragraphs = readDocument(archive, kind.format, kind.main);
  if (paragraphs.every((paragraph) => paragraph.trim() === ''))
    return `${file.name} holds no text: its pages are empty`;
  return { kind: 'paragraphs', paragraphs };
}

/**
 * The file as text, sheets or paragraphs, or null with the cause added to `problems`: the host
 * could not read it, it is too large, of another kind, damaged, locked or a zip bomb, or text
 * that is neither UTF-8 nor UTF-16.
 */
export function readImportedFile(
  file: ImportFile,
  purpose: ImportPurpose,
  limits: ReadLimits,
  problems: Problems,
): ReadFile | null {
  if (file.error !== undefined) {
    problems.cause(`could not be read: ${file.error}`);
    return null;
  }
  const size = Math.max(file.size, file.bytes.length);
  const tooLarge = (limit: number) => {
    problems.cause(`too large: ${number(size)} bytes, at most ${number(limit)}`);
    return null;
  };
  // Past the larger limit, the host sent no bytes to tell the kind by.
  const largest = Math.max(limits.packedBytes, limits.textBytes);
  if (size > largest) return tooLarge(largest);
  if (looksZip(file.bytes)) {
    if (size > limits.packedBytes) return tooLarge(limits.packedBytes);
    let read: ReadFile | string;
    try {
      read = readPacked(file, purpose, limits);
    } catch (failure) {
      if (!(failure instanceof FileFault)) throw failure;
      read = faultMessage(file.name, failure, purpose);
    }
    if (typeof read !== 'string') return read;
    problems.cause(read);
    return null;
  }
  const binary = binaryKind(file.bytes);
  if (binary !== null) {
    problems.cause(kindMessage(file.name, binary.family, binary.what, purpose));
    return null;
  }
  if (size > limits.textBytes) return tooLarge(limits.textBytes);
  const decoded = decodeText(file.bytes, PURPOSES[purpose].saveAs);
  if (!decoded.ok) {
    problems.cause(decoded.message);
    return null;
  }
  return { kind: 'text', text: decoded.text, encoding: decoded.encoding };
}
