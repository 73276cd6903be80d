// The key presses that type a Karen text with the Velmora mapping, for
// demonstrations and for driving the games in tests.
import { KEY_OF_OUTPUT } from '../../core/keyboard/keymap';

export interface KeyPress {
  /** The key value the press gives, Shift applied ("u", "U", "<"). */
  key: string;
  shift: boolean;
}

/** The press that types one key's output, if a key types it. */
export function keyPressFor(output: string): KeyPress | undefined {
  const found = KEY_OF_OUTPUT.get(output);
  return found && { key: found.value, shift: found.shift };
}

/** One press per character (space and unmapped characters as themselves). */
export function keyPressesFor(text: string): KeyPress[] {
  return [...text].map((ch) => keyPressFor(ch) ?? { key: ch, shift: false });
}
