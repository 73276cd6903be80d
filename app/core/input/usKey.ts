// The key value a US layout gives for the physical key of a press, so the
// mapping follows the keys the on-screen keyboard shows whatever layout the
// desktop has set (on a French layout the key right of L gives "m", on a
// Norwegian one "ø"; both are ";" here).
import { KEY_TABLE, type KeyAssignment } from '../keyboard/keymap';

/** The parts of a KeyboardEvent that decide the US key value. */
export interface KeyPress {
  readonly key: string;
  readonly code: string;
  readonly isComposing?: boolean;
  getModifierState(name: string): boolean;
}

const PUNCTUATION_CODES: Readonly<Record<string, string>> = {
  '`': 'Backquote',
  '-': 'Minus',
  '=': 'Equal',
  '[': 'BracketLeft',
  ']': 'BracketRight',
  '\\': 'Backslash',
  ';': 'Semicolon',
  "'": 'Quote',
  ',': 'Comma',
  '.': 'Period',
  '/': 'Slash',
};

/** The physical key code ("KeyQ", "Digit1", "Semicolon") of a key named by its unshifted US value. */
export function codeOfKey(key: string): string | undefined {
  if (/^[a-z]$/.test(key)) return `Key${key.toUpperCase()}`;
  if (/^[0-9]$/.test(key)) return `Digit${key}`;
  return Object.hasOwn(PUNCTUATION_CODES, key) ? PUNCTUATION_CODES[key] : undefined;
}

const BY_CODE = new Map<string, KeyAssignment>();
for (const assignment of KEY_TABLE) {
  const code = codeOfKey(assignment.key);
  if (code !== undefined) BY_CODE.set(code, assignment);
}

// Text a Myanmar or Karen system layout typed on purpose; it is taken as it comes.
const MYANMAR = /^[\u1000-\u109F]/;

/**
 * The US key value of the pressed key: for the 47 character keys, the key's US
 * legend by Shift (and Caps Lock for the letters) from the event's modifier state;
 * for every other key its own key value. The key value is kept where the press
 * has no usable code or comes from an input method.
 */
export function usKeyValue(event: KeyPress): string {
  const { key } = event;
  // The right Alt key of a European layout; under a US layout it is plain Alt.
  if (key === 'AltGraph') return 'Alt';
  const assignment = BY_CODE.get(event.code);
  if (assignment === undefined || event.isComposing === true || key === 'Process' || MYANMAR.test(key)) return key;
  // A key value that already shows Shift counts as shifted: synthesized presses
  // (WebDriver's "U") come without the Shift modifier.
  if (key === assignment.shiftKey) return key;
  const capsLock = /^[a-z]$/.test(assignment.key) && event.getModifierState('CapsLock');
  return event.getModifierState('Shift') !== capsLock ? assignment.shiftKey : assignment.key;
}
