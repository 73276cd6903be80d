// The text of an OpenDocument paragraph as it is shown, for a cell of a spreadsheet and a
// paragraph of a text alike: spans, links and fields read through, spaces and tabs written as
// elements, and what is not part of the line left out (notes, comments, ruby annotations,
// frames and the markers of tracked changes, bookmarks and index entries).

export const ODF = {
  office: 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
  table: 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
  text: 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
} as const;

// Elements of the text namespace whose content is not part of the line.
const LEFT_OUT = new Set([
  'note',
  'ruby-text',
  'tracked-changes',
  'bookmark',
  'bookmark-start',
  'bookmark-end',
  'change',
  'change-start',
  'change-end',
  'reference-mark',
  'reference-mark-start',
  'reference-mark-end',
  'toc-mark',
  'toc-mark-start',
  'toc-mark-end',
  'alphabetical-index-mark',
  'alphabetical-index-mark-start',
  'alphabetical-index-mark-end',
  'user-index-mark',
  'soft-page-break',
]);

/** An attribute of the text namespace as a count, 1 when it is missing or not a number. */
export function countOf(element: Element, namespace: string, name: string): number {
  const n = Number(element.getAttributeNS(namespace, name) ?? 1);
  return Number.isInteger(n) && n > 0 ? n : 1;
}

function append(node: Node, out: string[], lineBreak: string) {
  for (let child = node.firstChild; child; child = child.nextSibling) {
    if (child.nodeType === 3 || child.nodeType === 4) {
      // In paragraphs, runs of white space in the file are one space; kept spaces are elements.
      out.push((child.nodeValue ?? '').replace(/[ \t\r\n]+/g, ' '));
      continue;
    }
    if (child.nodeType !== 1) continue;
    const element = child as Element;
    if (element.namespaceURI !== ODF.text) continue; // frames, comments, forms, drawings
    const name = element.localName;
    if (name === 's') out.push(' '.repeat(Math.min(countOf(element, ODF.text, 'c'), 1000)));
    else if (name === 'tab') out.push('\t');
    else if (name === 'line-break') out.push(lineBreak);
    else if (!LEFT_OUT.has(name)) append(element, out, lineBreak);
  }
}

/** The shown text of a paragraph (text:p or text:h); a line break within it reads as `lineBreak`. */
export function openDocumentText(paragraph: Element, lineBreak: string): string {
  const out: string[] = [];
  append(paragraph, out, lineBreak);
  return out.join('');
}
