// How a word in a bubble is split into coloured parts: drawable pieces (so no mark is cut from
// its base), coloured by the tokens they hold.
import { drawnPieces } from '../../core/clusters';

export type PartState = 'typed' | 'next' | 'later';

export interface WordPart {
  readonly text: string;
  readonly state: PartState;
}

/**
 * Parts of a word with `progress` tokens typed: typed when every token in it is typed, next
 * when it holds the next token (or a partly typed one), later otherwise.
 */
export function wordParts(tokens: readonly string[], progress: number): WordPart[] {
  const typedEnd = tokens.slice(0, progress).join('').length;
  return drawnPieces(tokens.join('')).map(({ text, start, end }) => ({
    text,
    state: end <= typedEnd ? 'typed' : start <= typedEnd && progress < tokens.length ? 'next' : 'later',
  }));
}
