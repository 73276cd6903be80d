import { describe, expect, it } from 'vitest';
import { describeCharacter } from './characterNames';
import { describeMeaningProblem, meaningProblems, toTypingOrder } from './wordRules';

const hex = (text: string) => [...text].map((c) => c.codePointAt(0)!.toString(16)).join(' ');

describe('toTypingOrder', () => {
  it.each([
    [
      'dot below before asat (walnut)',
      '\u101E\u1031\u101D\u1037\u103A\u101E\u1038',
      '101e 1031 101d 103a 1037 101e 1038',
    ],
    ['dot below before virama', '\u1000\u1037\u1039\u1000', '1000 1039 1037 1000'],
    ['dot below before virama and asat', '\u1000\u1037\u1039\u103A', '1000 1039 103a 1037'],
    ['U+1026 composed by normalisation', '\u1026\u101C\u102B', '1025 102e 101c 102b'],
    ['two swaps in one meaning', '\u101D\u1037\u103A \u101D\u1037\u103A', '101d 103a 1037 20 101d 103a 1037'],
    ['typing order already', '\u101D\u103A\u1037', '101d 103a 1037'],
    ['a dot below with no asat after it', '\u1000\u1037\u1038', '1000 1037 1038'],
  ])('%s', (_, text, typed) => {
    expect(hex(toTypingOrder(text))).toBe(typed);
  });

  it('leaves nothing for the rules to call storage order', () => {
    const stored = '\u1026\u101D\u1037\u103A';
    expect(meaningProblems(stored).map((p) => p.kind)).toEqual(['order', 'order']);
    expect(meaningProblems(toTypingOrder(stored))).toEqual([]);
  });
});

describe('meaningProblems and their words', () => {
  it.each([
    [
      'a vowel sign first (visual order)',
      '\u1031\u101C\u102B',
      'meaning starts with U+1031 "ေ" (a vowel sign), which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard',
    ],
    [
      'a medial first',
      '\u103B\u1000',
      'meaning starts with U+103B "ျ" (a medial), which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard',
    ],
    [
      'an asat starting the second alternative',
      '\u101C\u102B/\u103A\u101C\u102B',
      'meaning has a word starting with U+103A "်" (an asat) at character 4, which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard',
    ],
    [
      'a tone mark after a space',
      '\u101C\u102B \u1038',
      'meaning has a word starting with U+1038 "း" (a tone mark) at character 4, which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard',
    ],
    [
      'a no-break space',
      '\u101C\u102B\u00A0\u101C\u102B',
      'meaning has U+00A0 NO-BREAK SPACE at character 3, which no key types; type an ordinary space instead',
    ],
    [
      'a zero-width non-joiner',
      '\u101C\u200C\u102B',
      'meaning has U+200C ZERO WIDTH NON-JOINER at character 2, which no key types; delete it',
    ],
    ['a visible sign no key types', '\u101C\u102B\u104F', 'meaning has U+104F "၏" at character 3, which no key types'],
    [
      'a position past a thousand',
      `${'\u101C\u102B'.repeat(600)}\u104F`,
      'meaning has U+104F "၏" at character 1,201, which no key types',
    ],
    [
      'storage order',
      '\u101D\u1037\u103A',
      'meaning has U+1037 before U+103A at character 2, as Unicode normalisation stores it; store the typing order, U+103A U+1037',
    ],
    [
      'the composed U+1026',
      '\u1026',
      'meaning has U+1026 "ဦ" at character 1, as Unicode normalisation stores it; store the typing order, U+1025 U+102E',
    ],
  ])('%s', (_, meaning, message) => {
    expect(describeMeaningProblem(meaningProblems(meaning)[0])).toBe(message);
  });

  it('takes a mark inside parentheses as an optional part of the word before it', () => {
    expect(meaningProblems('\u101C(\u102B)')).toEqual([]);
  });
});

describe('describeCharacter', () => {
  it.each([
    ['\u00A0', 'U+00A0 NO-BREAK SPACE'],
    ['\u200B', 'U+200B ZERO WIDTH SPACE'],
    ['\u200D', 'U+200D ZERO WIDTH JOINER'],
    ['\t', 'U+0009 CHARACTER TABULATION'],
    ['\n', 'U+000A LINE FEED'],
    ['\uFE0F', 'U+FE0F VARIATION SELECTOR-16'],
    ['\u0007', 'U+0007 (an invisible character)'],
    ['\uE000', 'U+E000 (an invisible character)'],
    ['?', 'U+003F "?"'],
    ['"', 'U+0022 "\\""'],
    ['\u104F', 'U+104F "၏"'],
    ['\u{1F600}', 'U+1F600 "😀"'],
  ])('%j', (c, text) => {
    expect(describeCharacter(c)).toBe(text);
  });
});
