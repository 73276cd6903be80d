import { describe, expect, it } from 'vitest';
import { wordListInUseText } from './WordListInUse';

const BACK = 'File \u203A Use Built-in Word List goes back to the list the program came with.';

describe('the menus’ line while a teacher’s list is in use', () => {
  it.each([
    [{ file: 'word-list.csv', words: 8 }, `Word list in use: word-list.csv (8 words). ${BACK}`],
    [{ file: 'one.txt', words: 1 }, `Word list in use: one.txt (1 word). ${BACK}`],
    [{ file: 'big.json', words: 20_000 }, `Word list in use: big.json (20,000 words). ${BACK}`],
    // Kept before lists were labelled: neither name nor count is known.
    [{ file: '', words: 0 }, `Word list in use: an imported list. ${BACK}`],
  ])('%o', (label, line) => {
    expect(wordListInUseText(label)).toBe(line);
  });
});
