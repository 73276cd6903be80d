// The 94 key outputs as adaptive practice sees them: what each is in a syllable, where its
// key sits, and the order Myanmar text stores signs in. Pure tables from the key map.
import { KEY_OF_OUTPUT, KEY_TABLE } from '../keyboard/keymap';

/**
 * What an output is to a made text: a base (consonant or independent vowel) starts a
 * syllable, a sign follows one, a digit makes numbers, a mark (punctuation, "☆", the ASCII
 * keys) stands after a word.
 */
export type OutputClass = 'base' | 'sign' | 'digit' | 'mark';

/** Every output of the key map, each key's unshifted output then its shifted one, in key table order. */
export const ALL_OUTPUTS: readonly string[] = Object.freeze([...KEY_OF_OUTPUT.keys()]);

const MYANMAR = /^[\u1000-\u109F]/;

export function outputClass(output: string): OutputClass {
  if (MYANMAR.test(output)) {
    if (/^\p{M}/u.test(output)) return 'sign';
    if (/^\p{Nd}/u.test(output)) return 'digit';
    if (/^\p{L}/u.test(output)) return 'base';
  }
  return 'mark';
}

/** Independent vowels: bases, but not consonants. */
const INDEPENDENT_VOWELS = /^[\u1023-\u102A]$/;

export function isConsonant(output: string): boolean {
  return outputClass(output) === 'base' && !INDEPENDENT_VOWELS.test(output);
}

// Home row first, then the top, bottom and number rows; unshifted before shifted.
const ROW_ORDER: Readonly<Record<number, number>> = { 3: 0, 2: 1, 4: 2, 1: 3 };

const KEYBOARD_RANK: ReadonlyMap<string, number> = (() => {
  const ranked = KEY_TABLE.flatMap((k, index) => [
    { output: k.lower, rank: [0, ROW_ORDER[k.row], index] },
    { output: k.upper, rank: [1, ROW_ORDER[k.row], index] },
  ]).sort((a, b) => a.rank[0] - b.rank[0] || a.rank[1] - b.rank[1] || a.rank[2] - b.rank[2]);
  return new Map(ranked.map(({ output }, i) => [output, i]));
})();

/** Where an output's key sits, for ties: 0 for F's output, home row first, unshifted before shifted. */
export function keyboardRank(output: string): number {
  return KEYBOARD_RANK.get(output) ?? KEYBOARD_RANK.size;
}

/**
 * Signs in the order a syllable stores them: medials, then vowel signs (E, the upper, the
 * lower, AA and, as Shift+Y types it after AA, AI; then the anusvara), then asat, then the
 * tone marks, and the virama last, where a stacked consonant or kinzi goes on in the next
 * syllable. Asat stands before the dot below, as the keys type it and the word lists keep it.
 */
const SIGN_ORDER = [
  '\u103B',
  '\u103C',
  '\u103D',
  '\u103E',
  '\u105E',
  '\u105F',
  '\u1060',
  '\u1031',
  '\u102D',
  '\u102E',
  '\u1033',
  '\u1034',
  '\u102F',
  '\u1030',
  '\u102B',
  '\u102C',
  '\u1032',
  '\u1036',
  '\u103A',
  '\u1037',
  '\u1038',
  '\u108B',
  '\u1039',
];

const SIGN_RANK: ReadonlyMap<string, number> = new Map(SIGN_ORDER.map((sign, i) => [sign, i]));

/** A sign character's place in a syllable, or undefined for a character that is no sign the keys type. */
export function signRank(char: string): number | undefined {
  return SIGN_RANK.get(char);
}

export const VIRAMA = '\u1039';
/** Kills a final consonant, which closes the syllable before it in its word. */
export const ASAT = '\u103A';
