// The Velmora mapping of the 47 character keys of a US keyboard.
// KEY_MAP and KEYBOARD_LAYOUT are both derived from KEY_TABLE so they cannot disagree.
// Combining marks are written as \u escapes so they stay visible in the source.

export interface KeyAssignment {
  /** Keyboard row of the main block, 1 (digits) to 4 (z row). */
  readonly row: 1 | 2 | 3 | 4;
  /** Key value without Shift; also names the physical key. */
  readonly key: string;
  /** Output without Shift. */
  readonly lower: string;
  /** Key value with Shift under the US layout. */
  readonly shiftKey: string;
  /** Output with Shift. */
  readonly upper: string;
}

export interface LayoutKey {
  readonly lower: string;
  readonly upper: string;
  readonly width: number;
}

type Row = [KeyAssignment['row'], string, string, string, string];

// [row, key, output, shifted key, shifted output]
const ROWS: readonly Row[] = [
  [1, '`', '`', '~', '~'],
  [1, '1', '၁', '!', 'ဠ'],
  [1, '2', '၂', '@', 'ဎ'],
  [1, '3', '၃', '#', 'ဋ'],
  [1, '4', '၄', '$', '$'],
  [1, '5', '၅', '%', '%'],
  [1, '6', '၆', '^', '^'],
  [1, '7', '၇', '&', 'ရ'],
  [1, '8', '၈', '*', '*'],
  [1, '9', '၉', '(', '('],
  [1, '0', '၀', ')', ')'],
  [1, '-', '-', '_', '_'],
  [1, '=', '=', '+', '+'],
  [2, 'q', 'ဆ', 'Q', 'ဈ'],
  [2, 'w', 'တ', 'W', 'ဝ'],
  [2, 'e', 'န', 'E', '\u105E'],
  [2, 'r', 'မ', 'R', '\u105F'],
  [2, 't', 'အ', 'T', 'ဍ'],
  [2, 'y', 'ပ', 'Y', '\u102B\u1032'],
  [2, 'u', 'က', 'U', 'ဥ'],
  [2, 'i', 'င', 'I', 'ၚ'],
  [2, 'o', 'သ', 'O', '\u1034'],
  [2, 'p', 'စ', 'P', 'ဏ'],
  [2, '[', 'ဟ', '{', 'ၯ'],
  [2, ']', '☆', '}', 'ၰ'],
  [2, '\\', '\\', '|', '|'],
  [3, 'a', '\u1031', 'A', 'ဗ'],
  [3, 's', '\u103B', 'S', '\u103E'],
  [3, 'd', '\u102D', 'D', '\u102E'],
  [3, 'f', '\u103A', 'F', '\u1039'],
  [3, 'g', '\u102B', 'G', '\u103D'],
  [3, 'h', '\u1037', 'H', '\u1036'],
  [3, 'j', '\u103C', 'J', '\u1032'],
  [3, 'k', '\u102F', 'K', 'ဒ'],
  [3, 'l', '\u1030', 'L', 'ဓ'],
  [3, ';', '\u1038', ':', 'ဂ'],
  [3, "'", "'", '"', '"'],
  [4, 'z', 'ဖ', 'Z', 'ဇ'],
  [4, 'x', 'ထ', 'X', 'ဌ'],
  [4, 'c', 'ခ', 'C', 'ဃ'],
  [4, 'v', 'လ', 'V', '\u1060'],
  [4, 'b', 'ဘ', 'B', 'ယ'],
  [4, 'n', 'ည', 'N', 'ဉ'],
  [4, 'm', '\u102C', 'M', 'ၜ'],
  [4, ',', ',', '<', '၊'],
  [4, '.', '\u108B', '>', '။'],
  [4, '/', '/', '?', '?'],
];

export const CHARACTER_KEY_WIDTH = 40;

export const KEY_TABLE: readonly KeyAssignment[] = Object.freeze(
  ROWS.map(([row, key, lower, shiftKey, upper]) => Object.freeze({ row, key, lower, shiftKey, upper })),
);

function buildKeyMap(): Readonly<Record<string, string>> {
  // No prototype, so lookups of names like "constructor" find nothing.
  const map = Object.create(null) as Record<string, string>;
  for (const { key, lower, shiftKey, upper } of KEY_TABLE) {
    map[key] = lower;
    map[shiftKey] = upper;
  }
  return Object.freeze(map);
}

function buildLayout(): Readonly<Record<string, LayoutKey>> {
  const layout = Object.create(null) as Record<string, LayoutKey>;
  for (const { key, lower, upper } of KEY_TABLE) {
    layout[key] = Object.freeze({ lower, upper, width: CHARACTER_KEY_WIDTH });
  }
  return Object.freeze(layout);
}

/** Key value (with or without Shift) -> output; 94 entries. */
export const KEY_MAP: Readonly<Record<string, string>> = buildKeyMap();

/**
 * Unshifted key value -> { lower, upper, width }; 47 entries.
 * Digit keys are index-like property names, so iterating this object does not
 * follow the keyboard; walk KEY_TABLE when order matters.
 */
export const KEYBOARD_LAYOUT: Readonly<Record<string, LayoutKey>> = buildLayout();

/** The output for a key value, or the key value itself when the map has none ("Enter", " ", a Karen character). */
export function mapKey(key: string): string {
  const out = KEY_MAP[key];
  return out === undefined ? key : out;
}

export interface KeyOfOutput {
  /** The physical key, named by its unshifted key value. */
  readonly key: string;
  readonly shift: boolean;
  /** The key value the press gives, Shift applied ("u", "U", "<"). */
  readonly value: string;
}

/** Output -> the press that types it; 94 entries, as every output of the table is distinct. */
export const KEY_OF_OUTPUT: ReadonlyMap<string, KeyOfOutput> = (() => {
  const map = new Map<string, KeyOfOutput>();
  for (const { key, lower, shiftKey, upper } of KEY_TABLE) {
    map.set(lower, Object.freeze({ key, shift: false, value: key }));
    map.set(upper, Object.freeze({ key, shift: true, value: shiftKey }));
  }
  return map;
})();

/** Whether a text is one output of a key: a character, or the two characters of Shift+Y. */
export function isKeyOutput(text: string): boolean {
  return KEY_OF_OUTPUT.has(text);
}

const ASSIGNMENT_OF_VALUE: ReadonlyMap<string, KeyAssignment> = new Map(
  KEY_TABLE.flatMap((a) => [[a.key, a] as const, [a.shiftKey, a] as const]),
);

/** Every key value of the 47 character keys, each key then its shifted value: 94 in keyboard order. */
export const ALL_KEY_VALUES: readonly string[] = Object.freeze(KEY_TABLE.flatMap((k) => [k.key, k.shiftKey]));

/**
 * The physical key of a key value, by its unshifted name: "U" is "u", "<" is ",".
 * Named keys ("Enter") and values no character key gives come back unchanged.
 */
export function physicalKey(value: string): string {
  return ASSIGNMENT_OF_VALUE.get(value)?.key ?? value;
}

/** The key value Shift gives on a character key ("4" -> "$"), or undefined for any other key. */
export function shiftedValue(key: string): string | undefined {
  const assignment = ASSIGNMENT_OF_VALUE.get(key);
  return assignment?.key === key ? assignment.shiftKey : undefined;
}

/** The distinct outputs of some key values that differ from the value itself, in order. */
export function keyOutputs(values: readonly string[]): string[] {
  const outputs: string[] = [];
  for (const value of values) {
    const output = mapKey(value);
    if (output !== value && !outputs.includes(output)) outputs.push(output);
  }
  return outputs;
}

/** Keys typed with the left hand; every other character key is a right-hand key. */
export const LEFT_HAND_KEYS: ReadonlySet<string> = new Set([
  ...['`', '1', '2', '3', '4', '5'],
  ...['q', 'w', 'e', 'r', 't'],
  ...['a', 's', 'd', 'f', 'g'],
  ...['z', 'x', 'c', 'v', 'b'],
]);
