// Karen text as it is drawn everywhere: in the Karen language, words kept whole by the
// engine, and a run too long for its line broken between syllables (see karenLines). The
// breaks are measured: after layout each run without spaces is set against the width its
// lines have, and only the runs wider than that get them, so a spaced text breaks at its
// spaces. A copy or a drag of the drawn text holds the text without them.
import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { drawnOffset, drawnText, lineBreaks, spaceFreeRuns, withoutLineBreaks, LINE_BREAK } from './karenLines';
import { syllableBreaks } from '../typing/text';

/** The language tag of East Pwo Karen. */
export const KAREN_LANG = 'kjp';

export interface KarenLines {
  /** The text with its breaks, as the element's one text node holds it. */
  readonly drawn: string;
  /** Offsets of the text before which a break is drawn. */
  readonly breaks: readonly number[];
}

// The box whose width the element's lines have: the element itself when it is laid out as a
// block (a flex item), else the nearest ancestor that is.
function lineBox(element: HTMLElement): HTMLElement {
  let box: HTMLElement = element;
  while (box.parentElement && getComputedStyle(box).display.startsWith('inline')) box = box.parentElement;
  return box;
}

function contentWidth(box: HTMLElement): number {
  const style = getComputedStyle(box);
  return box.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
}

// The width of a piece of the text node laid out on one line: the sum of its line pieces.
function naturalWidth(node: Text, start: number, end: number): number {
  const range = document.createRange();
  range.setStart(node, Math.min(start, node.length));
  range.setEnd(node, Math.min(end, node.length));
  let width = 0;
  for (const rect of range.getClientRects()) width += rect.width;
  return width;
}

/** The starts of the runs wider than their lines, or null where nothing can be measured. */
function measureLongRuns(element: HTMLElement, text: string, breaks: readonly number[]): ReadonlySet<number> | null {
  const node = element.firstChild;
  if (!(node instanceof Text)) return null;
  const box = lineBox(element);
  const width = contentWidth(box);
  // The ranges' boxes are drawn through any transform (a dialog scaled as it enters), the
  // box's own width is not.
  const drawnScale = box.offsetWidth > 0 ? box.getBoundingClientRect().width / box.offsetWidth : 1;
  const long = new Set<number>();
  for (const run of spaceFreeRuns(text)) {
    const wide = naturalWidth(node, drawnOffset(breaks, run.start), drawnOffset(breaks, run.end)) / drawnScale;
    // A pixel of slack: a run that fits exactly is measured in fractions of one.
    if (wide > width + 1) long.add(run.start);
  }
  return long;
}

const sameSet = (a: ReadonlySet<number> | null, b: ReadonlySet<number>) =>
  a !== null && a.size === b.size && [...a].every((x) => b.has(x));

/**
 * The drawn form of `text` in the element `ref`, whose one text node holds it: before the
 * first measure (and in the prerender) every run may break between syllables; after it only
 * the runs too long for their lines, measured again whenever the box or the text changes
 * size and when a font has loaded.
 */
export function useKarenLines(ref: RefObject<HTMLElement>, text: string): KarenLines {
  const [measured, setMeasured] = useState<{ text: string; long: ReadonlySet<number> } | null>(null);
  const longRuns = measured?.text === text ? measured.long : null;
  const breakable = useMemo(() => syllableBreaks(text).length > 0, [text]);
  const breaks = useMemo(() => (breakable ? lineBreaks(text, longRuns) : []), [breakable, text, longRuns]);
  const drawn = useMemo(() => drawnText(text, breaks), [text, breaks]);
  const latest = useRef({ text, breaks });
  latest.current = { text, breaks };

  useLayoutEffect(() => {
    const element = ref.current;
    if (!element || !breakable) return undefined;
    const measure = () => {
      const { text: now, breaks: drawnBreaks } = latest.current;
      const long = measureLongRuns(element, now, drawnBreaks);
      if (long === null) return;
      setMeasured((prev) => (prev?.text === now && sameSet(prev.long, long) ? prev : { text: now, long }));
    };
    measure();
    // The Karen face arriving after the fallback changes every run's width, not the box's.
    const fonts = typeof document.fonts === 'undefined' ? null : document.fonts;
    fonts?.addEventListener('loadingdone', measure);
    // The box, and the text itself, whose size changes with its font size.
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    observer?.observe(lineBox(element));
    observer?.observe(element);
    return () => {
      fonts?.removeEventListener('loadingdone', measure);
      observer?.disconnect();
    };
  }, [ref, text, breakable]);

  useCleanCopies(breakable);
  return { drawn, breaks };
}

// One listener on the document, while any drawn text has breaks: a selection's copy and a
// drag of it take the breaks out. The copy event goes to the selection's start, which may
// lie outside the text, so the element alone would miss some.
let holders = 0;

function cleanCopy(event: ClipboardEvent) {
  const selected = document.getSelection()?.toString() ?? '';
  if (!selected.includes(LINE_BREAK) || !event.clipboardData) return;
  event.clipboardData.setData('text/plain', withoutLineBreaks(selected));
  event.preventDefault();
}

function cleanDrag(event: DragEvent) {
  const data = event.dataTransfer;
  const dragged = data?.getData('text/plain') ?? '';
  if (data && dragged.includes(LINE_BREAK)) data.setData('text/plain', withoutLineBreaks(dragged));
}

function useCleanCopies(active: boolean) {
  useEffect(() => {
    if (!active) return undefined;
    if (holders++ === 0) {
      document.addEventListener('copy', cleanCopy);
      document.addEventListener('dragstart', cleanDrag);
    }
    return () => {
      if (--holders === 0) {
        document.removeEventListener('copy', cleanCopy);
        document.removeEventListener('dragstart', cleanDrag);
      }
    };
  }, [active]);
}

export interface KarenTextProps {
  text: string;
  class?: string;
}

// An English sentence that quotes Karen, or a file name, keeps the page's language.
const LATIN = /[A-Za-z]/;

/**
 * A Karen text (a word, a list's name, a typed text, a message quoting one) with its lines
 * broken as Karen's are.
 */
export function KarenText({ text, class: className = '' }: KarenTextProps) {
  const ref = useRef<HTMLSpanElement>(null);
  const { drawn } = useKarenLines(ref, text);
  return (
    <span ref={ref} class={`karen-text ${className}`.trim()} lang={LATIN.test(text) ? undefined : KAREN_LANG}>
      {drawn}
    </span>
  );
}
