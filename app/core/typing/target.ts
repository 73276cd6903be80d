// The one model of a typing target: what it awaits next and whether a key
// output is accepted there. Lessons, dictionary practice, the normal game, the
// dictionary game and the race all ask it.
import { isKeyOutput } from '../keyboard/keymap';

/** The target's character at the typed text's length, or undefined once typed is as long. */
export function expectedNextChar(target: string, typed: string): string | undefined {
  return typed.length < target.length ? target[typed.length] : undefined;
}

/**
 * What every on-screen keyboard lights after `typed`: the target's next character, or null
 * at its end. Where Shift+Y's pair comes next this is its first character, G's: the pair is
 * typed as G then Shift+J too, and the keyboard teaches one character to a key.
 */
export function dueOutput(target: string, typed: string): string | null {
  return expectedNextChar(target, typed) ?? null;
}

/** The key output the target awaits after `typed`: the two characters of Shift+Y where they come next, else the next character. */
export function awaitedOutput(target: string, typed: string): string | undefined {
  const at = typed.length;
  if (at >= target.length) return undefined;
  const pair = target.slice(at, at + 2);
  return pair.length === 2 && isKeyOutput(pair) ? pair : target[at];
}

/**
 * Whether a key output is the next piece of the target: its next character, or
 * a longer output (Shift+Y gives two characters) that the rest begins with.
 */
export function acceptsOutput(target: string, typed: string, output: string): boolean {
  if (output === expectedNextChar(target, typed)) return true;
  return output.length > 1 && target.startsWith(output, typed.length);
}

/** Whether some key types a character: a key output, or the space bar. */
export function isTypable(char: string): boolean {
  return char === ' ' || isKeyOutput(char);
}

/**
 * The characters no key types that come next in the target from `at`, such as
 * the sign "၏": they are given to the learner rather than asked for.
 */
export function givenAt(target: string, at: number): string {
  let end = at;
  while (end < target.length && !isTypable(target[end])) end++;
  return target.slice(at, end);
}
