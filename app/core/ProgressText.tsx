// A Karen text coloured by how far it is typed, one element per drawable
// piece so that no mark is shaped apart from its base.
import { useMemo } from 'preact/hooks';
import { drawnPieces, pieceProgress, type PieceProgress } from './clusters';

const PIECE_CLASS: Record<PieceProgress, string> = {
  typed: 'dict-char-correct',
  current: 'dict-char-current',
  pending: 'dict-char-pending',
};

export function ProgressText({ text, typedLength }: { text: string; typedLength: number }) {
  const pieces = useMemo(() => drawnPieces(text), [text]);
  return (
    <>
      {pieces.map((piece) => (
        <span key={piece.start} class={PIECE_CLASS[pieceProgress(piece, typedLength)]} data-start={piece.start}>
          {piece.text}
        </span>
      ))}
    </>
  );
}
