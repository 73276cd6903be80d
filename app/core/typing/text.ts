// Text helpers shared by every typing page. Positions are string indices: all
// texts here lie in the Basic Multilingual Plane.

// Myanmar signs that are marks by category but, for grapheme clustering, start
// a cluster of their own (the exceptions to SpacingMark in extended grapheme
// cluster rules). Leaving them out keeps the fallback in step with segmenters.
const NON_JOINING_MARKS =
  '\u102B\u102C\u1038\u1062-\u1064\u1067-\u106D\u1083\u1087-\u108C\u108F\u109A-\u109C\uAA7B\uAA7D';
const JOINING = new RegExp(`^(?![${NON_JOINING_MARKS}])[\\p{M}\\u200C\\u200D]$`, 'u');

const VIRAMA = '\u1039';

/** A piece of a text by code-unit offsets, end excluded. */
export interface Cluster {
  readonly start: number;
  readonly end: number;
}

/**
 * The clusters the web view shapes Myanmar text into, which the marked texts colour and
 * the text cutter never splits: graphemes by the same marks, but a consonant stacked after
 * a virama joins the cluster before it (the shaper draws it there), and a mark after a
 * space stands alone (the sign drills). A range that starts inside a cluster can paint the
 * whole text node, so coloured ranges start and end only where one of these does.
 */
export function shapedClusters(text: string): Cluster[] {
  const out: { start: number; end: number }[] = [];
  for (let i = 0; i < text.length; i++) {
    const prev = text[i - 1];
    const joins = i > 0 && (prev === VIRAMA || (prev !== ' ' && JOINING.test(text[i])));
    if (joins) out[out.length - 1].end = i + 1;
    else out.push({ start: i, end: i + 1 });
  }
  return out;
}

/** Graphemes by marks alone: a non-mark followed by every joining mark after it. */
export function splitGraphemesByMarks(text: string): string[] {
  const out: string[] = [];
  for (const ch of text) {
    // Marks at the very start join into one grapheme of their own, as a
    // segmenter makes them, rather than being dropped.
    if (out.length > 0 && JOINING.test(ch)) out[out.length - 1] += ch;
    else out.push(ch);
  }
  return out;
}

const segmenter: Intl.Segmenter | null =
  typeof Intl !== 'undefined' && typeof Intl.Segmenter === 'function'
    ? new Intl.Segmenter('und', { granularity: 'grapheme' })
    : null;

/** Whether graphemes come from the platform segmenter (false: the mark-based fallback). */
export const HAS_SEGMENTER = segmenter !== null;

// Newer segmenters join a virama to the consonant after it (conjunct rule).
// Here a virama always ends a grapheme, so Backspace after a stacked consonant
// removes only that consonant, whatever Unicode version the engine carries.
function splitAfterVirama(segment: string): string[] {
  const at = segment.indexOf(VIRAMA);
  return at === -1 || at === segment.length - 1 ? [segment] : splitGraphemesByMarks(segment);
}

export function splitGraphemes(text: string): string[] {
  if (text === '') return [];
  if (segmenter === null) return splitGraphemesByMarks(text);
  const out: string[] = [];
  for (const { segment } of segmenter.segment(text)) {
    if (segment.length === 1) out.push(segment);
    else out.push(...splitAfterVirama(segment));
  }
  return out;
}

/** The text without its last grapheme; the empty text stays empty. */
export function deleteLastGrapheme(text: string): string {
  if (text === '') return text;
  const graphemes = splitGraphemes(text);
  return text.slice(0, text.length - graphemes[graphemes.length - 1].length);
}

/** Replaces each grapheme through the map, trying it as is and then in lower case. */
export function mapGraphemes(text: string, map: Readonly<Record<string, string>>): string {
  let out = '';
  for (const g of splitGraphemes(text)) {
    if (Object.prototype.hasOwnProperty.call(map, g)) out += map[g];
    else {
      const lower = g.toLowerCase();
      out += Object.prototype.hasOwnProperty.call(map, lower) ? map[lower] : g;
    }
  }
  return out;
}

// Consonants and independent vowels of the script: the letters a syllable starts with.
const MYANMAR_LETTER = /^(?=\p{Script=Myanmar})\p{L}$/u;
const MARK = /^\p{M}$/u;
const SPACE = /\s/u;
const ASAT = '\u103A';

const isLetter = (ch: string | undefined) => ch !== undefined && MYANMAR_LETTER.test(ch);
const isMark = (ch: string | undefined) => ch !== undefined && MARK.test(ch);

/**
 * Whether the letter at `i` ends the syllable before it: an asat among the marks right after
 * it (a final consonant), or a virama (the upper of a stack, as a kinzi is).
 */
function killedAt(text: string, i: number): boolean {
  for (let j = i + 1; j < text.length && isMark(text[j]); j++) if (text[j] === ASAT || text[j] === VIRAMA) return true;
  return false;
}

/**
 * Karen syllables and the pieces between them: a consonant or independent vowel with
 * every mark after it, the final consonant its asat marks and the stack a virama makes
 * (its upper consonant ends the syllable, the one under it joins); anything else (space,
 * digit, punctuation, Latin) a piece of its own, and a mark after a space alone, as the
 * clusters have it.
 */
export function syllables(text: string): Cluster[] {
  const out: { start: number; end: number }[] = [];
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    const prev = text[i - 1];
    const inSyllable = prev !== undefined && (isLetter(prev) || isMark(prev));
    // Whatever follows a virama is stacked under it, as the shaped clusters have it.
    const joins =
      i > 0 &&
      (prev === VIRAMA || (isMark(ch) && !SPACE.test(prev)) || (isLetter(ch) && inSyllable && killedAt(text, i)));
    if (joins) out[out.length - 1].end = i + 1;
    else out.push({ start: i, end: i + 1 });
  }
  return out;
}

/** Where a line may break inside a run without spaces: between two Karen syllables. */
export function syllableBreaks(text: string): number[] {
  const out: number[] = [];
  for (const { start } of syllables(text)) {
    if (start > 0 && isLetter(text[start]) && (isLetter(text[start - 1]) || isMark(text[start - 1]))) out.push(start);
  }
  return out;
}
