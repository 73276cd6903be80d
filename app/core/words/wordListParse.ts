// Reading a teacher's word list file into rows: the program's own JSON format (any layout, the
// spreadsheet's column names accepted as members too), a spreadsheet export as CSV, TSV or
// tab-separated .txt, or a sheet of a workbook, with a header row, which may follow blank or
// title rows. Nothing is checked here beyond the shape of the file; the content rules come
// after, the same for every format.
import Papa from 'papaparse';
import type { Sheet } from '../files/workbook';
import { describeJsonError } from './jsonError';

/** One row or record as the file gives it, before any cleaning. */
export interface RawRow {
  /** "row 5" (a spreadsheet's own numbering, the first row being row 1) or "record 3" (counting from 1). */
  readonly where: string;
  readonly word: string;
  readonly meaning: string;
  readonly category: string;
  /** Cells up to the row's last one that is not empty (0 for a JSON record). */
  readonly width: number;
}

export interface FileProblem {
  /** The row or record, or "" for the file as a whole. */
  readonly where: string;
  readonly message: string;
}

export interface Header {
  /** Its row number, counting from 1. */
  readonly row: number;
  /** Cells up to its last one that is not empty. */
  readonly width: number;
  /** The delimited file's separator; null for a sheet of a workbook, whose cells are never split. */
  readonly separator: string | null;
}

export interface ParsedFile {
  readonly rows: RawRow[];
  readonly problems: FileProblem[];
  /** How messages name the English and Karen columns or members: `"Word" (column A)`, `"word"`. */
  readonly labels: { readonly word: string; readonly meaning: string };
  /** A table's header row; null for JSON. */
  readonly header: Header | null;
  /** The sheet read, for a workbook. */
  readonly sheet?: SheetChoice;
}

export interface SheetChoice {
  readonly name: string;
  /** The names of the sheets whose top rows name an English and a Karen column, in order. */
  readonly lists: readonly string[];
  /** Whether the sheet has more rows than were read. */
  readonly cut: boolean;
}

/** Header names of each column, compared without case and surrounding space. */
export const COLUMN_NAMES = {
  word: ['english', 'word', 'english word', 'gloss'],
  meaning: ['karen', 'meaning', 'karen word', 'east pwo karen', 'pwo karen'],
  category: ['category', 'subject'],
} as const;

type Column = keyof typeof COLUMN_NAMES;

const KAREN_NAMES = '"Karen", "meaning", "Karen word", "East Pwo Karen" or "Pwo Karen"';
const ENGLISH_NAMES = '"English", "word", "English word" or "gloss"';

/** The first rows searched for the header; anything further down is no title. */
const HEADER_SEARCH_ROWS = 20;
const SEPARATORS = [',', ';', '\t'] as const;

const MYANMAR = /[\u1000-\u109F]/;
const quoted = (names: readonly string[]) => names.map((n) => `"${n}"`).join(', ');
const nameOf = (cell: string) => cell.trim().toLowerCase();

/** The spreadsheet's letter of a column counted from 0: A, B, ... Z, AA. */
export function columnLetter(index: number): string {
  let letters = '';
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) {
    letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
  }
  return letters;
}

const fail = (message: string): ParsedFile => ({
  rows: [],
  problems: [{ where: '', message }],
  labels: { word: '"word"', meaning: '"meaning"' },
  header: null,
});

function looksJson(name: string, text: string): boolean {
  const extension = /\.([^./\\]+)$/.exec(name.toLowerCase())?.[1];
  if (extension === 'json') return true;
  if (extension === 'csv' || extension === 'tsv') return false;
  return text.trimStart().startsWith('[');
}

function parseJson(text: string): ParsedFile {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (error) {
    return fail(describeJsonError(text, error instanceof Error ? error.message : String(error)));
  }
  if (!Array.isArray(value)) return fail('not a word list: the JSON text is not an array of records');
  const records = value.map((item: unknown) =>
    item !== null && typeof item === 'object' && !Array.isArray(item) ? (item as Record<string, unknown>) : null,
  );
  // A record's member for a column: the program's own name, else a spreadsheet column name.
  const memberOf = (record: Record<string, unknown>, column: Column): string | null => {
    if (column in record) return column;
    return Object.keys(record).find((key) => (COLUMN_NAMES[column] as readonly string[]).includes(nameOf(key))) ?? null;
  };
  const first = (column: Column) => {
    for (const record of records) {
      const name = record && memberOf(record, column);
      if (name) return name;
    }
    return null;
  };
  const members = { word: first('word'), meaning: first('meaning') };
  const problems: FileProblem[] = [];
  const found = [...new Set(records.flatMap((r) => (r ? Object.keys(r) : [])))].slice(0, 6);
  const missing = [members.word === null && '"word"', members.meaning === null && '"meaning"'].filter(Boolean);
  if (records.length > 0 && missing.length > 0) {
    problems.push({
      where: '',
      message:
        `no record has a ${missing.join(' or a ')} member (the records have ${found.length ? quoted(found) : 'no members'}): ` +
        'name the members "word" (the English, "" where it is not known) and "meaning" (the Karen text), ' +
        'or "English" and "Karen"',
    });
  }
  const rows: RawRow[] = [];
  records.forEach((record, index) => {
    const where = `record ${index + 1}`;
    if (record === null) {
      problems.push({ where, message: 'not a record (an object with "word" and "meaning")' });
      return;
    }
    const text = (column: Column): string | null => {
      const name = memberOf(record, column);
      const value = name === null ? undefined : record[name];
      if (typeof value === 'string') return value;
      if (column === 'category' && value === undefined) return '';
      // A column that no record has is told once, as a problem of the file.
      if (column !== 'category' && members[column] === null) return null;
      problems.push({
        where,
        message:
          value === undefined
            ? `no "${members[column as 'word' | 'meaning']}"${column === 'word' ? ' (use "" where the English is not known)' : ''}`
            : `"${name}" is not text`,
      });
      return null;
    };
    const word = text('word');
    const meaning = text('meaning');
    const category = text('category');
    if (word !== null && meaning !== null && category !== null) rows.push({ where, word, meaning, category, width: 0 });
  });
  return {
    rows,
    problems,
    labels: { word: `"${members.word ?? 'word'}"`, meaning: `"${members.meaning ?? 'meaning'}"` },
    header: null,
  };
}

function columnsOf(cells: readonly string[]): Record<Column, number> {
  const find = (column: Column) =>
    cells.findIndex((cell) => (COLUMN_NAMES[column] as readonly string[]).includes(nameOf(cell)));
  return { word: find('word'), meaning: find('meaning'), category: find('category') };
}

const widthOf = (cells: readonly string[]) => {
  let width = cells.length;
  while (width > 0 && cells[width - 1].trim() === '') width--;
  return width;
};

/** A row of a table as a spreadsheet numbers it, with its cells. */
export interface TableRow {
  readonly row: number;
  readonly cells: readonly string[];
}

/** The rows numbered from 1, as a delimited file gives them. */
const numbered = (data: readonly string[][]): TableRow[] => data.map((cells, i) => ({ row: i + 1, cells }));

/**
 * The index of the header among `rows`: the first of the top rows that names both an English
 * and a Karen column, else the first that names either, else the first row that is not blank.
 */
function findHeader(rows: readonly TableRow[]): number {
  const top = rows.filter((r) => r.row <= HEADER_SEARCH_ROWS).map((r) => columnsOf(r.cells));
  const both = top.findIndex((c) => c.word !== -1 && c.meaning !== -1);
  if (both !== -1) return both;
  const either = top.findIndex((c) => c.word !== -1 || c.meaning !== -1);
  if (either !== -1) return either;
  return Math.max(
    0,
    rows.findIndex((r) => widthOf(r.cells) > 0),
  );
}

/** Whether a sheet's top rows name both an English and a Karen column: it holds a word list. */
export function holdsList(rows: readonly TableRow[]): boolean {
  const at = findHeader(rows);
  const { word, meaning } = columnsOf(rows[at]?.cells ?? []);
  return rows[at] !== undefined && rows[at].row <= HEADER_SEARCH_ROWS && word !== -1 && meaning !== -1;
}

/** The separator that gives the earliest full header, ties going to the one that splits it most. */
function separatorOf(text: string): string {
  // The top rows alone: the parser looks ahead for each separator through all the text it has.
  let end = 0;
  for (let line = 0; line < 2 * HEADER_SEARCH_ROWS && end !== -1; line++) end = text.indexOf('\n', end + 1);
  const top = end === -1 ? text : text.slice(0, end);
  let best = { separator: ',', rank: Infinity, cells: 0 };
  for (const separator of SEPARATORS) {
    const rows = numbered(Papa.parse<string[]>(top, { delimiter: separator, preview: HEADER_SEARCH_ROWS }).data);
    const at = findHeader(rows);
    const { word, meaning } = columnsOf(rows[at]?.cells ?? []);
    const tier = word !== -1 && meaning !== -1 ? 0 : word !== -1 || meaning !== -1 ? 1 : 2;
    const rank = tier * HEADER_SEARCH_ROWS + at;
    const cells = rows[at]?.cells.length ?? 0;
    if (rank < best.rank || (rank === best.rank && cells > best.cells)) best = { separator, rank, cells };
  }
  return best.separator;
}

/** Why the header names no Karen or no English column, with how to name it. */
function missingColumns(rows: readonly TableRow[], at: number, columns: Record<Column, number>): FileProblem[] {
  const header = rows[at]?.cells ?? [];
  const row = rows[at]?.row ?? 1;
  const body = rows.slice(at + 1);
  const problems: FileProblem[] = [];
  if (columns.word === -1 && columns.meaning === -1 && header.some((cell) => MYANMAR.test(cell))) {
    return [
      {
        where: '',
        message:
          `the file has no header row: row ${row} holds words, not column names; add a first row that names ` +
          'the columns, "English" over the English words and "Karen" over the Karen text',
      },
    ];
  }
  if (columns.meaning === -1) {
    // Cells with Karen text under each header cell, counted in one pass: a header may be
    // thousands of cells wide, too many to spread into Math.max or to scan the rows for each.
    const counts = new Array<number>(header.length).fill(0);
    for (const { cells } of body) {
      for (let i = Math.min(cells.length, header.length) - 1; i >= 0; i--) {
        if (i !== columns.word && MYANMAR.test(cells[i])) counts[i]++;
      }
    }
    let holder = -1;
    counts.forEach((count, i) => {
      if (count > (counts[holder] ?? 0)) holder = i;
    });
    problems.push({
      where: '',
      message:
        holder !== -1
          ? `no Karen column: column ${columnLetter(holder)} holds Karen text, but its header "${header[holder].trim()}" ` +
            `(row ${row}) is not a name the program knows; rename it "Karen"`
          : `no Karen column: no cell of the header row (row ${row}) reads ${KAREN_NAMES}; ` +
            'write "Karen" over the column of Karen text',
    });
  }
  if (columns.word === -1) {
    problems.push({
      where: '',
      message:
        `no English column: no cell of the header row (row ${row}) reads ${ENGLISH_NAMES}; write "English" ` +
        'over the column of English words (its cells may stay empty where the English is not known)',
    });
  }
  return problems;
}

/** The rows of a table under its header; `separator` is the delimited file's, null for a sheet. */
function parseTable(rows: readonly TableRow[], separator: string | null, problems: FileProblem[]): ParsedFile {
  const at = findHeader(rows);
  const headerCells = rows[at]?.cells ?? [];
  const columns = columnsOf(headerCells);
  const label = (column: Column) =>
    `"${(headerCells[columns[column]] ?? '').trim()}" (column ${columnLetter(columns[column])})`;
  const header = { row: rows[at]?.row ?? 1, width: widthOf(headerCells), separator };
  if (columns.meaning === -1 || columns.word === -1) {
    return {
      rows: [],
      problems: [...missingColumns(rows, at, columns), ...problems],
      labels: { word: '', meaning: '' },
      header,
    };
  }
  const found: RawRow[] = [];
  for (const { row, cells } of rows.slice(at + 1)) {
    const width = widthOf(cells);
    if (width === 0) continue;
    const cell = (column: Column) => (columns[column] === -1 ? '' : (cells[columns[column]] ?? ''));
    found.push({
      where: `row ${row}`,
      word: cell('word'),
      meaning: cell('meaning'),
      category: cell('category'),
      width,
    });
  }
  return { rows: found, problems, labels: { word: label('word'), meaning: label('meaning') }, header };
}

function parseDelimited(text: string, separator: string): ParsedFile {
  const parsed = Papa.parse<string[]>(text, { delimiter: separator, skipEmptyLines: false });
  const problems: FileProblem[] = [];
  for (const error of parsed.errors) {
    if (error.code !== 'MissingQuotes' && error.code !== 'InvalidQuotes') continue;
    problems.push({
      where: error.row === undefined ? '' : `row ${error.row + 1}`,
      message:
        error.code === 'MissingQuotes'
          ? 'a quoted field is never closed (a " is missing)'
          : 'a quoted field goes on after its closing " (write a " inside quotes as "")',
    });
  }
  return parseTable(numbered(parsed.data), separator, problems);
}

/**
 * The list in a workbook: the first sheet whose top rows hold its header, or, when none does,
 * the first sheet with anything in it. Null when every sheet is empty.
 */
export function parseWordListSheets(sheets: readonly Sheet[]): ParsedFile | null {
  const lists = sheets.filter((sheet) => holdsList(sheet.rows));
  const chosen = lists[0] ?? sheets.find((sheet) => sheet.rows.length > 0);
  if (!chosen) return null;
  return {
    ...parseTable(chosen.rows, null, []),
    sheet: { name: chosen.name, lists: lists.map((sheet) => sheet.name), cut: chosen.cut },
  };
}

/** The rows of a word list file's text; `name` (the file's name) tells JSON and TSV by the extension. */
export function parseWordListText(name: string, text: string): ParsedFile {
  if (text.trim() === '') return fail('the file is empty');
  if (looksJson(name, text)) return parseJson(text);
  return parseDelimited(text, /\.tsv$/i.test(name) ? '\t' : separatorOf(text));
}
