// The drawn keyboard of the bird and underwater games as data: rows, widths,
// legends, Shift symbols, the key token of a press and the reverse map.
// No DOM and no Preact here; KeyboardPanel.tsx renders it.
import { KEY_MAP, mapKey } from '../../core/keyboard/keymap';

/** Named keys are drawn two units wide; every other key one. */
export const SPECIAL_KEY_LABELS: Readonly<Record<string, string>> = Object.freeze({
  Back: '⌫',
  Tab: 'Tab',
  Caps: 'Caps',
  Enter: '↵',
  Shift: '⇧',
});

/** The four drawn rows, by key name: 15, 15, 15 and 14 units wide. */
export const PANEL_KEY_ROWS: readonly (readonly string[])[] = Object.freeze([
  Object.freeze(['`', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 'Back']),
  Object.freeze(['Tab', 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', '\\']),
  Object.freeze(['Caps', 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', "'", 'Enter']),
  Object.freeze(['Shift', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', 'Shift']),
]);

/** What Shift gives on the US layout for the keys that are not letters. */
export const SHIFT_SYMBOLS: Readonly<Record<string, string>> = Object.freeze({
  '`': '~',
  '1': '!',
  '2': '@',
  '3': '#',
  '4': '$',
  '5': '%',
  '6': '^',
  '7': '&',
  '8': '*',
  '9': '(',
  '0': ')',
  '-': '_',
  '=': '+',
  '[': '{',
  ']': '}',
  '\\': '|',
  ';': ':',
  "'": '"',
  ',': '<',
  '.': '>',
  '/': '?',
});

/** Shifted symbol -> the key that carries it. */
export const SYMBOL_BASE_KEYS: Readonly<Record<string, string>> = Object.freeze(
  Object.fromEntries(Object.entries(SHIFT_SYMBOLS).map(([key, symbol]) => [symbol, key])),
);

export function isSpecialKey(key: string): boolean {
  return Object.hasOwn(SPECIAL_KEY_LABELS, key);
}

export function keyUnits(key: string): number {
  return isSpecialKey(key) ? 2 : 1;
}

/** The one-character keys of the rows, in row order, repeats dropped. */
export function characterKeys(rows: readonly (readonly string[])[]): string[] {
  return [...new Set(rows.flat().filter((key) => !isSpecialKey(key)))];
}

/** The key value Shift gives on a key: its symbol, a letter's capital, or undefined. */
export function shiftedForm(key: string): string | undefined {
  if (/^[a-z]$/.test(key)) return key.toUpperCase();
  return Object.hasOwn(SHIFT_SYMBOLS, key) ? SHIFT_SYMBOLS[key] : undefined;
}

export interface KeyStroke {
  /** The physical key, as its unshifted name. */
  readonly key: string;
  readonly shift: boolean;
}

/**
 * Karen output -> the key that types it. For each key in row order its own output and then its
 * shifted output are entered, skipping outputs that are the key value itself; the first entry wins.
 */
export function buildReverseMap(rows: readonly (readonly string[])[]): ReadonlyMap<string, KeyStroke> {
  const map = new Map<string, KeyStroke>();
  const enter = (value: string, stroke: KeyStroke) => {
    const output = mapKey(value);
    if (output !== value && !map.has(output)) map.set(output, Object.freeze(stroke));
  };
  for (const key of characterKeys(rows)) {
    enter(key, { key, shift: false });
    const shifted = shiftedForm(key);
    if (shifted !== undefined) enter(shifted, { key, shift: true });
  }
  return map;
}

/**
 * The key values of the rows as the word-list inventory walks them: each key, then its shifted form.
 */
export function keyValuesWithShift(rows: readonly (readonly string[])[]): string[] {
  return characterKeys(rows).flatMap((key) => {
    const shifted = shiftedForm(key);
    return shifted === undefined ? [key] : [key, shifted];
  });
}

/**
 * The physical key of a press, by name: a capital becomes its letter, a shifted symbol its base key.
 * Key names such as "Enter" come back unchanged (and so are not one character long).
 */
export function keyToken(value: string): string {
  if (value.length !== 1) return value;
  if (value >= 'A' && value <= 'Z') return value.toLowerCase();
  return Object.hasOwn(SYMBOL_BASE_KEYS, value) ? SYMBOL_BASE_KEYS[value] : value;
}

/** The big legend of a drawn key, unshifted or shifted. */
export function keyLegend(key: string, shifted: boolean): string {
  if (isSpecialKey(key)) return SPECIAL_KEY_LABELS[key];
  if (!shifted) return KEY_MAP[key] ?? key;
  const form = shiftedForm(key);
  return form === undefined ? (KEY_MAP[key] ?? key) : mapKey(form);
}
