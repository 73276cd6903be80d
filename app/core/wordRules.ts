// What a meaning of a word list may hold: characters a key types, no white space at its ends,
// marks in typing order. The build's checker of the shipped list and the import of a
// teacher's list both judge meanings here. Nothing here changes a meaning: lists are never
// normalised, since Unicode normalisation reorders marks the learner types in another order.
import { KEY_TABLE } from './keymap';
import { keyOutputs } from './wordlist';

const ALL_KEYS = KEY_TABLE.flatMap((k) => [k.key, k.shiftKey]);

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

const escape = (text: string) => text.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');

// Every key output, longest first so "ါဲ" wins over "ါ"; sticky, so matching stops at the
// first part no key types.
const TOKEN_PATTERN = new RegExp(
  keyOutputs(ALL_KEYS)
    .sort((a, b) => b.length - a.length)
    .map(escape)
    .join('|'),
  'gy',
);

/** A meaning split into key outputs, or null when some part of it no key types. */
export function tokenize(text: string): string[] | null {
  const tokens = text.match(TOKEN_PATTERN) ?? [];
  let length = 0;
  for (const token of tokens) length += token.length;
  return length === text.length ? tokens : null;
}

// A meaning that breaks no rule, in one test: the common case of a long list.
const FIT_MEANING = new RegExp(
  `^(?! )(?!.* $)(?!.*\u1037[\u1039\u103A])[${[...MEANING_CHARACTERS].map(escape).join('')}]+$`,
);

/** "U+XXXX" for the character's code point. */
export function codePoint(c: string): string {
  return `U+${c.codePointAt(0)!.toString(16).toUpperCase().padStart(4, '0')}`;
}

export type MeaningProblem =
  | { readonly kind: 'blank' }
  | { readonly kind: 'padded' }
  /** `typed`: a key types it, but a meaning may not hold it (digits, punctuation). Positions count from 1. */
  | { readonly kind: 'character'; readonly char: string; readonly position: number; readonly typed: boolean }
  /** The dot below stands before `mark` (asat or virama), the order normalisation leaves. */
  | { readonly kind: 'order'; readonly mark: string; readonly position: number };

/** Every rule the meaning breaks, in reading order; empty when it is fit to type. */
export function meaningProblems(meaning: string): MeaningProblem[] {
  if (FIT_MEANING.test(meaning)) return [];
  if (meaning.trim() === '') return [{ kind: 'blank' }];
  const problems: MeaningProblem[] = [];
  if (meaning !== meaning.trim()) problems.push({ kind: 'padded' });
  let at = 0;
  for (const char of meaning) {
    at += char.length;
    if (MEANING_CHARACTERS.has(char)) continue;
    problems.push({
      kind: 'character',
      char,
      position: at - char.length + 1,
      typed: TYPED_CHARACTERS.has(char) || char === ' ',
    });
  }
  // Canonical ordering moves the dot below (class 7) ahead of asat and virama (class 9).
  for (const swapped of meaning.matchAll(/\u1037([\u1039\u103A])/g)) {
    problems.push({ kind: 'order', mark: swapped[1], position: swapped.index + 1 });
  }
  return problems;
}

/** The problem in words, after a label naming the record; `subject` names the field ("meaning"). */
export function describeMeaningProblem(problem: MeaningProblem, subject = 'meaning'): string {
  switch (problem.kind) {
    case 'blank':
      return `${subject} is empty or blank`;
    case 'padded':
      return `${subject} has white space at an end`;
    case 'character': {
      const why = problem.typed
        ? 'which a meaning may not hold (Myanmar letters and marks, space, "(", ")" and "/" only)'
        : 'which no key types';
      return `${subject} has ${codePoint(problem.char)} ${JSON.stringify(problem.char)} at character ${problem.position}, ${why}`;
    }
    case 'order':
      return (
        `${subject} has U+1037 before ${codePoint(problem.mark)} at character ${problem.position}; ` +
        'store the typing order (asat or virama, then dot below), not the normalised one'
      );
  }
}
