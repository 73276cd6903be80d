// The import of a teacher's word list: the file's bytes in, either the problems that refuse it
// or the checked list ready to keep. Every meaning meets the same rules as the shipped list
// (wordRules.ts); the shipped file's layout and category runs are its own and do not apply.
// Pure: the Zawgyi detector's score is passed in.
import { pageFigures, type PageFigures } from './wordFigures';
import { serialiseWordList, type KeptRecord } from './wordListStore';
import { parseWordListText, type FileProblem } from './wordListParse';
import { describeMeaningProblem, meaningProblems } from './wordRules';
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

/** The dialog lists this many problems and counts the rest. */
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
  readonly words: number;
  readonly categories: number;
  /** Zero-width spaces and byte-order marks taken out of fields. */
  readonly invisibleRemoved: number;
  readonly figures: PageFigures;
}

export type ImportOutcome =
  | {
      readonly ok: false;
      readonly file: string;
      /** The first problems, in file order; `total` counts them all. */
      readonly problems: FileProblem[];
      readonly total: number;
    }
  | { readonly ok: true; readonly summary: ImportSummary; readonly kept: string };

const number = (n: number) => n.toLocaleString('en-US');

// Zero-width spaces and byte-order marks: invisible, and no key types them.
const INVISIBLE = /[\u200B\uFEFF]/;
const INVISIBLE_ALL = /[\u200B\uFEFF]/g;

/** The problems found, shown in file order: the file's own first, then by row, record or line. */
class Problems {
  private readonly all: FileProblem[] = [];
  get total() {
    return this.all.length;
  }
  add(where: string, message: string) {
    this.all.push({ where, message });
  }
  /** A problem of the whole file that goes before every other. */
  lead(message: string) {
    this.all.unshift({ where: '', message });
  }
  first(): FileProblem[] {
    const position = (where: string) => (where === '' ? -1 : Number(/\d+/.exec(where)?.[0] ?? 0));
    // A stable sort: equal positions keep the order they were found in.
    return this.all
      .map((problem, found) => ({ problem, found, at: position(problem.where) }))
      .sort((a, b) => a.at - b.at || a.found - b.found)
      .slice(0, SHOWN_PROBLEMS)
      .map(({ problem }) => problem);
  }
}

function decode(bytes: Uint8Array, problems: Problems): string | null {
  if ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff)) {
    problems.add('', 'the file is UTF-16 text; save it as UTF-8 (in a spreadsheet: "CSV UTF-8")');
    return null;
  }
  try {
    // A leading byte-order mark is dropped here; marks inside fields are counted later.
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    const text = new TextDecoder('utf-8').decode(bytes);
    const line = text.slice(0, text.indexOf('\uFFFD')).split('\n').length;
    problems.add(`line ${line}`, 'not valid UTF-8 text: save the file as UTF-8 (in a spreadsheet: "CSV UTF-8")');
    return null;
  }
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
    problems.add('', `could not be read: ${file.error}`);
    return refused();
  }
  const size = Math.max(file.size, file.bytes.length);
  if (size > IMPORT_LIMITS.fileBytes) {
    problems.add('', `too large: ${number(size)} bytes, at most ${number(IMPORT_LIMITS.fileBytes)}`);
    return refused();
  }
  const text = decode(file.bytes, problems);
  if (text === null) return refused();

  const parsed = parseWordListText(file.name, text);
  for (const p of parsed.problems) problems.add(p.where, p.message);
  if (parsed.rows.length > IMPORT_LIMITS.records) {
    problems.add('', `too many words: ${number(parsed.rows.length)}, at most ${number(IMPORT_LIMITS.records)}`);
    return refused();
  }
  if (parsed.rows.length === 0 && problems.total === 0) problems.add('', 'the list holds no words');

  let invisibleRemoved = 0;
  const clean = (field: string) => {
    if (!INVISIBLE.test(field)) return field.trim();
    const visible = field.replace(INVISIBLE_ALL, '');
    invisibleRemoved += field.length - visible.length;
    return visible.trim();
  };
  const tooLong = (name: string, length: number, limit: number) =>
    `the ${name} text is ${number(length)} characters long, at most ${limit}`;
  const records: KeptRecord[] = [];
  for (const row of parsed.rows) {
    const word = clean(row.word);
    const meaning = clean(row.meaning);
    const category = clean(row.category);
    const before = problems.total;
    for (const problem of meaningProblems(meaning)) {
      problems.add(row.where, describeMeaningProblem(problem, 'the Karen text'));
    }
    if (meaning.length > IMPORT_LIMITS.meaningLength) {
      problems.add(row.where, tooLong('Karen', meaning.length, IMPORT_LIMITS.meaningLength));
    }
    if (word.length > IMPORT_LIMITS.textLength) {
      problems.add(row.where, tooLong('English', word.length, IMPORT_LIMITS.textLength));
    }
    if (category.length > IMPORT_LIMITS.textLength) {
      problems.add(row.where, tooLong('category', category.length, IMPORT_LIMITS.textLength));
    }
    if (problems.total === before) records.push([word, meaning, category]);
  }
  if (
    looksZawgyi(
      parsed.rows.map((row) => row.meaning),
      zawgyiScore,
    )
  ) {
    // First, since it explains the character problems that follow from it.
    problems.lead(
      'the Karen text is in the legacy Zawgyi encoding, not Unicode: convert it with a Zawgyi to Unicode ' +
        'converter (or retype it with a Unicode keyboard) and import the converted file',
    );
  }
  if (problems.total > 0) return refused();

  const kept = serialiseWordList(records);
  if (kept.length > IMPORT_LIMITS.keptCharacters) {
    problems.add(
      '',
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
      words: records.length,
      categories: new Set(records.map(([, , category]) => category)).size,
      invisibleRemoved,
      figures: pageFigures(entries),
    },
  };
}
