// A text split into key outputs, the pieces a learner types one press each.
import { ALL_KEY_VALUES, KEY_OF_OUTPUT, keyOutputs } from './keymap';

/** The outputs that differ from the key value typing them: the Karen characters, "☆" and Shift+Y's pair. */
export const MAPPED_OUTPUTS: readonly string[] = Object.freeze(keyOutputs(ALL_KEY_VALUES));

const escape = (text: string) => text.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');

/**
 * A splitter into the given outputs. Longest first so "ါဲ" (Shift+Y) wins over "ါ"; sticky,
 * so matching stops at the first part none of them types.
 */
function splitterOf(outputs: readonly string[]): (text: string) => string[] | null {
  const pattern = new RegExp(
    [...outputs]
      .sort((a, b) => b.length - a.length)
      .map(escape)
      .join('|'),
    'gy',
  );
  return (text) => {
    pattern.lastIndex = 0;
    const tokens = text.match(pattern) ?? [];
    let length = 0;
    for (const token of tokens) length += token.length;
    return length === text.length ? tokens : null;
  };
}

/** A text split into mapped key outputs, or null when some part of it no key types (or types as itself). */
export const tokenize = splitterOf(MAPPED_OUTPUTS);

/** A text split into any of the 94 outputs, the ASCII ones a key types as itself included; null when some part no key types. */
export const splitKeyOutputs = splitterOf([...KEY_OF_OUTPUT.keys()]);
