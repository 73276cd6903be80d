// The drawn keyboard as data: rows, widths, legends and which keys to light.
// No DOM and no Preact here; OnScreenKeyboard.tsx renders it.
import { KEYBOARD_LAYOUT, KEY_OF_OUTPUT, KEY_TABLE, LEFT_HAND_KEYS } from '../keyboard/keymap';

export type SpecialKeyId =
  | 'backspace'
  | 'tab'
  | 'caps'
  | 'enter'
  | 'left-shift'
  | 'right-shift'
  | 'left-ctrl'
  | 'system'
  | 'left-alt'
  | 'space'
  | 'right-alt'
  | 'fn'
  | 'right-ctrl';

export type KeyCap =
  | {
      readonly kind: 'char';
      /** Unshifted key value. */
      readonly key: string;
      readonly width: number;
      readonly lower: string;
      readonly upper: string;
      /** Latin characters printed on the key, without and with Shift. */
      readonly latinLower: string;
      readonly latinUpper: string;
    }
  | { readonly kind: 'special'; readonly id: SpecialKeyId; readonly label: string; readonly width: number };

function charKeys(row: number): KeyCap[] {
  // The shifted key value is what the US layout prints above the unshifted one.
  return KEY_TABLE.filter((k) => k.row === row).map(({ key, shiftKey }) => {
    const { lower, upper, width } = KEYBOARD_LAYOUT[key];
    return { kind: 'char', key, width, lower, upper, latinLower: key, latinUpper: shiftKey };
  });
}

function special(id: SpecialKeyId, label: string, width: number): KeyCap {
  return { kind: 'special', id, label, width };
}

/** Five rows, left to right; labels of the symbol keys (Backspace arrow, system squares) are drawn by the view. */
export const KEYBOARD_ROWS: readonly (readonly KeyCap[])[] = [
  [...charKeys(1), special('backspace', 'Backspace', 76)],
  [special('tab', 'Tab', 58), ...charKeys(2)],
  [special('caps', 'Caps', 68), ...charKeys(3), special('enter', 'Enter', 76)],
  [special('left-shift', 'Shift', 68), ...charKeys(4), special('right-shift', 'Shift', 68)],
  [
    special('left-ctrl', 'Ctrl', 56),
    special('system', 'System', 56),
    special('left-alt', 'Alt', 56),
    special('space', 'Space', 200),
    special('right-alt', 'Alt', 56),
    special('fn', 'Fn', 56),
    special('right-ctrl', 'Ctrl', 56),
  ],
];

/** Laid-out size of the keyboard box that pages reserve and scale. */
export const KEYBOARD_BOX_WIDTH = 688;
export const KEYBOARD_BOX_HEIGHT = 296;

export interface LightingInput {
  currentKey?: string | null;
  compositeExpected?: string | null;
  highlightLeftShift?: boolean;
  highlightRightShift?: boolean;
}

export interface Lighting {
  /** Unshifted key value of the lit character key, or null. */
  readonly charKey: string | null;
  readonly leftShift: boolean;
  readonly rightShift: boolean;
  readonly space: boolean;
}

/** Which keys to light for the next piece of the target. Held Shift plays no part. */
export function keyboardLighting({
  currentKey = null,
  compositeExpected = null,
  highlightLeftShift = false,
  highlightRightShift = false,
}: LightingInput): Lighting {
  const target = compositeExpected || currentKey || null;
  // Outputs are distinct, so the key whose lower or upper output is the target is the one found here.
  const position = target === null ? undefined : KEY_OF_OUTPUT.get(target);
  const shiftByLeftHand = position !== undefined && position.shift && LEFT_HAND_KEYS.has(position.key);
  const shiftByRightHand = position !== undefined && position.shift && !LEFT_HAND_KEYS.has(position.key);
  return {
    charKey: position ? position.key : null,
    leftShift: highlightLeftShift || shiftByRightHand,
    rightShift: highlightRightShift || shiftByLeftHand,
    space: currentKey === ' ',
  };
}

/**
 * The scale to apply given the current one and a newly measured one: moves
 * smaller than 0.01 are dropped so that resizing does not redraw needlessly.
 */
export function nextScale(current: number, measured: number): number {
  // The epsilon keeps a move of exactly 0.01 from being lost to float error.
  return Math.abs(measured - current) < 0.01 - 1e-9 ? current : measured;
}

/** Pages that share the window's height with the keyboard use a compact layout up to this height. */
export const COMPACT_MAX_HEIGHT = 1080;

export function isCompact(innerHeight: number): boolean {
  return innerHeight <= COMPACT_MAX_HEIGHT;
}
