// The import of a teacher's word list: the file's bytes in, either the problems that refuse it
// or the checked list ready to keep. Every meaning meets the same rules as the shipped list
// (wordRules.ts); the shipped file's layout and category runs are its own and do not apply.
// Pure: the Zawgyi detector's score is passed in.
import { pageFigures, type PageFigures } from './wordFigures';
import { serialiseWordList, type KeptRecord } from './wordListStore';
import { decodeWordList } from './wordListDecode';
import { diagnose } from './wordListDiagnosis';
import { parseWordListText, type FileProblem } from './wordListParse';
import { describeMeaningProblem, meaningProblems, toTypingOrder } from './wordRules';
import { looksZawgyi, type ZawgyiScore } from './zawgyi';

/** Limits that keep the import and every page load quick; the README lists them. */
export const IMPORT_LIMITS = {
  /** The host reads no more than this (host/word_list_file.h holds the same number). */
  fileBytes: 2 * 1024 * 1024,
  records: 20_000,
  /** Characters of one Karen meaning; the longest built-in one has 40. */
  meaningLength: 100,
  /** Characters of one English word or category. */
  textLength: 200,
  /**
   * Characters of the list as kept. Local storage holds 5 MiB per origin, counted as two
   * bytes a character for Karen text; this leaves 1.2 MiB for the theme and what else the
   * pages keep.
   */
  keptCharacters: 2_000_000,
} as const;

/** The dialog lists the causes in the whole file and this many rows, and counts the rest. */
export const SHOWN_PROBLEMS = 8;

/** What the host hands over: the file's name, its size, and its bytes (none when it is too large to read). */
export interface ImportFile {
  readonly name: string;
  readonly size: number;
  readonly bytes: Uint8Array;
  /** Why the host could not read it, if so. */
  readonly error?: string;
}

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
  readonly encoding: 'UTF-8' | 'UTF-16';
  readonly figures: PageFigures;
}

export type ImportOutcome =
  | {
      readonly ok: false;
      readonly file: string;
      /** The causes in the whole file, then one line for each of the first rows with problems. */
      readonly problems: FileProblem[];
      /** Causes and rows with problems, all of them. */
      readonly total: number;
    }
  | { readonly ok: true; readonly summary: ImportSummary; readonly kept: string };

const number = (n: number) => n.toLocaleString('en-US');

// Zero-width spaces and byte-order marks: invisible, and no key types them.
const INVISIBLE = /[\u200B\uFEFF]/;
const INVISIBLE_ALL = /[\u200B\uFEFF]/g;

const positionOf = (where: string) => Number(/\d+/.exec(where)?.[0] ?? 0);

/** What refuses a file: causes in the whole file, then the problems of each row or record. */
class Problems {
  private readonly causes: string[] = [];
  private readonly rows = new Map<string, string[]>();
  get total() {
    return this.causes.length + this.rows.size;
  }
  cause(message: string) {
    this.causes.push(message);
  }
  add(where: string, message: string) {
    if (where === '') return this.cause(message);
    const found = this.rows.get(where);
    if (found) found.push(message);
    else this.rows.set(where, [message]);
  }
  has(where: string) {
    return this.rows.has(where);
  }
  /** Every cause, then one line for each of the first rows: its first problem and how many more. */
  first(): FileProblem[] {
    const rows = [...this.rows]
      .sort(([a], [b]) => positionOf(a) - positionOf(b))
      .slice(0, SHOWN_PROBLEMS)
      .map(([where, [message, ...more]]) => ({
        where,
        message:
          more.length === 0
            ? message
            : `${message} (and ${more.length} more ${more.length === 1 ? 'problem' : 'problems'} in this ${where.split(' ')[0]})`,
      }));
    return [...this.causes.map((message) => ({ where: '', message })), ...rows];
  }
}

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

/** Checks a word list file; a list that passes comes back ready to keep. */
export function checkWordListFile(file: ImportFile, zawgyiScore: ZawgyiScore): ImportOutcome {
  const problems = new Problems();
  const refused = (): ImportOutcome => ({
    ok: false,
    file: file.name,
    problems: problems.first(),
    total: problems.total,
  });
  if (file.error !== undefined) {
    problems.cause(`could not be read: ${file.error}`);
    return refused();
  }
  const size = Math.max(file.size, file.bytes.length);
  if (size > IMPORT_LIMITS.fileBytes) {
    problems.cause(`too large: ${number(size)} bytes, at most ${number(IMPORT_LIMITS.fileBytes)}`);
    return refused();
  }
  const decoded = decodeWordList(file.bytes);
  if (!decoded.ok) {
    problems.cause(decoded.message);
    return refused();
  }

  const parsed = parseWordListText(file.name, decoded.text);
  for (const p of parsed.problems) problems.add(p.where, p.message);
  if (parsed.rows.length > IMPORT_LIMITS.records) {
    problems.cause(`too many words: ${number(parsed.rows.length)} rows, at most ${number(IMPORT_LIMITS.records)}`);
    return refused();
  }
  if (parsed.rows.length === 0 && problems.total === 0) problems.cause('the list holds no words');
  // Before the row lines, since it explains the character problems that follow from it.
  if (
    looksZawgyi(
      parsed.rows.map((row) => row.meaning),
      zawgyiScore,
    )
  ) {
    problems.cause(
      'the Karen text is in the legacy Zawgyi encoding, not Unicode: convert it with a Zawgyi to Unicode ' +
        'converter (or retype it with a Unicode keyboard) and import the converted file',
    );
  }
  const diagnosis = diagnose(parsed);
  for (const cause of diagnosis.causes) problems.cause(cause);

  let invisibleRemoved = 0;
  const clean = (field: string) => {
    if (!INVISIBLE.test(field)) return field.trim();
    const visible = field.replace(INVISIBLE_ALL, '');
    invisibleRemoved += field.length - visible.length;
    return visible.trim();
  };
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
      invisibleRemoved,
      reordered,
      rowsAboveHeader: parsed.header === null ? 0 : parsed.header.row - 1,
      encoding: decoded.encoding,
      figures: pageFigures(entries),
    },
  };
}
