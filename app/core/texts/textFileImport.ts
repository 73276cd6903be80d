// A text for practice from a file: a plain text, or a document's paragraphs, then the rules of
// any text. Apart from the pasted text's import, so that the lesson page, which takes a paste,
// does not load the readers of workbooks and documents.
import { Problems, type ImportFile } from '../words/importChecks';
import { readImportedFile, type ReadLimits } from '../words/importedFile';
import type { ZawgyiScore } from '../words/zawgyi';
import { TEXT_LIMITS, checkText, textName, type TextOutcome } from './textImport';

const READ_LIMITS: ReadLimits = {
  textBytes: TEXT_LIMITS.fileBytes,
  packedBytes: TEXT_LIMITS.documentBytes,
  sheetRows: 0,
};

/** Checks a text file or a document the learner or teacher chose. */
export function checkTextFile(file: ImportFile, score: ZawgyiScore): TextOutcome {
  const problems = new Problems();
  const read = readImportedFile(file, 'text', READ_LIMITS, problems);
  if (read === null) return problems.refusal(file.name);
  const name = textName(file.name);
  if (read.kind === 'text') return checkText(file.name, name, read.text, read.encoding, score, problems);
  // A document's paragraphs, one a line: a break inside one is a space, as the page lays it out.
  const paragraphs = read.kind === 'paragraphs' ? read.paragraphs : [];
  const text = paragraphs.map((paragraph) => paragraph.replace(/[\r\n\u2028\u2029]/g, ' ')).join('\n');
  return checkText(file.name, name, text, null, score, problems, 'paragraph');
}
