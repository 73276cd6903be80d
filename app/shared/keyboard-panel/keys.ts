// The drawn keyboard of the bird and underwater games as data: rows, widths,
// legends and the key values a panel offers. The rows' character keys, shifted
// values, the physical key of a press and output -> key come from the key map.
// No DOM and no Preact here; KeyboardPanel.tsx renders it.
import { KEY_MAP, KEY_TABLE, mapKey, shiftedValue, type KeyAssignment } from '../../core/keyboard/keymap';

/** Named keys are drawn two units wide; every other key one. */
export const SPECIAL_KEY_LABELS: Readonly<Record<string, string>> = Object.freeze({
  Back: '⌫',
  Tab: 'Tab',
  Caps: 'Caps',
  Enter: '↵',
  Shift: '⇧',
});

function rowKeys(row: KeyAssignment['row']): string[] {
  return KEY_TABLE.filter((k) => k.row === row).map(({ key }) => key);
}

/** The four drawn rows, by key name: 15, 15, 15 and 14 units wide. */
export const PANEL_KEY_ROWS: readonly (readonly string[])[] = Object.freeze([
  Object.freeze([...rowKeys(1), 'Back']),
  Object.freeze(['Tab', ...rowKeys(2)]),
  Object.freeze(['Caps', ...rowKeys(3), 'Enter']),
  Object.freeze(['Shift', ...rowKeys(4), 'Shift']),
]);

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

/**
 * The key values of the rows as the word-list inventory walks them: each key, then its shifted form.
 */
export function keyValuesWithShift(rows: readonly (readonly string[])[]): string[] {
  return characterKeys(rows).flatMap((key) => {
    const shifted = shiftedValue(key);
    return shifted === undefined ? [key] : [key, shifted];
  });
}

/** The big legend of a drawn key, unshifted or shifted. */
export function keyLegend(key: string, shifted: boolean): string {
  if (isSpecialKey(key)) return SPECIAL_KEY_LABELS[key];
  if (!shifted) return KEY_MAP[key] ?? key;
  const form = shiftedValue(key);
  return form === undefined ? (KEY_MAP[key] ?? key) : mapKey(form);
}
