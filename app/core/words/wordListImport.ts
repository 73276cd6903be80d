// The import of a teacher's word list: the file's bytes in, either the problems that refuse it
// or the checked list ready to keep. Every meaning meets the same rules as the shipped list
// (wordRules.ts); the shipped file's layout and category runs are its own and do not apply.
// Pure: the Zawgyi detector's score is passed in.
import { IMPORT_LIMITS } from './limits';
import { pageFigures, type PageFigures } from './wordFigures';
import { serialiseWordList, type KeptRecord } from './wordListStore';
import { diagnose } from './wordListDiagnosis';
import { readImportedFile, type ReadLimits } from './importedFile';
import { parseWordListSheets, parseWordListText, type ParsedFile } from './wordListParse';
import { describeMeaningProblem, meaningProblems, toTypingOrder } from './wordRules';
import type { ZawgyiScore } from './zawgyi';
import { InvisibleRemover, Problems, judgeZawgyi, number, type ImportFile, type Refusal } from './importChecks';

export { SHOWN_PROBLEMS, type ImportFile } from './importChecks';

export { IMPORT_LIMITS } from './limits';

export interface ImportSummary {
  readonly file: string;
  /** Rows or records read, repeats included. */
  readonly rows: number;
  /** Different words taken in: `rows` less `repeats`. */
  readonly words: number;
  /** Rows that repeat an earlier one's Karen and English, merged into it. */
  readonly repeats: number;
  readonly categories: number;
  /** Category spellings taken as an earlier one that differs only in letter case or spaces. */
  readonly categorySpellingsMerged: number;
  /** Zero-width spaces and byte-order marks taken out of fields. */
  readonly invisibleRemoved: number;
  /** Words that were in Unicode's storage order, put into the typing order. */
  readonly reordered: number;
  /** Rows above the header row (blank or titles), skipped; 0 for JSON. */
  readonly rowsAboveHeader: number;
  /** A text file's encoding; null for a workbook. */
  readonly encoding: 'UTF-8' | 'UTF-16' | null;
  /** The sheet read from a workbook, and the names of the sheets that hold a list; null for a text file. */
  readonly sheet: { readonly name: string; readonly lists: readonly string[] } | null;
  readonly figures: PageFigures;
}

export type ImportOutcome = Refusal | { readonly ok: true; readonly summary: ImportSummary; readonly kept: string };

// White space other than single spaces, which the comparison of English words folds.
const SPACE_RUN = /\s\s|[^\S ]/;
const SPACES = /\s+/g;

interface Taken {
  readonly word: string;
  readonly meaning: string;
  readonly category: string;
  readonly reordered: boolean;
}

/**
 * Repeats merged: a row repeats an earlier one when its Karen text is the same (after the
 * cleaning and the typing order) and so is its English word, compared without letter case and
 * with runs of spaces as one. No page chooses words by category, so a second category does not
 * make another word; another English word does (the dictionary game shows it as the hint).
 * Categories that differ only in case or spaces are one, spelled as first met.
 */
function merge(rows: readonly Taken[]) {
  const seen = new Set<string>();
  // Category as written -> category as first spelled; few distinct ones, looked up per row.
  const resolved = new Map<string, string>();
  const byKey = new Map<string, string>();
  const records: KeptRecord[] = [];
  let reordered = 0;
  for (const row of rows) {
    const english = row.word.toLowerCase();
    const key = `${row.meaning}\n${SPACE_RUN.test(english) ? english.replace(SPACES, ' ') : english}`;
    if (seen.has(key)) continue;
    seen.add(key);
    let category = resolved.get(row.category);
    if (category === undefined) {
      const categoryKey = row.category.replace(SPACES, '').toLowerCase();
      category = byKey.get(categoryKey) ?? row.category;
      byKey.set(categoryKey, category);
      resolved.set(row.category, category);
    }
    if (row.reordered) reordered++;
    records.push([row.word, row.meaning, category]);
  }
  let categorySpellingsMerged = 0;
  for (const [written, spelled] of resolved) if (written !== spelled) categorySpellingsMerged++;
  return { records, categorySpellingsMerged, reordered };
}

const READ_LIMITS: ReadLimits = {
  textBytes: IMPORT_LIMITS.fileBytes,
  packedBytes: IMPORT_LIMITS.fileBytes,
  // Enough for the most words and the rows above them; a sheet with more is too long all the same.
  sheetRows: IMPORT_LIMITS.records + 100,
};

/** Checks a word list file; a list that passes comes back ready to keep. */
export function checkWordListFile(file: ImportFile, zawgyiScore: ZawgyiScore): ImportOutcome {
  const problems = new Problems();
  const read = readImportedFile(file, 'word list', READ_LIMITS, problems);
  if (read === null) return problems.refusal(file.name);
  let parsed: ParsedFile;
  if (read.kind === 'sheets') {
    // Every sheet holds something: an empty workbook was refused as it was read.
    parsed = parseWordListSheets(read.sheets)!;
  } else {
    parsed = parseWordListText(file.name, read.kind === 'text' ? read.text : '');
  }
  // In a workbook of several sheets, the refusal says which one it read.
  const sheetNamed = read.kind === 'sheets' && read.sheets.length > 1 ? parsed.sheet?.name : undefined;
  const refused = () => ({
    ...problems.refusal(file.name),
    ...(sheetNamed === undefined ? {} : { sheet: sheetNamed }),
  });

  for (const p of parsed.problems) problems.add(p.where, p.message);
  if (parsed.rows.length > IMPORT_LIMITS.records || parsed.sheet?.cut) {
    const rows = parsed.sheet?.cut ? `more than ${number(READ_LIMITS.sheetRows)}` : number(parsed.rows.length);
    problems.cause(`too many words: ${rows} rows, at most ${number(IMPORT_LIMITS.records)}`);
    return refused();
  }
  if (parsed.rows.length === 0 && problems.total === 0) problems.cause('the list holds no words');
  judgeZawgyi(
    parsed.rows.map((row) => row.meaning),
    zawgyiScore,
    problems,
  );
  const diagnosis = diagnose(parsed);
  for (const cause of diagnosis.causes) problems.cause(cause);

  const invisible = new InvisibleRemover();
  const clean = (field: string) => invisible.clean(field);
  const tooLong = (name: string, length: number, limit: number) =>
    `the ${name} text is ${number(length)} characters long, at most ${number(limit)}`;
  const taken: Taken[] = [];
  for (const row of parsed.rows) {
    if (diagnosis.rowExplained.has(row.where)) continue;
    const word = clean(row.word);
    const given = clean(row.meaning);
    const meaning = toTypingOrder(given);
    const category = clean(row.category);
    if (!diagnosis.karenExplained.has(row.where)) {
      for (const problem of meaningProblems(meaning)) {
        problems.add(row.where, describeMeaningProblem(problem, 'the Karen text'));
      }
      if (meaning.length > IMPORT_LIMITS.meaningLength) {
        problems.add(row.where, tooLong('Karen', meaning.length, IMPORT_LIMITS.meaningLength));
      }
    }
    if (word.length > IMPORT_LIMITS.textLength) {
      problems.add(row.where, tooLong('English', word.length, IMPORT_LIMITS.textLength));
    }
    if (category.length > IMPORT_LIMITS.textLength) {
      problems.add(row.where, tooLong('category', category.length, IMPORT_LIMITS.textLength));
    }
    if (!problems.has(row.where)) taken.push({ word, meaning, category, reordered: meaning !== given });
  }
  if (problems.total > 0) return refused();

  const { records, categorySpellingsMerged, reordered } = merge(taken);
  const kept = serialiseWordList(records);
  if (kept.length > IMPORT_LIMITS.keptCharacters) {
    problems.cause(
      `too large to keep: ${number(kept.length)} characters, at most ${number(IMPORT_LIMITS.keptCharacters)}`,
    );
    return refused();
  }
  const entries = records.map(([word, meaning]) => ({ word, meaning }));
  return {
    ok: true,
    kept,
    summary: {
      file: file.name,
      rows: taken.length,
      words: records.length,
      repeats: taken.length - records.length,
      categories: new Set(records.map(([, , category]) => category)).size,
      categorySpellingsMerged,
      invisibleRemoved: invisible.removed,
      reordered,
      rowsAboveHeader: parsed.header === null ? 0 : parsed.header.row - 1,
      encoding: read.kind === 'text' ? read.encoding : null,
      sheet: parsed.sheet ? { name: parsed.sheet.name, lists: parsed.sheet.lists } : null,
      figures: pageFigures(entries),
    },
  };
}
