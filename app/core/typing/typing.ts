// How the practice pages judge key presses against a target text. Pure: a
// press and the state before it give the state after it and the step, which
// says what the press did, for the page and for the learner's statistics.
import { isPassedOver, type Press } from '../input/press';
import { acceptsOutput, awaitedOutput, givenAt } from './target';
import { deleteLastGrapheme } from './text';

export interface TypingState {
  /** The text typed so far; always a prefix of the target. */
  readonly typed: string;
  /** False after a refused or marked key, until the next accepted key or Backspace. */
  readonly lastKeyOk: boolean;
  /** The typed text equals the target. */
  readonly done: boolean;
  /** A Shift key is down. */
  readonly shiftHeld: boolean;
  /** Refused character presses so far; a running count that only rises. */
  readonly refused: number;
}

/** What one press did. */
export type KeyStep =
  /** A character key typed the next piece; `completed` when it finished the target. */
  | { readonly kind: 'accepted'; readonly output: string; readonly completed: boolean }
  /** A character key typed something else than `due`, the output awaited (null where no one output was). */
  | { readonly kind: 'refused'; readonly output: string; readonly due: string | null }
  /** A named key (Enter, Escape, an arrow) before completion: the wrong-key mark, no character judged. */
  | { readonly kind: 'marked' }
  /** Backspace removed `removed` (empty when there was nothing to remove). */
  | { readonly kind: 'deleted'; readonly removed: string }
  /** Enter or Escape on a complete target: the page moves on. */
  | { readonly kind: 'advanced' }
  /** Passed over: modifiers, Tab, function keys, anything after completion. */
  | { readonly kind: 'passed' };

export interface TypingResult {
  /** The new state; the very same object when the press changed nothing. */
  readonly state: TypingState;
  readonly step: KeyStep;
  /** Cancel the event's default action. */
  readonly cancelDefault: boolean;
}

const FRESH: TypingState = Object.freeze({ typed: '', lastKeyOk: true, done: false, shiftHeld: false, refused: 0 });

/** A target before the first press: what no key types at its start is already given. */
export function startTyping(target: string, from: TypingState = FRESH): TypingState {
  const typed = givenAt(target, 0);
  return { ...from, typed, lastKeyOk: true, done: target !== '' && typed === target };
}

const PASSED: KeyStep = Object.freeze({ kind: 'passed' });
const MARKED: KeyStep = Object.freeze({ kind: 'marked' });

function result(state: TypingState, step: KeyStep, cancelDefault: boolean): TypingResult {
  return { state, step, cancelDefault };
}

function withShift(state: TypingState, shiftHeld: boolean): TypingState {
  return state.shiftHeld === shiftHeld ? state : { ...state, shiftHeld };
}

/** A key press on the target. */
export function pressTyping(state: TypingState, target: string, press: Press): TypingResult {
  if (isPassedOver(press)) return result(press.value === 'Shift' ? withShift(state, true) : state, PASSED, false);
  if (state.done) {
    const advance = press.kind === 'enter' || press.kind === 'escape';
    return result(state, advance ? { kind: 'advanced' } : PASSED, advance);
  }
  if (press.kind === 'backspace') {
    const typed = deleteLastGrapheme(state.typed);
    const removed = state.typed.slice(typed.length);
    if (removed === '' && state.lastKeyOk) return result(state, { kind: 'deleted', removed }, true);
    return result({ ...state, typed, lastKeyOk: true }, { kind: 'deleted', removed }, true);
  }
  if (press.kind !== 'character') {
    return result(state.lastKeyOk ? { ...state, lastKeyOk: false } : state, MARKED, true);
  }
  const { output } = press;
  if (!acceptsOutput(target, state.typed, output)) {
    const due = awaitedOutput(target, state.typed) ?? null;
    return result({ ...state, lastKeyOk: false, refused: state.refused + 1 }, { kind: 'refused', output, due }, true);
  }
  const accepted = state.typed + output;
  const typed = accepted + givenAt(target, accepted.length);
  const done = typed === target;
  return result({ ...state, typed, lastKeyOk: true, done }, { kind: 'accepted', output, completed: done }, true);
}

/** A key release: only Shift's matters. */
export function releaseTyping(state: TypingState, press: Press): TypingState {
  return press.value === 'Shift' ? withShift(state, false) : state;
}
