// Reads back how the page colours its target texts: the ranges of the named
// highlights over each text's node, and whether the text is drawn whole.
import type { Browser } from './harness';
import { MARK_HIGHLIGHTS } from '../app/core/MarkedText';
import type { MarkState } from '../app/core/markRuns';

export interface DrawnMarks {
  text: string;
  /** The data-id of the nearest holder that has one (each sea creature). */
  id: string | null;
  /** "state:text" for each range over the text, in order, as the unit tests write runs. */
  runs: string;
  /** The element holds one text node and no element. */
  oneTextNode: boolean;
  /** The text takes the same lines and widths as an uncoloured copy in its place. */
  widthAsPlain: boolean;
}

/** The marks of every text drawn by a MarkedText element matching `selector`, in document order. */
export function readAllMarks(browser: Browser, selector: string): Promise<DrawnMarks[]> {
  return browser.execute(
    (sel: string, names: Record<MarkState, string>) =>
      [...document.querySelectorAll<HTMLElement>(sel)].map((el) => {
        const node = el.firstChild;
        const text = node?.textContent ?? '';
        const ranges: [number, number, string][] = [];
        for (const [state, name] of Object.entries(names)) {
          for (const range of CSS.highlights.get(name) ?? []) {
            if (range.startContainer === node) ranges.push([range.startOffset, range.endOffset, state]);
          }
        }
        const runs = ranges
          .sort((a, b) => a[0] - b[0])
          .map(([start, end, state]) => `${state}:${text.slice(start, end)}`)
          .join(' ');
        // The same text as a fresh, uncoloured node in the element's place, line by line.
        const lineWidths = (of: HTMLElement) => {
          const range = document.createRange();
          range.selectNodeContents(of);
          return [...range.getClientRects()].map((rect) => Math.round(rect.width * 10) / 10).join(' ');
        };
        const drawn = lineWidths(el);
        const copy = el.cloneNode(true) as HTMLElement;
        el.replaceWith(copy);
        const widthAsPlain = lineWidths(copy) === drawn;
        copy.replaceWith(el);
        const oneTextNode = el.childNodes.length === 1 && node?.nodeType === Node.TEXT_NODE;
        const id = el.closest<HTMLElement>('[data-id]')?.dataset.id ?? null;
        return { text, id, runs, oneTextNode, widthAsPlain };
      }),
    selector,
    MARK_HIGHLIGHTS,
  );
}

/** The marks of the one text at `selector`. */
export async function readMarks(browser: Browser, selector: string): Promise<DrawnMarks> {
  const [marks] = await readAllMarks(browser, selector);
  if (!marks) throw new Error(`no text at ${selector}`);
  return marks;
}
