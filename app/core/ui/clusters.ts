// The clusters the web view shapes Myanmar text into. It paints a cluster in
// the colour of the range its first character lies in, and a range that
// starts inside a cluster can paint the whole text node; so coloured ranges
// start and end only where a cluster does.
// A cluster is a base with the non-spacing marks after it, plus the vowel
// sign E and the medials YA and RA, which the shaper draws with their
// consonant, and any consonant stacked after a virama. Spacing signs (AA,
// tall AA, visarga, the Karen tones) are clusters of their own, and so is a
// mark after a space (the sign drills).

const JOINS_BASE = /^[\p{Mn}\u1031\u103B\u103C]$/u;
const VIRAMA = '\u1039';

export interface Cluster {
  /** Code-unit offsets in the text, end excluded. */
  readonly start: number;
  readonly end: number;
}

/** The text's clusters in order; together they cover it. */
export function shapedClusters(text: string): Cluster[] {
  const out: { start: number; end: number }[] = [];
  for (let i = 0; i < text.length; i++) {
    const joins = i > 0 && (text[i - 1] === VIRAMA || (text[i - 1] !== ' ' && JOINS_BASE.test(text[i])));
    if (joins) out[out.length - 1].end = i + 1;
    else out.push({ start: i, end: i + 1 });
  }
  return out;
}
