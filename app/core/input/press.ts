// One reading of a key press for every page and game: what kind of key it is
// and, for a character key, the text the Velmora mapping gives it.
import { mapKey } from '../keyboard/keymap';

export type PressKind =
  /** A key that types: the 47 mapped keys, the space bar, a character from a system layout. */
  | 'character'
  | 'backspace'
  | 'enter'
  | 'escape'
  | 'tab'
  /** Shift, Control, Alt, Meta, Caps Lock and the other lock and modifier keys. */
  | 'modifier'
  /** Arrows, Home, End, Page Up and Page Down. */
  | 'navigation'
  /** F1 to F24. */
  | 'function'
  /** Any other named key (Delete, Insert, a dead key). */
  | 'other';

export interface Press {
  readonly kind: PressKind;
  /** The US key value of the physical key ("u", "U", "Enter"). */
  readonly value: string;
  /** What the press types: the mapped output of a character key; the key value otherwise. */
  readonly output: string;
  /** The event's time stamp, in the clock of performance.now(). */
  readonly at: number;
}

const MODIFIERS = new Set([
  'Shift',
  'Control',
  'Alt',
  'AltGraph',
  'Meta',
  'OS',
  'Super',
  'Hyper',
  'Fn',
  'FnLock',
  'CapsLock',
  'NumLock',
  'ScrollLock',
  'Symbol',
  'SymbolLock',
]);

const NAVIGATION = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);

const NAMED: Readonly<Record<string, PressKind>> = {
  Backspace: 'backspace',
  Enter: 'enter',
  Escape: 'escape',
  Tab: 'tab',
};

export function classifyPress(value: string): PressKind {
  // One code point is a character; key names are longer ("Enter", "F5").
  if ([...value].length === 1) return 'character';
  if (Object.hasOwn(NAMED, value)) return NAMED[value];
  if (MODIFIERS.has(value)) return 'modifier';
  if (NAVIGATION.has(value)) return 'navigation';
  if (/^F([1-9]|1[0-9]|2[0-4])$/.test(value)) return 'function';
  return 'other';
}

/**
 * Keys every page and game passes over with their default action: modifiers (Shift is
 * still tracked where a page draws it), Tab, which moves the focus, and function keys.
 */
export function isPassedOver(press: Press): boolean {
  return press.kind === 'modifier' || press.kind === 'tab' || press.kind === 'function';
}

/** The press of a US key value at a time. */
export function pressOf(value: string, at = 0): Press {
  const kind = classifyPress(value);
  return { kind, value, output: kind === 'character' ? mapKey(value) : value, at };
}
