import { describe, expect, it } from 'vitest';
import { drawClusters, drawnPieces, pieceProgress } from './clusters';

describe('drawn pieces', () => {
  it.each([
    [
      'marks, spacing vowels and a stacked consonant stay with their base',
      'မင်္ဂလာ ယးကါဝါဲ',
      ['မ', 'င်္ဂ', 'လာ', ' ', 'ယး', 'ကါ', 'ဝါဲ'],
    ],
    ['medials and the e-vowel join the consonant', 'ကျွန်ုပ်', ['ကျွ', 'န်ု', 'ပ်']],
    ['a mark with no base is a piece', 'ေ ိ ္', ['ေ', ' ', 'ိ', ' ', '္']],
    ['nothing gives no pieces', '', []],
  ])('%s', (_, text, pieces) => {
    expect(drawClusters(text)).toEqual(pieces);
    expect(drawClusters(text).join('')).toBe(text);
  });

  it('keeps each piece at its place in the text', () => {
    const text = 'ကျာ်ဃှုဲး';
    for (const { text: piece, start, end } of drawnPieces(text)) expect(text.slice(start, end)).toBe(piece);
  });

  // 'ကျာ်' is units 0-3, 'ဃှုဲး' units 4-8.
  it.each([
    [0, ['current', 'pending']],
    [2, ['current', 'pending']],
    [4, ['typed', 'current']],
    [6, ['typed', 'current']],
    [9, ['typed', 'typed']],
  ])('with %i units typed the pieces are %j', (typedLength, states) => {
    expect(drawnPieces('ကျာ်ဃှုဲး').map((piece) => pieceProgress(piece, typedLength))).toEqual(states);
  });
});
