// A text split into key outputs, the pieces a learner types one press each.
import { ALL_KEY_VALUES, keyOutputs } from './keymap';

/** The outputs that differ from the key value typing them: the Karen characters, "☆" and Shift+Y's pair. */
export const MAPPED_OUTPUTS: readonly string[] = Object.freeze(keyOutputs(ALL_KEY_VALUES));

const escape = (text: string) => text.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');

// Longest first so "ါဲ" (Shift+Y) wins over "ါ"; sticky, so matching stops at
// the first part no key types.
const OUTPUT_PATTERN = new RegExp(
  [...MAPPED_OUTPUTS]
    .sort((a, b) => b.length - a.length)
    .map(escape)
    .join('|'),
  'gy',
);

/** A text split into mapped key outputs, or null when some part of it no key types (or types as itself). */
export function tokenize(text: string): string[] | null {
  OUTPUT_PATTERN.lastIndex = 0;
  const tokens = text.match(OUTPUT_PATTERN) ?? [];
  let length = 0;
  for (const token of tokens) length += token.length;
  return length === text.length ? tokens : null;
}
