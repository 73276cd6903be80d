// The key presses that type a Karen text with the Velmora mapping, for
// demonstrations and for driving the games in tests.
import { KEY_TABLE } from '../../core/keyboard/keymap';

export interface KeyPress {
  /** The key value the press gives, Shift applied ("u", "U", "<"). */
  key: string;
  shift: boolean;
}

const PRESS_OF: ReadonlyMap<string, KeyPress> = (() => {
  const map = new Map<string, KeyPress>();
  for (const { key, lower, shiftKey, upper } of KEY_TABLE) {
    if (!map.has(lower)) map.set(lower, { key, shift: false });
    if (!map.has(upper)) map.set(upper, { key: shiftKey, shift: true });
  }
  return map;
})();

/** The press that types one key's output, if a key types it. */
export function keyPressFor(output: string): KeyPress | undefined {
  return PRESS_OF.get(output);
}

/** One press per character (space and unmapped characters as themselves). */
export function keyPressesFor(text: string): KeyPress[] {
  return [...text].map((ch) => PRESS_OF.get(ch) ?? { key: ch, shift: false });
}
