// What a meaning of a word list may hold: characters a key types, no white space at its ends,
// marks in typing order, no word that starts with a mark. The build's checker of the shipped
// list and the import of a teacher's list both judge meanings here. The one change ever made
// to a meaning is `toTypingOrder`, which undoes what Unicode normalisation does to the marks
// a learner types; nothing else is normalised.
import { codePoint, describeCharacter, invisibleName } from './characterNames';
import { KEY_TABLE } from '../keyboard/keymap';

/** Every key output of a single character, with or without Shift. */
export const TYPED_CHARACTERS: ReadonlySet<string> = new Set(
  KEY_TABLE.flatMap((k) => [k.lower, k.upper]).filter((output) => output.length === 1),
);

/** Myanmar characters that a key types, plus the four ASCII characters a meaning may hold. */
export const MEANING_CHARACTERS: ReadonlySet<string> = new Set([
  ...[...TYPED_CHARACTERS].filter((c) => c >= '\u1000' && c <= '\u108B'),
  ' ',
  '(',
  ')',
  '/',
]);

// Normalisation sorts the dot below (combining class 7) ahead of asat and virama (class 9),
// and composes U+1025 U+102E into U+1026, which no key types. The lessons type asat or virama
// first and the two parts of U+1026 one after the other. Other Myanmar marks the keys type
// have combining class 0 and keep the order they were typed in.
const STORAGE_ORDER = /\u1037([\u1039\u103A]+)|\u1026/g;

/** The meaning in the order the lessons type it: Unicode's storage order undone. */
export function toTypingOrder(meaning: string): string {
  return meaning.replace(STORAGE_ORDER, (found, marks?: string) =>
    found === '\u1026' ? '\u1025\u102E' : `${marks}\u1037`,
  );
}

// Myanmar dependent signs: vowel signs, medials, asat, virama, tone marks. None can begin a
// syllable; text in visual order (the Zawgyi font encoding stores U+1031 before its
// consonant) starts words with them.
const SIGNS =
  '\u102B-\u103E\u1056-\u1059\u105E-\u1060\u1062-\u1064\u1067-\u106D\u1071-\u1074\u1082-\u108D\u108F\u109A-\u109D';
// The start of the meaning and of every word after a space or "/" (an alternative).
const WORD_START_SIGN = new RegExp(`(?:^|(?<=[ /]))[${SIGNS}]`, 'g');

/** What kind of sign a Myanmar dependent sign is, for messages. */
export function signKind(c: string): string {
  const code = c.codePointAt(0)!;
  const within = (ranges: readonly (readonly [number, number])[]) => ranges.some(([a, b]) => code >= a && code <= b);
  if (code === 0x1039) return 'virama';
  if (code === 0x103a) return 'asat';
  if (
    within([
      [0x103b, 0x103e],
      [0x105e, 0x1060],
      [0x1082, 0x1082],
    ])
  )
    return 'medial';
  if (
    within([
      [0x1037, 0x1038],
      [0x1063, 0x1064],
      [0x1069, 0x106d],
      [0x1087, 0x108d],
      [0x108f, 0x108f],
      [0x109a, 0x109b],
    ])
  )
    return 'tone mark';
  if (code === 0x1036) return 'sign';
  return 'vowel sign';
}

// A meaning that breaks no rule, in one test: the common case of a long list.
const FIT_MEANING = new RegExp(
  `^(?! )(?!.* $)(?![${SIGNS}])(?!.*[ /][${SIGNS}])(?!.*\\u1037[\\u1039\\u103A])[${[...MEANING_CHARACTERS].map(escape).join('')}]+$`,
);

export type MeaningProblem =
  | { readonly kind: 'blank' }
  | { readonly kind: 'padded' }
  /** A word starts with `char`, a sign that cannot begin a syllable. Positions count from 1. */
  | { readonly kind: 'start'; readonly char: string; readonly position: number }
  /** `typed`: a key types it, but a meaning may not hold it (digits, punctuation). */
  | { readonly kind: 'character'; readonly char: string; readonly position: number; readonly typed: boolean }
  /** Unicode's storage order: `found` stands where the lessons type `typing`. */
  | { readonly kind: 'order'; readonly found: string; readonly typing: string; readonly position: number };

/** Every character a text for typing may hold: what a key types, and the space. */
export const TEXT_CHARACTERS: ReadonlySet<string> = new Set([...TYPED_CHARACTERS, ' ']);

/**
 * Every rule the meaning breaks, in reading order; empty when it is fit to type. `allowed`
 * widens the characters for a longer text (digits and punctuation a key types).
 */
export function meaningProblems(meaning: string, allowed: ReadonlySet<string> = MEANING_CHARACTERS): MeaningProblem[] {
  if (allowed === MEANING_CHARACTERS && FIT_MEANING.test(meaning)) return [];
  if (meaning.trim() === '') return [{ kind: 'blank' }];
  const problems: MeaningProblem[] = [];
  if (meaning !== meaning.trim()) problems.push({ kind: 'padded' });
  // First: a word that starts with a sign says the text is not Unicode, which explains the rest.
  for (const start of meaning.matchAll(WORD_START_SIGN)) {
    problems.push({ kind: 'start', char: start[0], position: start.index + 1 });
  }
  let at = 0;
  for (const char of meaning) {
    at += char.length;
    if (allowed.has(char) || char === '\u1026') continue;
    problems.push({
      kind: 'character',
      char,
      position: at - char.length + 1,
      typed: TEXT_CHARACTERS.has(char),
    });
  }
  for (const stored of meaning.matchAll(STORAGE_ORDER)) {
    problems.push({ kind: 'order', found: stored[0], typing: toTypingOrder(stored[0]), position: stored.index + 1 });
  }
  return problems;
}

const codePoints = (text: string) => [...text].map(codePoint).join(' ');

/**
 * The problem in words, after a label naming the record; `subject` names the field ("meaning"),
 * `unit` what a position counts ("character" in a field, "column" in a line).
 */
export function describeMeaningProblem(problem: MeaningProblem, subject = 'meaning', unit = 'character'): string {
  switch (problem.kind) {
    case 'blank':
      return `${subject} is empty or blank`;
    case 'padded':
      return `${subject} has white space at an end`;
    case 'start': {
      const kind = signKind(problem.char);
      const sign = `${describeCharacter(problem.char)} (${/^[aeiou]/.test(kind) ? 'an' : 'a'} ${kind})`;
      const where =
        problem.position === 1
          ? `starts with ${sign}`
          : `has a word starting with ${sign} at ${unit} ${problem.position.toLocaleString('en-US')}`;
      return (
        `${subject} ${where}, which cannot begin a syllable: the text is in visual order or the Zawgyi encoding, ` +
        'not Unicode; convert it with a Zawgyi to Unicode converter, or retype it with a Unicode keyboard'
      );
    }
    case 'character': {
      const invisible = invisibleName(problem.char) !== null;
      const why = problem.typed
        ? 'which a meaning may not hold (Myanmar letters and marks, space, "(", ")" and "/" only)'
        : `which no key types${invisible ? (/\p{Zs}/u.test(problem.char) ? '; type an ordinary space instead' : '; delete it') : ''}`;
      return `${subject} has ${describeCharacter(problem.char)} at ${unit} ${problem.position.toLocaleString('en-US')}, ${why}`;
    }
    case 'order': {
      const found =
        problem.found === '\u1026'
          ? `${describeCharacter('\u1026')}`
          : `${codePoint(problem.found[0])} before ${codePoints(problem.found.slice(1))}`;
      return (
        `${subject} has ${found} at ${unit} ${problem.position.toLocaleString('en-US')}, as Unicode normalisation stores it; ` +
        `store the typing order, ${codePoints(problem.typing)}`
      );
    }
  }
}
