import { describe, expect, it } from 'vitest';
import { tokenizeWord } from './rules';
import { wordParts } from './wordParts';

/** typed parts in [brackets], the next one in <angles>, later ones bare. */
function render(word: string, progress: number): string {
  return wordParts(tokenizeWord(word)!, progress)
    .map(({ text, state }) => (state === 'typed' ? `[${text}]` : state === 'next' ? `<${text}>` : text))
    .join(' ');
}

describe('wordParts', () => {
  it.each([
    ['ယးကါဝါဲ', 0, '<ယး> ကါ ဝါဲ'],
    ['ယးကါဝါဲ', 1, '<ယး> ကါ ဝါဲ'],
    ['ယးကါဝါဲ', 2, '[ယး] <ကါ> ဝါဲ'],
    ['ယးကါဝါဲ', 5, '[ယး] [ကါ] <ဝါဲ>'],
    ['သေဝ့်သး', 3, '[သေ] <ဝ့်> သး'],
    // A stacked consonant stays with the syllable above it.
    ['က္ကာလ', 1, '<က္ကာ> လ'],
    ['က္ကာလ', 4, '[က္ကာ] <လ>'],
  ])('%s after %i tokens: %s', (word, progress, parts) => {
    expect(render(word, progress)).toBe(parts);
  });
});
