// Small office files made in code, for the cases the office suite's own files do not show (an
// inline string, a hidden run, a zip bomb) and for the benchmark's large ones: the least parts
// an .xlsx, .ods, .docx or .odt needs, packed with fflate.
import { strToU8, zipSync, type Zippable } from 'fflate';

const XML = '<?xml version="1.0" encoding="UTF-8"?>';

/** A zip archive of the named texts (or bytes), deflated, or stored where `stored` says so. */
export function zipOf(entries: Record<string, string | Uint8Array>, stored: readonly string[] = []): Uint8Array {
  const files: Zippable = {};
  for (const [name, content] of Object.entries(entries)) {
    const bytes = typeof content === 'string' ? strToU8(content) : content;
    files[name] = [bytes, { level: stored.includes(name) ? 0 : 6 }];
  }
  return zipSync(files);
}

export const escapeXml = (text: string) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

const RELS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const DOCUMENT_RELS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const SHEET_MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const WORD_MAIN = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';

const relationship = (id: string, type: string, target: string) =>
  `<Relationship Id="${id}" Type="${DOCUMENT_RELS}/${type}" Target="${target}"/>`;

/** An .xlsx of sheets given as their `<sheetData>` content (and what follows it), with shared strings and styles. */
export function xlsxOf(
  sheets: readonly { name: string; data: string; after?: string }[],
  { strings = [] as readonly string[], styles = '', workbookProperties = '' } = {},
): Uint8Array {
  const entries: Record<string, string> = {
    '[Content_Types].xml':
      `${XML}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
      '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>',
    '_rels/.rels': `${XML}<Relationships xmlns="${RELS}">${relationship('rId1', 'officeDocument', 'xl/workbook.xml')}</Relationships>`,
    'xl/workbook.xml':
      `${XML}<workbook xmlns="${SHEET_MAIN}" xmlns:r="${DOCUMENT_RELS}">${workbookProperties}<sheets>` +
      sheets
        .map((sheet, i) => `<sheet name="${escapeXml(sheet.name)}" sheetId="${i + 1}" r:id="rId${i + 3}"/>`)
        .join('') +
      '</sheets></workbook>',
    'xl/_rels/workbook.xml.rels':
      `${XML}<Relationships xmlns="${RELS}">${relationship('rId1', 'sharedStrings', 'sharedStrings.xml')}` +
      relationship('rId2', 'styles', 'styles.xml') +
      sheets.map((_, i) => relationship(`rId${i + 3}`, 'worksheet', `worksheets/sheet${i + 1}.xml`)).join('') +
      '</Relationships>',
    'xl/sharedStrings.xml': `${XML}<sst xmlns="${SHEET_MAIN}">${strings.map((s) => `<si>${s.startsWith('<') ? s : `<t>${escapeXml(s)}</t>`}</si>`).join('')}</sst>`,
    'xl/styles.xml': `${XML}<styleSheet xmlns="${SHEET_MAIN}">${styles}</styleSheet>`,
  };
  sheets.forEach((sheet, i) => {
    entries[`xl/worksheets/sheet${i + 1}.xml`] =
      `${XML}<worksheet xmlns="${SHEET_MAIN}"><sheetData>${sheet.data}</sheetData>${sheet.after ?? ''}</worksheet>`;
  });
  return zipOf(entries);
}

/** An .xlsx of one sheet whose rows are inline strings: the quickest way to a sheet of given cells. */
export function xlsxOfRows(rows: readonly (readonly string[])[], name = 'Sheet1'): Uint8Array {
  const strings: string[] = [];
  const index = new Map<string, number>();
  const data = rows
    .map((cells, r) => {
      const row = cells
        .map((cell, c) => {
          if (cell === '') return '';
          let at = index.get(cell);
          if (at === undefined) {
            at = strings.push(cell) - 1;
            index.set(cell, at);
          }
          return `<c r="${String.fromCharCode(65 + c)}${r + 1}" t="s"><v>${at}</v></c>`;
        })
        .join('');
      return `<row r="${r + 1}">${row}</row>`;
    })
    .join('');
  return xlsxOf([{ name, data }], { strings });
}

const ODF_NAMESPACES =
  'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
  'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" ' +
  'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" ' +
  'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" ' +
  'xmlns:dc="http://purl.org/dc/elements/1.1/"';

function openDocumentOf(type: 'spreadsheet' | 'text', body: string, manifest = ''): Uint8Array {
  return zipOf(
    {
      mimetype: `application/vnd.oasis.opendocument.${type}`,
      'content.xml': `${XML}<office:document-content ${ODF_NAMESPACES}><office:body><office:${type}>${body}</office:${type}></office:body></office:document-content>`,
      'META-INF/manifest.xml':
        `${XML}<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">` +
        `<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.${type}"/>` +
        `${manifest}</manifest:manifest>`,
    },
    ['mimetype'],
  );
}

/** An .ods of tables given as their XML. */
export const odsOf = (tables: string) => openDocumentOf('spreadsheet', tables);

/** An .odt of a body given as its XML. */
export const odtOf = (body: string, manifest = '') => openDocumentOf('text', body, manifest);

/** An .ods of one table of plain cells. */
export function odsOfRows(rows: readonly (readonly string[])[], name = 'Sheet1'): Uint8Array {
  const cell = (text: string) =>
    text === ''
      ? '<table:table-cell/>'
      : `<table:table-cell office:value-type="string"><text:p>${escapeXml(text)}</text:p></table:table-cell>`;
  const body = rows.map((cells) => `<table:table-row>${cells.map(cell).join('')}</table:table-row>`).join('');
  return odsOf(`<table:table table:name="${escapeXml(name)}">${body}</table:table>`);
}

/** A .docx of a body given as its XML (w: is the prefix), with any other parts (a picture) stored as they are. */
export function docxOf(body: string, parts: Record<string, Uint8Array> = {}): Uint8Array {
  return zipOf(
    {
      ...parts,
      '[Content_Types].xml':
        `${XML}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
        '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
      '_rels/.rels': `${XML}<Relationships xmlns="${RELS}">${relationship('rId1', 'officeDocument', 'word/document.xml')}</Relationships>`,
      'word/document.xml':
        `${XML}<w:document xmlns:w="${WORD_MAIN}" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">` +
        `<w:body>${body}</w:body></w:document>`,
    },
    Object.keys(parts),
  );
}

/** A .docx and an .odt of plain paragraphs. */
export const docxOfParagraphs = (paragraphs: readonly string[]) =>
  docxOf(paragraphs.map((p) => `<w:p><w:r><w:t xml:space="preserve">${escapeXml(p)}</w:t></w:r></w:p>`).join(''));
export const odtOfParagraphs = (paragraphs: readonly string[]) =>
  odtOf(paragraphs.map((p) => `<text:p>${escapeXml(p)}</text:p>`).join(''));
