// Reading a teacher's word list file into rows: the program's own JSON format (any layout), or
// a spreadsheet export as CSV or TSV with a header row. Nothing is checked here beyond the
// shape of the file; the content rules come after, the same for every format.
import Papa from 'papaparse';

/** One row or record as the file gives it, before any cleaning. */
export interface RawRow {
  /** "row 5" (a spreadsheet's own numbering, the header being row 1) or "record 3" (counting from 1). */
  readonly where: string;
  readonly word: string;
  readonly meaning: string;
  readonly category: string;
}

export interface FileProblem {
  /** The row or record, or "" for the file as a whole. */
  readonly where: string;
  readonly message: string;
}

export interface ParsedFile {
  readonly rows: RawRow[];
  readonly problems: FileProblem[];
}

/** Header names of each column, compared without case and surrounding space. */
export const COLUMN_NAMES = {
  word: ['english', 'word', 'english word', 'gloss'],
  meaning: ['karen', 'meaning', 'karen word', 'east pwo karen', 'pwo karen'],
  category: ['category', 'subject'],
} as const;

type Format = 'json' | 'csv' | 'tsv';

function formatOf(name: string, text: string): Format {
  const extension = /\.([^./\\]+)$/.exec(name.toLowerCase())?.[1];
  if (extension === 'json' || extension === 'csv' || extension === 'tsv') return extension;
  return text.trimStart().startsWith('[') ? 'json' : 'csv';
}

const fail = (message: string): ParsedFile => ({ rows: [], problems: [{ where: '', message }] });

function parseJson(text: string): ParsedFile {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (error) {
    return fail(`not valid JSON (${(error as Error).message})`);
  }
  if (!Array.isArray(value)) return fail('not a word list: the JSON text is not an array of records');
  const rows: RawRow[] = [];
  const problems: FileProblem[] = [];
  value.forEach((item: unknown, index) => {
    const where = `record ${index + 1}`;
    if (item === null || typeof item !== 'object' || Array.isArray(item)) {
      problems.push({ where, message: 'not a record (an object with "word" and "meaning")' });
      return;
    }
    const record = item as Record<string, unknown>;
    const text = (member: 'word' | 'meaning' | 'category', required: boolean): string | null => {
      const value = record[member];
      if (typeof value === 'string') return value;
      if (value === undefined && !required) return '';
      problems.push({
        where,
        message:
          value === undefined
            ? `no "${member}"${member === 'word' ? ' (use "" where the English is not known)' : ''}`
            : `"${member}" is not text`,
      });
      return null;
    };
    const word = text('word', true);
    const meaning = text('meaning', true);
    const category = text('category', false);
    if (word !== null && meaning !== null && category !== null) rows.push({ where, word, meaning, category });
  });
  return { rows, problems };
}

/** The delimiter the header row uses: the most frequent of comma, semicolon and tab. */
function delimiterOf(text: string): string {
  const end = text.indexOf('\n');
  const header = end === -1 ? text : text.slice(0, end);
  const count = (c: string) => header.split(c).length - 1;
  return [',', ';', '\t'].reduce((best, c) => (count(c) > count(best) ? c : best));
}

function columnOf(header: readonly string[], names: readonly string[]): number {
  return header.findIndex((cell) => names.includes(cell.trim().toLowerCase()));
}

function parseDelimited(text: string, delimiter: string): ParsedFile {
  const parsed = Papa.parse<string[]>(text, { delimiter, skipEmptyLines: false });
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
  const [header = [], ...lines] = parsed.data;
  const column = {
    word: columnOf(header, COLUMN_NAMES.word),
    meaning: columnOf(header, COLUMN_NAMES.meaning),
    category: columnOf(header, COLUMN_NAMES.category),
  };
  const names = (list: readonly string[]) => list.map((n) => `"${n}"`).join(', ');
  if (column.meaning === -1) {
    problems.push({
      where: 'row 1',
      message: `missing column: no Karen column (named one of ${names(COLUMN_NAMES.meaning)})`,
    });
  }
  if (column.word === -1) {
    problems.push({
      where: 'row 1',
      message: `missing column: no English column (named one of ${names(COLUMN_NAMES.word)})`,
    });
  }
  if (column.meaning === -1 || column.word === -1) return { rows: [], problems };
  const rows: RawRow[] = [];
  lines.forEach((cells, index) => {
    if (cells.every((cell) => cell.trim() === '')) return;
    const cell = (at: number) => (at === -1 ? '' : (cells[at] ?? ''));
    rows.push({
      where: `row ${index + 2}`,
      word: cell(column.word),
      meaning: cell(column.meaning),
      category: cell(column.category),
    });
  });
  return { rows, problems };
}

/** The rows of a word list file's text; `name` (the file's name) decides the format by its extension. */
export function parseWordListText(name: string, text: string): ParsedFile {
  if (text.trim() === '') return fail('the file is empty');
  const format = formatOf(name, text);
  if (format === 'json') return parseJson(text);
  return parseDelimited(text, format === 'tsv' ? '\t' : delimiterOf(text));
}
