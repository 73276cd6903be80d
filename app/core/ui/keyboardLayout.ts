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

export interface Lighting {
  /** Unshifted key value of the lit character key, or null. */
  readonly charKey: string | null;
  readonly leftShift: boolean;
  readonly rightShift: boolean;
  readonly space: boolean;
}

/** Which keys to light for the output due next (null: none). Held Shift plays no part. */
export function keyboardLighting(due: string | null): Lighting {
  // Outputs are distinct, so the key whose lower or upper output is the target is the one found here.
  const position = due === null ? undefined : KEY_OF_OUTPUT.get(due);
  const shifted = position !== undefined && position.shift;
  // Shift is pressed by the hand that does not press the key.
  const leftHandKey = position !== undefined && LEFT_HAND_KEYS.has(position.key);
  return {
    charKey: position ? position.key : null,
    leftShift: shifted && !leftHandKey,
    rightShift: shifted && leftHandKey,
    space: due === ' ',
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

/** How a page fits the keyboard box into the region it gives it. */
export interface ScaleBounds {
  readonly min: number;
  readonly max: number;
  /** Pixels of the region's width and height the box leaves free. */
  readonly inset: number;
}

/**
 * The keyboard box's scale for a measured region, given the scale in force: the largest that
 * fits, within the bounds. An unmeasured region (0 wide or high) keeps the scale; a region
 * whose height does not bound the keyboard is measured as Infinity high.
 */
export function fitKeyboardScale(
  current: number,
  width: number,
  height: number,
  { min, max, inset }: ScaleBounds,
): number {
  if (width === 0 || height === 0) return current;
  const fit = Math.min((width - inset) / KEYBOARD_BOX_WIDTH, (height - inset) / KEYBOARD_BOX_HEIGHT);
  return nextScale(current, Math.min(max, Math.max(min, fit)));
}

/** Pages that share the window's height with the keyboard use a compact layout up to this height. */
export const COMPACT_MAX_HEIGHT = 1080;

export function isCompact(innerHeight: number): boolean {
  return innerHeight <= COMPACT_MAX_HEIGHT;
}

/** A key's box in keyboard.css: its height, the margin around it and its corner radius. */
export const KEY_HEIGHT = 44;
export const KEY_MARGIN = 2;
export const KEY_RADIUS = 8;

/** A hard-edged shadow as CSS writes it: offset down, spread, and black at this opacity. */
interface KeyShadow {
  readonly dy: number;
  readonly spread: number;
  readonly opacity: number;
}

/** The keys' resting shadow, top shadow first as in CSS: a one-pixel rim and a two-pixel drop. */
const KEY_SHADOWS: readonly KeyShadow[] = [
  { dy: 1, spread: 1, opacity: 0.08 },
  { dy: 2, spread: 0, opacity: 0.05 },
];

/**
 * The resting shadows of one row's keys, drawn once as the row's picture. A shadow on each key
 * is redrawn with every key that lights near it, and without a GPU that cost most of a frame;
 * a picture behind the keys costs nothing more when one of them changes. Each key's opaque
 * ground covers the picture inside its border, as CSS clips a shadow there.
 */
export function rowShadowPicture(row: readonly KeyCap[]): string {
  const lefts: number[] = [];
  let width = 0;
  for (const cap of row) {
    lefts.push(width + KEY_MARGIN);
    width += cap.width + 2 * KEY_MARGIN;
  }
  // Bottom shadow first, so the top one is drawn over it.
  const layers = [...KEY_SHADOWS].reverse().map(({ dy, spread, opacity }) => {
    const rects = row.map(
      (cap, i) =>
        `<rect x='${lefts[i] - spread}' y='${KEY_MARGIN + dy - spread}' width='${cap.width + 2 * spread}' height='${KEY_HEIGHT + 2 * spread}' rx='${KEY_RADIUS + spread}'/>`,
    );
    return `<g fill-opacity='${opacity}'>${rects.join('')}</g>`;
  });
  const svg = `<svg xmlns='http://www.w3.org/2000/svg' width='${width}' height='${KEY_HEIGHT + 2 * KEY_MARGIN}'>${layers.join('')}</svg>`;
  // Only what a URL in CSS cannot hold is escaped, to keep every page's HTML small.
  return `url("data:image/svg+xml,${svg.replaceAll('<', '%3C').replaceAll('>', '%3E')}")`;
}
