// A Karen text drawn as one text node and coloured by ranges of named
// highlights. An element per coloured character would shape each mark apart
// from its base, on a dotted circle; ranges of one node keep the shaping.
// The engine paints no highlight over text that cannot be selected, so the
// element must not inherit user-select: none. Where the engine has no
// highlights (the prerender, the unit tests' DOM) the text stays plain. The node holds the
// text as KarenText draws it, line breaks and all; the runs' offsets are the text's own.
import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import type { MarkRun, MarkState } from './markRuns';
import { drawnOffset } from './karenLines';
import { KAREN_LANG, useKarenLines } from './KarenText';

/** The highlight of each state, coloured by `::highlight()` rules in the style sheets. */
export const MARK_HIGHLIGHTS: Readonly<Record<MarkState, string>> = {
  correct: 'karen-correct',
  wrong: 'karen-wrong',
  current: 'karen-current',
  rest: 'karen-rest',
};

function highlightRegistry(): HighlightRegistry | null {
  if (typeof CSS === 'undefined' || !CSS.highlights) return null;
  if (typeof Highlight !== 'function' || typeof StaticRange !== 'function') return null;
  return CSS.highlights;
}

// The registry is shared by every text on the page, so each one takes out
// only the ranges it put in.
function highlightFor(registry: HighlightRegistry, state: MarkState): Highlight {
  const name = MARK_HIGHLIGHTS[state];
  let highlight = registry.get(name);
  if (!highlight) {
    highlight = new Highlight();
    registry.set(name, highlight);
  }
  return highlight;
}

interface Placed {
  node: Text;
  key: string;
  ranges: [Highlight, StaticRange][];
}

function takeOut(placed: Placed | null) {
  for (const [highlight, range] of placed?.ranges ?? []) highlight.delete(range);
}

function place(node: Text, key: string, runs: readonly MarkRun[], breaks: readonly number[]): Placed | null {
  const registry = highlightRegistry();
  if (!registry) return null;
  const ranges = runs.map((run): [Highlight, StaticRange] => {
    const range = new StaticRange({
      startContainer: node,
      startOffset: Math.min(drawnOffset(breaks, run.start), node.length),
      endContainer: node,
      endOffset: Math.min(drawnOffset(breaks, run.end), node.length),
    });
    const highlight = highlightFor(registry, run.state);
    highlight.add(range);
    return [highlight, range];
  });
  return { node, key, ranges };
}

/** Keeps the highlight ranges of the element's text node in step with `runs`. */
function useTextMarks(ref: RefObject<HTMLElement>, drawn: string, breaks: readonly number[], runs: readonly MarkRun[]) {
  const placedRef = useRef<Placed | null>(null);
  const key = `${drawn}\u0000${runs.map((run) => `${run.state}${run.start}-${run.end}`).join(' ')}`;
  // Before the paint, so the text never shows uncoloured; checked every
  // render because the text node itself may have been replaced.
  useLayoutEffect(() => {
    const node = ref.current?.firstChild;
    const current = placedRef.current;
    if (current && current.node === node && current.key === key) return;
    takeOut(current);
    placedRef.current = node instanceof Text ? place(node, key, runs, breaks) : null;
  });
  useLayoutEffect(
    () => () => {
      takeOut(placedRef.current);
      placedRef.current = null;
    },
    [],
  );
}

export interface MarkedTextProps {
  text: string;
  runs: readonly MarkRun[];
  /** The look: a class whose `::highlight()` rules colour the states. */
  class: string;
}

export function MarkedText({ text, runs, class: className }: MarkedTextProps) {
  const ref = useRef<HTMLSpanElement>(null);
  const { drawn, breaks } = useKarenLines(ref, text);
  useTextMarks(ref, drawn, breaks, runs);
  return (
    <span ref={ref} class={`karen-text ${className}`} lang={KAREN_LANG}>
      {drawn}
    </span>
  );
}
