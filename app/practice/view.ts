// What the practice page says about the keys: each output's place on the strip, how close it
// is to the target in words, and what a text changed. Pure.
import { figuresOf, standing, type Focus, type PracticeChange, type PracticeState } from '../core/practice/model';
import type { Shortfall } from '../core/practice/keyFigures';

/** An output's place on the strip: how close to the target, not judged yet, or not in play. */
export type KeyState = 'at' | 'near' | 'far' | 'new' | 'locked';

/** Closer than this, and an output short of the target is near it. */
export const NEAR = 0.8;

export interface StripKey {
  readonly output: string;
  readonly state: KeyState;
  readonly focus: boolean;
  /** The key in words, for its title and for assistive technology. */
  readonly description: string;
}

const SHORTFALL_WORDS: Readonly<Record<Shortfall, string>> = { new: 'new', slow: 'slow', missed: 'missed' };

function figuresInWords(state: PracticeState, output: string): string {
  const { speed, share } = standing(state, output);
  const presses = figuresOf(state, output).recent.length;
  const parts = [
    speed === null ? null : `${Math.round(speed)} characters a minute`,
    share === null ? null : `${Math.round(share * 100)} % of the last ${presses} presses right`,
  ];
  return parts.filter((p) => p !== null).join(', ');
}

/** Every output in the order they come into play: those in play first, as they came. */
export function stripKeys(state: PracticeState, order: readonly string[], focus: Focus | null): StripKey[] {
  const playing = new Set(state.inPlay);
  const waiting = order.filter((o) => !playing.has(o));
  return [...state.inPlay, ...waiting].map((output) => {
    if (!playing.has(output))
      return { output, state: 'locked', focus: false, description: `${output}, not in play yet` };
    const { judged, atTarget, closeness, shortfall } = standing(state, output);
    const keyState: KeyState = !judged ? 'new' : atTarget ? 'at' : closeness >= NEAR ? 'near' : 'far';
    const isFocus = focus?.output === output;
    const how = !judged
      ? 'new, not judged yet'
      : atTarget
        ? `at the target: ${figuresInWords(state, output)}`
        : `${SHORTFALL_WORDS[shortfall!]}: ${figuresInWords(state, output)}`;
    return { output, state: keyState, focus: isFocus, description: `${output}${isFocus ? ', the focus' : ''}, ${how}` };
  });
}

/** "focus: ဲ, slow"; just the output where every key is at the target. */
export function focusText(focus: Focus): string {
  return focus.shortfall === null
    ? `focus: ${focus.output}`
    : `focus: ${focus.output}, ${SHORTFALL_WORDS[focus.shortfall]}`;
}

export function changeText(change: PracticeChange): string {
  switch (change.kind) {
    case 'added':
      return `${change.output} is now in play`;
    case 'reached':
      return `${change.output} reached the target`;
    case 'focus':
      return focusText(change);
  }
}
