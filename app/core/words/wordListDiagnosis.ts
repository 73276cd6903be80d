// Causes that lie in the whole file rather than in single rows: Karen text lost or garbled
// when the file was saved, columns that look swapped, rows split by a separator inside a cell.
// Each is one line that says what to do, and it stands for the row problems it explains, which
// would otherwise fill the message with dozens of lines about single Latin letters.
import type { ParsedFile, RawRow } from './wordListParse';

export interface Diagnosis {
  /** One line each, most fundamental first. */
  readonly causes: string[];
  /** Rows whose Karen text a cause explains: its rule problems are not listed again. */
  readonly karenExplained: ReadonlySet<string>;
  /** Rows a cause explains whole (their cells were split apart). */
  readonly rowExplained: ReadonlySet<string>;
}

const MYANMAR = /[\u1000-\u109F]/;
const LATIN = /[A-Za-z]/;
// Myanmar letters in UTF-8 start with the bytes E1 80, E1 81 or E1 82; a program that reads
// them as Windows-1252 or Latin-1 shows "á€", "á" or "á‚".
const GARBLED = /\u00E1[\u20AC\u201A\u0080-\u0082]/;

const SAVE_AS_UTF8 =
  'save the sheet again as UTF-8 (LibreOffice: Save As, "Text CSV", "Edit filter settings", ' +
  'Character set "Unicode (UTF-8)"; Excel: "CSV UTF-8 (Comma delimited)") and import that file';

const SEPARATOR_NAMES: Readonly<Record<string, string>> = { ',': 'comma', ';': 'semicolon', '\t': 'tab' };

const count = (n: number, one: string, many = `${one}s`) => `${n.toLocaleString('en-US')} ${n === 1 ? one : many}`;

/** "row 5", "rows 5 and 9", "rows 3, 5, 7, 9, 11 and 4 more". */
export function nameRows(wheres: readonly string[], shown = 5): string {
  const numbers = wheres.map((where) => where.replace(/^\D+/, ''));
  const noun = wheres[0].split(' ')[0];
  if (numbers.length === 1) return `${noun} ${numbers[0]}`;
  const listed = numbers.length > shown ? numbers.slice(0, shown) : numbers.slice(0, -1);
  const last = numbers.length > shown ? `${(numbers.length - shown).toLocaleString('en-US')} more` : numbers.at(-1)!;
  return `${noun}s ${listed.join(', ')} and ${last}`;
}

function lostText(rows: readonly RawRow[]): { cause: string; rows: string[] } | null {
  let questionMarks = false;
  let replacements = false;
  const lost: string[] = [];
  for (const row of rows) {
    const replaced = row.meaning.includes('\uFFFD');
    const asked = row.meaning.includes('?') && !MYANMAR.test(row.meaning);
    if (!replaced && !asked) continue;
    replacements ||= replaced;
    questionMarks ||= asked;
    lost.push(row.where);
  }
  if (lost.length === 0) return null;
  const marks = [questionMarks && 'question marks ("?")', replacements && 'U+FFFD REPLACEMENT CHARACTER']
    .filter(Boolean)
    .join(' and ');
  return {
    cause:
      `the Karen text was lost: ${count(lost.length, 'Karen cell')} (${nameRows(lost)}) ` +
      `${lost.length === 1 ? 'holds' : 'hold'} ${marks} where the Karen letters were, because the file was ` +
      `saved or read with a character set that has no Karen letters; ${SAVE_AS_UTF8}`,
    rows: lost,
  };
}

function garbledText(rows: readonly RawRow[]): { cause: string; rows: string[] } | null {
  const garbled = rows.filter((row) => GARBLED.test(row.meaning)).map((row) => row.where);
  if (garbled.length === 0) return null;
  return {
    cause:
      `the Karen text was garbled: ${count(garbled.length, 'Karen cell')} (${nameRows(garbled)}) ` +
      `${garbled.length === 1 ? 'shows' : 'show'} letters like "á€" where the Karen was, because the UTF-8 file was ` +
      'opened as another character set and saved so; open the original file again as UTF-8 (Excel: Data, ' +
      'From Text/CSV, File Origin "65001: Unicode (UTF-8)"; LibreOffice: Character set "Unicode (UTF-8)") ' +
      'and save it as CSV UTF-8',
    rows: garbled,
  };
}

function swappedColumns(parsed: ParsedFile): string | null {
  const { rows, labels } = parsed;
  const swapped = rows.filter(
    (row) => MYANMAR.test(row.word) && !MYANMAR.test(row.meaning) && LATIN.test(row.meaning),
  ).length;
  if (swapped === 0 || swapped * 2 <= rows.length) return null;
  return parsed.header === null
    ? `the members look swapped: the Karen text is in ${labels.word} and the English in ${labels.meaning}; ` +
        'put the English in "word" and the Karen in "meaning"'
    : `the columns look swapped: the Karen text is under ${labels.word} and the English under ${labels.meaning}; ` +
        'swap the two header names (the English column is named "English" or "word", the Karen column ' +
        '"Karen" or "meaning") and import again';
}

function splitRows(parsed: ParsedFile): { cause: string; rows: string[] } | null {
  const { header } = parsed;
  if (header?.separator == null) return null;
  const wide = parsed.rows.filter((row) => row.width > header.width).map((row) => row.where);
  if (wide.length === 0) return null;
  const name = SEPARATOR_NAMES[header.separator] ?? 'separator';
  const example = header.separator === '\t' ? '' : ` ("tapioca${header.separator} cassava")`;
  return {
    cause:
      `${nameRows(wide)} ${wide.length === 1 ? 'has' : 'have'} more cells than the header row's ` +
      `${header.width}: a ${name} inside a cell splits it; put such a cell in double quotes${example}, ` +
      'or save the sheet again from the spreadsheet, which does that itself',
    rows: wide,
  };
}

/** The whole-file causes of a parsed list, and the rows each explains. */
export function diagnose(parsed: ParsedFile): Diagnosis {
  const causes: string[] = [];
  const karenExplained = new Set<string>();
  const rowExplained = new Set<string>();
  for (const found of [lostText(parsed.rows), garbledText(parsed.rows)]) {
    if (found === null) continue;
    causes.push(found.cause);
    for (const where of found.rows) karenExplained.add(where);
  }
  const swapped = swappedColumns(parsed);
  if (swapped !== null) {
    causes.push(swapped);
    for (const row of parsed.rows) karenExplained.add(row.where);
  }
  const split = splitRows(parsed);
  if (split !== null) {
    causes.push(split.cause);
    for (const where of split.rows) rowExplained.add(where);
  }
  // A Karen column without a single Karen letter is the wrong column, not a list of bad words.
  const rest = parsed.rows.filter((row) => !rowExplained.has(row.where));
  if (
    causes.length === 0 &&
    parsed.problems.length === 0 &&
    rest.length > 0 &&
    !rest.some((row) => MYANMAR.test(row.meaning))
  ) {
    causes.push(
      `no Karen text: the Karen ${parsed.header === null ? 'member' : 'column'}, ${parsed.labels.meaning}, ` +
        'holds no Myanmar letters; put the Karen words there, in Unicode',
    );
    for (const row of rest) karenExplained.add(row.where);
  }
  return { causes, karenExplained, rowExplained };
}
