// Pieces of Myanmar text that must be drawn in one run. The web view shapes
// each inline element on its own, so a mark in an element apart from its base
// is drawn on a dotted circle; a stacked consonant apart from its virama does
// not stack. A piece is a base with every mark after it, spacing vowels
// included, and any consonant joined to it by a virama.
// A mark with no base before it is a piece of its own.

const MARK = /^\p{M}$/u;
const VIRAMA = '\u1039';

/** The text cut into drawable pieces, in order; joined they give the text back. */
export function drawClusters(text: string): string[] {
  const out: string[] = [];
  let joinNext = false;
  let afterSpace = true;
  for (const ch of text) {
    // A mark after a space (the sign drills) stands alone, on its own circle.
    if (joinNext || (!afterSpace && MARK.test(ch))) out[out.length - 1] += ch;
    else out.push(ch);
    joinNext = ch === VIRAMA;
    afterSpace = ch === ' ';
  }
  return out;
}

export interface DrawnPiece {
  text: string;
  /** Code-unit offsets of the piece in the whole text. */
  start: number;
  end: number;
}

/** The drawable pieces with their places in the text. */
export function drawnPieces(text: string): DrawnPiece[] {
  let start = 0;
  return drawClusters(text).map((piece) => {
    const drawn = { text: piece, start, end: start + piece.length };
    start = drawn.end;
    return drawn;
  });
}

export type PieceProgress = 'typed' | 'current' | 'pending';

/**
 * How far typing has got through a piece, the cursor being `typedLength` code
 * units in: a piece the cursor is inside, or about to enter, is the current one.
 */
export function pieceProgress(piece: DrawnPiece, typedLength: number): PieceProgress {
  if (piece.end <= typedLength) return 'typed';
  return piece.start <= typedLength ? 'current' : 'pending';
}
