// Reads back how the page colours its target texts: the ranges of the named
// highlights over each text's node, and whether the text is drawn whole.
import { join } from 'node:path';
import { ARTIFACTS, screenshot, type Browser } from './harness';
import { readPng } from './png';
import { MARK_HIGHLIGHTS } from '../app/core/ui/MarkedText';
import type { MarkState } from '../app/core/ui/markRuns';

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

type Rgb = [number, number, number];

interface RangeBox {
  state: string;
  text: string;
  start: number;
  /** The state's text colour, over white where it is translucent. */
  colour: Rgb;
  /** The element's own text colour, which the text shows where no highlight is painted. */
  plain: Rgb;
  /** Device-pixel boxes [left, top, right, bottom] the range covers. */
  boxes: [number, number, number, number][];
}

function rangeBoxes(browser: Browser, selector: string): Promise<RangeBox[]> {
  return browser.execute(
    (sel: string, names: Record<MarkState, string>) => {
      const el = document.querySelector<HTMLElement>(sel)!;
      const node = el.firstChild!;
      const scale = devicePixelRatio;
      // "rgb(r, g, b)", "rgba(r, g, b, a)" or, from color-mix(), "color(srgb r g b / a)" in 0 to 1.
      const rgb = (written: string): Rgb => {
        const [r, g, b, a = 1] = (written.match(/[\d.]+/g) ?? []).map(Number);
        const unit = written.startsWith('color(') ? 255 : 1;
        return [r, g, b].map((c) => Math.round(a * c * unit + (1 - a) * 255)) as Rgb;
      };
      const plain = rgb(getComputedStyle(el).color);
      const out: RangeBox[] = [];
      for (const [state, name] of Object.entries(names)) {
        const colour = rgb(getComputedStyle(el, `::highlight(${name})`).color);
        for (const marked of CSS.highlights.get(name) ?? []) {
          if (marked.startContainer !== node) continue;
          const range = document.createRange();
          range.setStart(node, marked.startOffset);
          range.setEnd(node, marked.endOffset);
          const boxes = [...range.getClientRects()].map(
            (box) =>
              [box.left * scale, box.top * scale, box.right * scale, box.bottom * scale].map(Math.round) as [
                number,
                number,
                number,
                number,
              ],
          );
          out.push({ state, start: marked.startOffset, text: range.toString(), colour, plain, boxes });
        }
      }
      return out.sort((x, y) => x.start - y.start);
    },
    selector,
    MARK_HIGHLIGHTS,
  );
}

const near = ([r, g, b]: Rgb, colour: Rgb) =>
  Math.abs(r - colour[0]) + Math.abs(g - colour[1]) + Math.abs(b - colour[2]) <= 24;

/**
 * The ranges over the text that a screenshot shows painted in their state's
 * colour, as "state:text": more of their pixels in that colour than in the
 * text's plain one. The boxes are read before and after the shot, so a text
 * that moves meanwhile (a swimming creature) is still found.
 */
export async function paintedRuns(browser: Browser, selector: string, shot: string): Promise<string> {
  const before = await rangeBoxes(browser, selector);
  await screenshot(browser, shot);
  const after = await rangeBoxes(browser, selector);
  const png = readPng(join(ARTIFACTS, `${shot}.png`));
  const painted = before.filter(({ colour, plain, boxes }, i) => {
    let [own, unpainted] = [0, 0];
    for (const [index, [left, top, right, bottom]] of boxes.entries()) {
      const later = after[i]?.boxes[index] ?? [left, top, right, bottom];
      for (let y = Math.max(0, Math.min(top, later[1])); y < Math.min(png.height, Math.max(bottom, later[3])); y++) {
        for (let x = Math.max(0, Math.min(left, later[0])); x < Math.min(png.width, Math.max(right, later[2])); x++) {
          const pixel = png.at(x, y);
          if (near(pixel, colour)) own++;
          else if (near(pixel, plain)) unpainted++;
        }
      }
    }
    return own >= 2 && own >= unpainted;
  });
  return painted.map(({ state, text }) => `${state}:${text}`).join(' ');
}
