// The XML parts of a workbook or a document, parsed by the engine's own DOMParser. Office
// formats never declare a document type, so a part that does is refused before it is parsed:
// no entity is ever expanded, from inside the file or outside it.
import { FileFault } from './fileFault';

/** A part's bytes as text: UTF-8, or UTF-16 where a byte-order mark says so. */
function partText(bytes: Uint8Array): string {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes.subarray(2));
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes.subarray(2));
  return new TextDecoder('utf-8').decode(bytes);
}

const DOCTYPE = /<!DOCTYPE|<!ENTITY/i;

/**
 * Elements nest no deeper than this in a part: a workbook's or a document's nest a few dozen
 * deep, tables in tables included. Deeper nesting is refused before it is parsed, since a few
 * kilobytes packed could make the parser and the readers walk tens of thousands of levels.
 */
export const XML_MAX_DEPTH = 1000;

/** Whether the elements of `text` nest deeper than XML_MAX_DEPTH; comments, CDATA and instructions skipped. */
function nestsTooDeep(text: string): boolean {
  let depth = 0;
  for (let at = text.indexOf('<'); at !== -1; at = text.indexOf('<', at + 1)) {
    const next = text[at + 1];
    if (next === '/') depth--;
    else if (next === '?') at = text.indexOf('?>', at);
    else if (text.startsWith('<!--', at)) at = text.indexOf('-->', at);
    else if (text.startsWith('<![CDATA[', at)) at = text.indexOf(']]>', at);
    else if (next !== '!') {
      const end = text.indexOf('>', at);
      if (end === -1) return false;
      if (text[end - 1] !== '/' && ++depth > XML_MAX_DEPTH) return true;
      at = end;
    }
    if (at === -1) return false;
  }
  return false;
}

/** The part named `part` as a document; throws a FileFault when it declares a type or is not well-formed. */
export function parseXml(bytes: Uint8Array, part: string): Document {
  const text = partText(bytes);
  if (DOCTYPE.test(text)) throw new FileFault('doctype', `its part "${part}" declares XML entities`);
  if (nestsTooDeep(text)) {
    throw new FileFault(
      'damaged',
      `its part "${part}" nests its elements more than ${XML_MAX_DEPTH.toLocaleString('en-US')} levels deep, ` +
        'where a workbook or a document nests a few dozen',
    );
  }
  const document = new DOMParser().parseFromString(text, 'application/xml');
  // WebKit and Chromium put a parsererror element into the document, Firefox makes it the root.
  if (document.getElementsByTagNameNS('*', 'parsererror').length > 0) {
    throw new FileFault('damaged', `its part "${part}" is not well-formed XML`);
  }
  return document;
}

/** The element children of `element`, in order. */
export function* childElements(element: Element): Generator<Element> {
  for (let child = element.firstElementChild; child; child = child.nextElementSibling) yield child;
}

/** The first child of `element` named `localName` in any namespace. */
export function firstChild(element: Element | null | undefined, localName: string): Element | null {
  if (!element) return null;
  for (let child = element.firstElementChild; child; child = child.nextElementSibling) {
    if (child.localName === localName) return child;
  }
  return null;
}

/** The value of the attribute `localName` in any namespace but none (the `r:id` of a sheet). */
export function namespacedAttribute(element: Element, localName: string): string | null {
  for (const attribute of element.attributes) {
    if (attribute.localName === localName && attribute.namespaceURI !== null) return attribute.value;
  }
  return null;
}
