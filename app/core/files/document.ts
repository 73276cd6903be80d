// The body of a text document (.docx or .odt) as its paragraphs, in order, as the document
// shows them with its changes accepted: headings and list items are paragraphs, a table gives
// one paragraph a row (its cells apart by a tab), and what is not the body's text is left out:
// footnotes and endnotes, comments, tracked deletions, hidden text, tables of contents, text in
// frames and drawings, headers and footers. A line break within a paragraph reads as a space.
import { readPart } from './officePackage';
import { ODF, openDocumentText } from './openDocumentText';
import { childElements, firstChild, namespacedAttribute } from './xml';
import type { ZipArchive } from './zipArchive';

const WORD = new Set([
  'http://schemas.openxmlformats.org/wordprocessingml/2006/main',
  'http://purl.oclc.org/ooxml/wordprocessingml/main',
]);
const isWord = (element: Element) => WORD.has(element.namespaceURI ?? '');

/** Paragraphs as they come; one whose mark was deleted runs on into the next. */
class Paragraphs {
  readonly list: string[] = [];
  private carried: string | null = null;
  add(text: string, runsOn = false) {
    const joined = (this.carried ?? '') + text;
    if (runsOn) this.carried = joined;
    else {
      this.list.push(joined);
      this.carried = null;
    }
  }
  done(): string[] {
    if (this.carried !== null) this.list.push(this.carried);
    this.carried = null;
    return this.list;
  }
}

const OFF = new Set(['0', 'false', 'off']);
/** An on-off property that is there and not turned off (`<w:vanish/>`, `<w:del …/>`). */
const setIn = (properties: Element | null, name: string) => {
  const property = firstChild(properties, name);
  return property !== null && !OFF.has(namespacedAttribute(property, 'val') ?? '');
};

function runContent(run: Element, out: string[]) {
  if (setIn(firstChild(run, 'rPr'), 'vanish')) return;
  for (const child of childElements(run)) {
    if (!isWord(child)) continue;
    const name = child.localName;
    if (name === 't') out.push(child.textContent ?? '');
    else if (name === 'tab' || name === 'ptab') out.push('\t');
    else if (name === 'br' || name === 'cr') out.push(' ');
    else if (name === 'noBreakHyphen') out.push('-');
    // Deleted text, field codes, note and comment marks, drawings: nothing shown in the line.
  }
}

// Containers of runs whose content is shown; w:del and w:moveFrom hold what was taken out.
const RUN_CONTAINERS = new Set(['hyperlink', 'smartTag', 'customXml', 'ins', 'moveTo', 'fldSimple', 'dir', 'bdo']);

function runsText(container: Element | null, out: string[]) {
  for (const child of container ? childElements(container) : []) {
    if (!isWord(child)) continue; // drawings, equations, alternative content
    const name = child.localName;
    if (name === 'r') runContent(child, out);
    else if (RUN_CONTAINERS.has(name)) runsText(child, out);
    else if (name === 'sdt') runsText(firstChild(child, 'sdtContent'), out);
  }
}

function isTableOfContents(sdt: Element): boolean {
  const gallery = firstChild(firstChild(firstChild(sdt, 'sdtPr'), 'docPartObj'), 'docPartGallery');
  return gallery !== null && /^Table of Contents$/i.test(namespacedAttribute(gallery, 'val') ?? '');
}

function wordRows(table: Element, paragraphs: Paragraphs) {
  for (const row of childElements(table)) {
    if (!isWord(row)) continue;
    if (row.localName === 'sdt') wordRows(firstChild(row, 'sdtContent') ?? row, paragraphs);
    if (row.localName === 'customXml') wordRows(row, paragraphs);
    if (row.localName !== 'tr' || setIn(firstChild(row, 'trPr'), 'del')) continue;
    const cells: string[] = [];
    for (const cell of childElements(row)) {
      if (!isWord(cell) || cell.localName !== 'tc') continue;
      const inside = new Paragraphs();
      wordBlocks(cell, inside);
      cells.push(inside.done().join(' '));
    }
    paragraphs.add(cells.join('\t'));
  }
}

function wordBlocks(container: Element | null, paragraphs: Paragraphs) {
  for (const child of container ? childElements(container) : []) {
    if (!isWord(child)) continue;
    const name = child.localName;
    if (name === 'p') {
      const out: string[] = [];
      runsText(child, out);
      // A deleted paragraph mark joins the paragraph to the next one.
      paragraphs.add(out.join(''), setIn(firstChild(firstChild(child, 'pPr'), 'rPr'), 'del'));
    } else if (name === 'tbl') wordRows(child, paragraphs);
    else if (name === 'sdt' && !isTableOfContents(child)) wordBlocks(firstChild(child, 'sdtContent'), paragraphs);
    else if (name === 'customXml' || name === 'ins' || name === 'moveTo') wordBlocks(child, paragraphs);
  }
}

function readDocx(archive: ZipArchive, main: string): string[] {
  const body = firstChild(readPart(archive, main).documentElement, 'body');
  const paragraphs = new Paragraphs();
  wordBlocks(body, paragraphs);
  return paragraphs.done();
}

// Blocks of an OpenDocument text whose paragraphs are read; indexes (a table of contents) repeat
// the headings and are left out, and so are the tracked changes, which hold the deleted text.
const ODF_CONTAINERS = new Set(['list', 'list-item', 'list-header', 'section', 'numbered-paragraph']);

function openDocumentRows(container: Element, paragraphs: string[]) {
  for (const row of childElements(container)) {
    if (row.namespaceURI !== ODF.table) continue;
    const name = row.localName;
    if (name === 'table-header-rows' || name === 'table-rows' || name === 'table-row-group') {
      openDocumentRows(row, paragraphs);
    } else if (name === 'table-row') {
      const cells: string[] = [];
      for (const cell of childElements(row)) {
        if (cell.namespaceURI !== ODF.table || cell.localName !== 'table-cell') continue;
        const inside: string[] = [];
        openDocumentBlocks(cell, inside);
        cells.push(inside.join(' '));
      }
      paragraphs.push(cells.join('\t'));
    }
  }
}

function openDocumentBlocks(container: Element | null, paragraphs: string[]) {
  for (const child of container ? childElements(container) : []) {
    const name = child.localName;
    if (child.namespaceURI === ODF.text) {
      if (name === 'p' || name === 'h') paragraphs.push(openDocumentText(child, ' '));
      else if (ODF_CONTAINERS.has(name)) openDocumentBlocks(child, paragraphs);
    } else if (child.namespaceURI === ODF.table && name === 'table') {
      openDocumentRows(child, paragraphs);
    }
  }
}

function readOdt(archive: ZipArchive, main: string): string[] {
  const text = firstChild(firstChild(readPart(archive, main).documentElement, 'body'), 'text');
  const paragraphs: string[] = [];
  openDocumentBlocks(text, paragraphs);
  return paragraphs;
}

/** The paragraphs of a document's body, in order. */
export function readDocument(archive: ZipArchive, format: 'docx' | 'odt', main: string): string[] {
  return format === 'docx' ? readDocx(archive, main) : readOdt(archive, main);
}
