// The sheets of a workbook (.xlsx or .ods) as rows of cells shown as the spreadsheet shows them:
// shared and inline strings, rich text runs joined, numbers as their format displays them, dates
// and truth values as text; empty cells and the cells a merged cell covers read as empty.
// Rows keep the numbers the spreadsheet gives them; rows with nothing in them are left out.
import { FileFault } from './fileFault';
import { BUILT_IN_FORMATS, formatNumber } from './numberFormat';
import { readPart, relationships } from './officePackage';
import { ODF, countOf, openDocumentText } from './openDocumentText';
import { childElements, firstChild, namespacedAttribute } from './xml';
import type { ZipArchive } from './zipArchive';

export interface SheetRow {
  /** As the spreadsheet numbers it, from 1. */
  readonly row: number;
  readonly cells: readonly string[];
}

export interface Sheet {
  readonly name: string;
  readonly rows: readonly SheetRow[];
  /** Whether rows were left unread past `maxRows`. */
  readonly cut: boolean;
}

export interface SheetLimits {
  /** Rows with something in them read from one sheet at most. */
  readonly maxRows: number;
}

/** Columns read in each row: a word list needs a few, and a cell far to the right cannot widen every row. */
export const SHEET_COLUMNS = 256;

/** Collects a sheet's rows in order, dropping empty ones and stopping at the limit. */
class SheetBuilder {
  readonly rows: SheetRow[] = [];
  cut = false;
  constructor(
    readonly name: string,
    private readonly limits: SheetLimits,
  ) {}
  get full() {
    return this.cut || this.rows.length >= this.limits.maxRows;
  }
  /** Adds a row unless it is empty; false once the sheet is full. */
  add(row: number, cells: string[]): boolean {
    let width = cells.length;
    while (width > 0 && cells[width - 1] === '') width--;
    if (width === 0) return true;
    if (this.rows.length >= this.limits.maxRows) {
      this.cut = true;
      return false;
    }
    cells.length = width;
    this.rows.push({ row, cells });
    return true;
  }
  sheet(): Sheet {
    return { name: this.name, rows: this.rows, cut: this.cut };
  }
}

// Office Open XML escapes characters XML cannot hold as _xHHHH_.
const ESCAPED = /_x([0-9A-Fa-f]{4})_/g;
const unescapeOoxml = (text: string) =>
  text.includes('_x') ? text.replace(ESCAPED, (_, hex: string) => String.fromCharCode(parseInt(hex, 16))) : text;

/** The text of a shared or inline string: its own text, or its runs joined; phonetic guides left out. */
function stringItem(item: Element): string {
  let text = '';
  for (const child of childElements(item)) {
    if (child.localName === 't') text += child.textContent ?? '';
    else if (child.localName === 'r') text += firstChild(child, 't')?.textContent ?? '';
  }
  return unescapeOoxml(text);
}

/** The column of a reference ("C7" is 2), or -1. */
function columnOf(reference: string): number {
  let column = 0;
  let i = 0;
  for (; i < reference.length; i++) {
    const code = reference.charCodeAt(i) & ~32; // upper case
    if (code < 65 || code > 90) break;
    column = column * 26 + (code - 64);
  }
  return i === 0 ? -1 : column - 1;
}

function rowOf(reference: string): number {
  return Number(/\d+$/.exec(reference)?.[0] ?? NaN);
}

interface Styles {
  /** The format code of each cell style, by its index. */
  readonly formats: readonly string[];
}

function readStyles(archive: ZipArchive, part: string | undefined): Styles {
  if (!part || !archive.has(part)) return { formats: [] };
  const sheet = readPart(archive, part).documentElement;
  const custom = new Map<number, string>();
  for (const format of childElements(firstChild(sheet, 'numFmts') ?? sheet)) {
    if (format.localName === 'numFmt') {
      custom.set(Number(format.getAttribute('numFmtId')), format.getAttribute('formatCode') ?? '');
    }
  }
  const formats: string[] = [];
  for (const xf of childElements(firstChild(sheet, 'cellXfs') ?? sheet)) {
    if (xf.localName !== 'xf') continue;
    const id = Number(xf.getAttribute('numFmtId') ?? 0);
    formats.push(custom.get(id) ?? BUILT_IN_FORMATS[id] ?? 'General');
  }
  return { formats };
}

interface Merge {
  readonly top: number;
  readonly left: number;
  readonly bottom: number;
  readonly right: number;
}

function merges(worksheet: Element): Merge[] {
  const found: Merge[] = [];
  for (const merge of childElements(firstChild(worksheet, 'mergeCells') ?? worksheet)) {
    if (merge.localName !== 'mergeCell') continue;
    const [from, to = from] = (merge.getAttribute('ref') ?? '').split(':');
    const box = { top: rowOf(from), left: columnOf(from), bottom: rowOf(to), right: columnOf(to) };
    if (Object.values(box).every((n) => Number.isFinite(n) && n >= 0)) found.push(box);
  }
  return found;
}

interface WorkbookContext {
  readonly strings: readonly string[];
  readonly styles: Styles;
  readonly date1904: boolean;
}

function cellText(cell: Element, context: WorkbookContext): string {
  const type = cell.getAttribute('t') ?? 'n';
  if (type === 'inlineStr') {
    const inline = firstChild(cell, 'is');
    return inline ? stringItem(inline) : '';
  }
  const value = firstChild(cell, 'v')?.textContent ?? '';
  if (type === 's') return context.strings[Number(value)] ?? '';
  if (type === 'str' || type === 'e') return unescapeOoxml(value);
  if (type === 'b') return value === '1' || value === 'true' ? 'TRUE' : 'FALSE';
  if (value === '') return '';
  if (type === 'd') return value;
  const number = Number(value);
  if (!Number.isFinite(number)) return value;
  const format = context.styles.formats[Number(cell.getAttribute('s') ?? 0)] ?? 'General';
  return formatNumber(number, format, context.date1904);
}

function readWorksheet(archive: ZipArchive, part: string, builder: SheetBuilder, context: WorkbookContext) {
  const worksheet = readPart(archive, part).documentElement;
  const data = firstChild(worksheet, 'sheetData');
  const covered = merges(worksheet);
  let rowNumber = 0;
  for (const row of data ? childElements(data) : []) {
    if (row.localName !== 'row') continue;
    const given = Number(row.getAttribute('r'));
    rowNumber = Number.isInteger(given) && given > rowNumber ? given : rowNumber + 1;
    const cells: string[] = [];
    let column = -1;
    for (const cell of childElements(row)) {
      if (cell.localName !== 'c') continue;
      const at = columnOf(cell.getAttribute('r') ?? '');
      column = at > column ? at : column + 1;
      if (column >= SHEET_COLUMNS) break;
      const text = cellText(cell, context);
      if (text === '') continue;
      while (cells.length < column) cells.push('');
      cells[column] = text;
    }
    for (const box of covered) {
      if (rowNumber < box.top || rowNumber > box.bottom) continue;
      for (let c = box.left; c <= box.right && c < cells.length; c++) {
        if (rowNumber !== box.top || c !== box.left) cells[c] = '';
      }
    }
    if (!builder.add(rowNumber, cells)) break;
  }
}

function readXlsx(archive: ZipArchive, main: string, limits: SheetLimits): Sheet[] {
  const workbook = readPart(archive, main).documentElement;
  const links = relationships(archive, main);
  const strings: string[] = [];
  const sharedStrings = links.find((r) => r.type === 'sharedStrings')?.part;
  if (sharedStrings && archive.has(sharedStrings)) {
    for (const item of childElements(readPart(archive, sharedStrings).documentElement)) {
      if (item.localName === 'si') strings.push(stringItem(item));
    }
  }
  const properties = firstChild(workbook, 'workbookPr');
  const date1904 = ['1', 'true'].includes(properties?.getAttribute('date1904') ?? '');
  const context = { strings, styles: readStyles(archive, links.find((r) => r.type === 'styles')?.part), date1904 };
  const sheets: Sheet[] = [];
  for (const entry of childElements(firstChild(workbook, 'sheets') ?? workbook)) {
    if (entry.localName !== 'sheet') continue;
    const link = links.find((r) => r.id === namespacedAttribute(entry, 'id'));
    // Chart sheets and dialog sheets hold no cells.
    if (!link || link.type !== 'worksheet') continue;
    if (!archive.has(link.part)) throw new FileFault('damaged', `its sheet "${entry.getAttribute('name')}" is missing`);
    const builder = new SheetBuilder(entry.getAttribute('name') ?? '', limits);
    readWorksheet(archive, link.part, builder, context);
    sheets.push(builder.sheet());
  }
  return sheets;
}

/** The shown text of an OpenDocument cell: its paragraphs, one a line; else its value as written. */
function openDocumentCell(cell: Element): string {
  const lines: string[] = [];
  for (const child of childElements(cell)) {
    if (child.namespaceURI === ODF.text && child.localName === 'p') lines.push(openDocumentText(child, '\n'));
  }
  if (lines.length > 0) return lines.join('\n');
  for (const name of ['string-value', 'value', 'date-value', 'time-value', 'boolean-value']) {
    const value = cell.getAttributeNS(ODF.office, name);
    if (value !== null) return value;
  }
  return '';
}

/** The rows of an OpenDocument table, through header rows and row groups; repeated rows and cells stay compact. */
function readTableRows(container: Element, builder: SheetBuilder, next: { row: number }) {
  for (const child of childElements(container)) {
    if (builder.full) return;
    if (child.namespaceURI !== ODF.table) continue;
    const name = child.localName;
    if (name === 'table-header-rows' || name === 'table-rows' || name === 'table-row-group') {
      readTableRows(child, builder, next);
      continue;
    }
    if (name !== 'table-row') continue;
    const repeated = countOf(child, ODF.table, 'number-rows-repeated');
    const cells: string[] = [];
    for (const cell of childElements(child)) {
      if (cell.namespaceURI !== ODF.table || cells.length >= SHEET_COLUMNS) continue;
      const times = Math.min(countOf(cell, ODF.table, 'number-columns-repeated'), SHEET_COLUMNS - cells.length);
      // A covered cell lies under a merged one: empty, whatever it was before the merge.
      const text = cell.localName === 'table-cell' ? openDocumentCell(cell) : '';
      for (let i = 0; i < times; i++) cells.push(text);
    }
    // A row repeated a million times below the list is one element of the file: an empty one only
    // moves the row number on, and a full one stops at the sheet's limit.
    if (cells.some((cell) => cell !== '')) {
      for (let i = 0; i < repeated; i++) {
        if (!builder.add(next.row + i, [...cells])) return;
      }
    }
    next.row += repeated;
  }
}

function readOds(archive: ZipArchive, main: string, limits: SheetLimits): Sheet[] {
  const content = readPart(archive, main).documentElement;
  const spreadsheet = firstChild(firstChild(content, 'body'), 'spreadsheet');
  if (!spreadsheet) throw new FileFault('damaged', 'it holds no spreadsheet');
  const sheets: Sheet[] = [];
  for (const table of childElements(spreadsheet)) {
    if (table.namespaceURI !== ODF.table || table.localName !== 'table') continue;
    const builder = new SheetBuilder(table.getAttributeNS(ODF.table, 'name') ?? '', limits);
    readTableRows(table, builder, { row: 1 });
    sheets.push(builder.sheet());
  }
  return sheets;
}

/** The sheets of a workbook, in the order its tabs show them. */
export function readWorkbook(archive: ZipArchive, format: 'xlsx' | 'ods', main: string, limits: SheetLimits): Sheet[] {
  return format === 'xlsx' ? readXlsx(archive, main, limits) : readOds(archive, main, limits);
}
