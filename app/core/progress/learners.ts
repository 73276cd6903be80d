// The learners who share a computer, as names go: how a name typed is cleaned, when two names
// are the same, why one is refused, and the order the chooser lists them in. Pure.

/** The longest name, in characters (code points) after cleaning. */
export const NAME_MAX = 40;
/** The most learners one computer keeps. */
export const LEARNER_LIMIT = 200;

export interface Learner {
  readonly id: string;
  readonly name: string;
  /** Milliseconds since the epoch. */
  readonly createdAt: number;
  /** When the learner was last chosen or added. */
  readonly lastActiveAt: number;
}

/** The stored value as a learner, or null where it does not read as one. */
export function asLearner(value: unknown): Learner | null {
  if (value === null || typeof value !== 'object') return null;
  const { id, name, createdAt, lastActiveAt } = value as Record<string, unknown>;
  const time = (t: unknown) => typeof t === 'number' && Number.isFinite(t);
  if (typeof id !== 'string' || id === '' || typeof name !== 'string' || name.trim() === '') return null;
  return time(createdAt) && time(lastActiveAt) ? (value as Learner) : null;
}

/** What a page needs of the learner in use: whose progress it keeps, and the name it shows. */
export interface LearnerRef {
  readonly id: string;
  readonly name: string;
}

/** The learner every computer starts with, and who keeps the progress of the releases before learners. */
export const FIRST_LEARNER: LearnerRef = Object.freeze({ id: 'learner-1', name: 'Learner 1' });

export type NameRefusal =
  | { readonly kind: 'empty' }
  | { readonly kind: 'control' }
  | { readonly kind: 'long'; readonly length: number }
  | { readonly kind: 'taken'; readonly by: string };

export type NameCheck =
  { readonly ok: true; readonly name: string } | { readonly ok: false; readonly refusal: NameRefusal };

// White space and the invisible marks a paste brings along (zero-width space, word joiner,
// byte order mark) mean nothing at either end of a name.
const ENDS = /^[\s\u200B\u2060\uFEFF]+|[\s\u200B\u2060\uFEFF]+$/gu;
// Control characters (tab, line breaks, NUL), line and paragraph separators, and halves of a
// character: none can be shown on one line of a button.
const NOT_ON_ONE_LINE = /[\p{Cc}\p{Zl}\p{Zp}\p{Cs}]/u;

/** The name as kept: in composed form, trimmed. */
export function cleanName(typed: string): string {
  return typed.normalize('NFC').replace(ENDS, '');
}

/** Characters as a learner counts them: code points, not UTF-16 units. */
export const nameLength = (name: string) => [...name].length;

/**
 * What two names are compared by: compatibility forms made plain, case folded (through upper
 * case, so that "ß" meets "SS" and "ς" meets "σ"), and runs of space as one.
 */
export function nameKey(name: string): string {
  return cleanName(name).normalize('NFKC').toUpperCase().toLowerCase().normalize('NFKC').replace(/\s+/gu, ' ');
}

/**
 * Whether `typed` can name a learner among `learners`; `self` is the learner being renamed,
 * whose own name does not count against it.
 */
export function checkName(typed: string, learners: readonly Learner[], self?: string): NameCheck {
  const name = cleanName(typed);
  if (NOT_ON_ONE_LINE.test(name)) return { ok: false, refusal: { kind: 'control' } };
  if (name === '') return { ok: false, refusal: { kind: 'empty' } };
  const length = nameLength(name);
  if (length > NAME_MAX) return { ok: false, refusal: { kind: 'long', length } };
  const key = nameKey(name);
  const same = learners.find((learner) => learner.id !== self && nameKey(learner.name) === key);
  return same ? { ok: false, refusal: { kind: 'taken', by: same.name } } : { ok: true, name };
}

/** Why a name was refused, in one line. */
export function refusalText(refusal: NameRefusal): string {
  switch (refusal.kind) {
    case 'empty':
      return 'Type a name: spaces alone are not one.';
    case 'control':
      return 'A name is one line of text: tabs, line breaks and other control characters cannot be in it.';
    case 'long':
      return `That name is ${refusal.length} characters long; a name has at most ${NAME_MAX}.`;
    case 'taken':
      return `“${refusal.by}” is already a learner on this computer: choose another name.`;
  }
}

/** Said when the computer keeps as many learners as it can. */
export const FULL_TEXT = `This computer has ${LEARNER_LIMIT} learners, the most it keeps: remove one to add another.`;

/** Most recently active first; among learners never told apart by that, the newest first. */
export function byRecent(learners: readonly Learner[]): Learner[] {
  return [...learners].sort((a, b) => b.lastActiveAt - a.lastActiveAt || b.createdAt - a.createdAt);
}

/** A learner's name and id, as a page keeps them. */
export const refOf = ({ id, name }: LearnerRef): LearnerRef => ({ id, name });
