// What kind of file a zip archive is, and the parts of the two kinds of package office files
// are: Office Open XML (.xlsx, .docx; parts found through relationships) and OpenDocument
// (.ods, .odt; a "mimetype" entry and a manifest).
import { FileFault } from './fileFault';
import type { FileFamily } from './fileKind';
import { childElements, namespacedAttribute, parseXml } from './xml';
import type { ZipArchive } from './zipArchive';

export type PackedFormat = 'xlsx' | 'ods' | 'docx' | 'odt';

export type PackedKind =
  | { readonly format: PackedFormat; readonly what: string; readonly main: string }
  /** A zip archive of another kind, named for what it is. */
  | { readonly format: null; readonly what: string; readonly family: FileFamily };

/** The XML of a part, parsed; the part must be there. */
export const readPart = (archive: ZipArchive, name: string) => parseXml(archive.read(name), name);

/** `target` as a part name, seen from the part `from` ("xl/workbook.xml" + "worksheets/s.xml"). */
export function resolvePart(from: string, target: string): string {
  let path = target;
  try {
    path = decodeURIComponent(target);
  } catch {
    // Taken as written.
  }
  const parts = path.startsWith('/') ? [] : from.split('/').slice(0, -1);
  for (const segment of path.split('/')) {
    if (segment === '..') parts.pop();
    else if (segment !== '.' && segment !== '') parts.push(segment);
  }
  return parts.join('/');
}

export interface Relationship {
  readonly id: string;
  /** The last word of its type: "officeDocument", "worksheet", "sharedStrings", "styles". */
  readonly type: string;
  readonly part: string;
}

/** The relationships of the part `from` ("" for the package), with their targets resolved. */
export function relationships(archive: ZipArchive, from: string): Relationship[] {
  const slash = from.lastIndexOf('/');
  const name = `${from.slice(0, slash + 1)}_rels/${from.slice(slash + 1)}.rels`;
  if (!archive.has(name)) return [];
  const found: Relationship[] = [];
  for (const element of childElements(readPart(archive, name).documentElement)) {
    if (element.localName !== 'Relationship' || element.getAttribute('TargetMode') === 'External') continue;
    const type = element.getAttribute('Type') ?? '';
    found.push({
      id: element.getAttribute('Id') ?? '',
      type: type.slice(type.lastIndexOf('/') + 1),
      part: resolvePart(from, element.getAttribute('Target') ?? ''),
    });
  }
  return found;
}

type Known = { readonly format: PackedFormat; readonly what: string } | Exclude<PackedKind, { main: string }>;

const OPEN_DOCUMENT: Readonly<Record<string, Known>> = {
  'application/vnd.oasis.opendocument.spreadsheet': { format: 'ods', what: 'an OpenDocument spreadsheet' },
  'application/vnd.oasis.opendocument.spreadsheet-template': { format: 'ods', what: 'an OpenDocument spreadsheet' },
  'application/vnd.oasis.opendocument.text': { format: 'odt', what: 'an OpenDocument text' },
  'application/vnd.oasis.opendocument.text-template': { format: 'odt', what: 'an OpenDocument text' },
  'application/vnd.oasis.opendocument.presentation': {
    format: null,
    what: 'an OpenDocument presentation',
    family: 'presentation',
  },
  'application/vnd.oasis.opendocument.graphics': { format: null, what: 'an OpenDocument drawing', family: 'other' },
  'application/epub+zip': { format: null, what: 'an EPUB book', family: 'document' },
};

// The content type of the main part, by the words that tell the kinds apart.
const OFFICE_OPEN_XML: readonly (Known & { readonly type: RegExp })[] = [
  { type: /sheet\.binary/, format: null, what: 'an Excel binary workbook', family: 'workbook' },
  { type: /spreadsheetml|ms-excel/, format: 'xlsx', what: 'an Excel workbook' },
  { type: /wordprocessingml|ms-word/, format: 'docx', what: 'a Word document' },
  { type: /presentationml|ms-powerpoint/, format: null, what: 'a PowerPoint presentation', family: 'presentation' },
];

/** Whether an OpenDocument package's content is encrypted: it opens with a password. */
function openDocumentLocked(archive: ZipArchive): boolean {
  if (!archive.has('META-INF/manifest.xml')) return false;
  const manifest = readPart(archive, 'META-INF/manifest.xml');
  for (const entry of manifest.getElementsByTagNameNS('*', 'file-entry')) {
    if (namespacedAttribute(entry, 'full-path') === 'content.xml') {
      return entry.getElementsByTagNameNS('*', 'encryption-data').length > 0;
    }
  }
  return false;
}

function mainPart(archive: ZipArchive): string | null {
  return relationships(archive, '').find((r) => r.type === 'officeDocument')?.part ?? null;
}

function contentType(archive: ZipArchive, part: string): string {
  const types = readPart(archive, '[Content_Types].xml').documentElement;
  for (const element of childElements(types)) {
    if (element.localName === 'Override' && resolvePart('', element.getAttribute('PartName') ?? '') === part) {
      return element.getAttribute('ContentType') ?? '';
    }
  }
  return '';
}

/** What a zip archive is: a workbook or a document the program reads, or another kind. */
export function identifyPackage(archive: ZipArchive): PackedKind {
  if (archive.has('mimetype')) {
    const type = new TextDecoder().decode(archive.read('mimetype')).trim();
    const known = OPEN_DOCUMENT[type];
    if (known?.format) {
      if (openDocumentLocked(archive)) throw new FileFault('locked', '');
      return { ...known, main: 'content.xml' };
    }
    if (known) return known;
  }
  if (archive.has('[Content_Types].xml')) {
    const main = mainPart(archive);
    if (main === null || !archive.has(main)) throw new FileFault('damaged', 'its main part is missing');
    const type = contentType(archive, main);
    const known =
      OFFICE_OPEN_XML.find((kind) => kind.type.test(type)) ??
      // Without a content type, by the folders every producer uses.
      OFFICE_OPEN_XML.find((kind) => kind.format !== null && main.startsWith(kind.format === 'xlsx' ? 'xl/' : 'word/'));
    if (known?.format) return { format: known.format, what: known.what, main };
    if (known) return { format: null, what: known.what, family: known.family };
    return { format: null, what: 'an Office file of a kind the program does not read', family: 'other' };
  }
  return { format: null, what: 'a zip archive', family: 'archive' };
}
