// How a word in a bubble is split into coloured parts. The engine shapes each element's text on
// its own, so a part must never cut a syllable: a vowel sign, medial or tone mark cut from its
// consonant is drawn on a dotted circle. Grapheme clusters are not enough here (the tall aa and
// the visarga start clusters of their own), so a part runs from one base character to the next,
// and a base after the stacking sign stays with the syllable above it. Parts are coloured by the
// tokens they hold.

export type PartState = 'typed' | 'next' | 'later';

export interface WordPart {
  readonly text: string;
  readonly state: PartState;
}

const STACKER = '\u1039';

const MARK = /\p{M}/u;

/** The word's syllable-safe pieces, in order. */
export function shapingUnits(word: string): string[] {
  const units: string[] = [];
  for (const char of word) {
    const last = units.length - 1;
    if (last >= 0 && (MARK.test(char) || units[last].endsWith(STACKER))) units[last] += char;
    else units.push(char);
  }
  return units;
}

/**
 * Parts of a word with `progress` tokens typed: typed when every token in it is typed, next
 * when it holds the next token (or a partly typed one), later otherwise.
 */
export function wordParts(tokens: readonly string[], progress: number): WordPart[] {
  const typedEnd = tokens.slice(0, progress).join('').length;
  const parts: WordPart[] = [];
  let start = 0;
  for (const text of shapingUnits(tokens.join(''))) {
    const end = start + text.length;
    const state: PartState = end <= typedEnd ? 'typed' : start <= typedEnd && progress < tokens.length ? 'next' : 'later';
    parts.push({ text, state });
    start = end;
  }
  return parts;
}
