// How the practice pages judge window key events against a target text.
// Pure: the hook in useTypingConvention.ts feeds it events and applies the result.
import { mapKey } from '../keyboard/keymap';
import { deleteLastGrapheme, expectedNextChar } from './text';

export interface TypingState {
  /** The correct text typed so far; always a prefix of the target. */
  readonly typed: string;
  /** False after a refused key, until the next accepted key or Backspace. */
  readonly lastKeyOk: boolean;
  /** The typed text equals the target. */
  readonly done: boolean;
  /** A Shift key is down. */
  readonly shiftHeld: boolean;
  /** An input method is composing text; key presses are ignored meanwhile. */
  readonly composing: boolean;
  /** Refused presses so far; a running count that only rises. */
  readonly refused: number;
}

export type TypingEvent =
  | { readonly type: 'keydown'; readonly key: string }
  | { readonly type: 'keyup'; readonly key: string }
  | { readonly type: 'compositionstart' }
  | { readonly type: 'compositionend' };

export interface TypingStep {
  /** The new state; the very same object when the event changed nothing. */
  readonly state: TypingState;
  /** Cancel the event's default action. */
  readonly cancelDefault: boolean;
  /** Enter or Escape on a complete target: the page moves on. */
  readonly advance: boolean;
  /** This press completed the target. */
  readonly completed: boolean;
}

export const INITIAL_TYPING_STATE: TypingState = Object.freeze({
  typed: '',
  lastKeyOk: true,
  done: false,
  shiftHeld: false,
  composing: false,
  refused: 0,
});

/** A fresh target: nothing typed, no mark; held Shift and composition carry over. */
export function resetTyping(state: TypingState): TypingState {
  if (state.typed === '' && state.lastKeyOk && !state.done) return state;
  return { ...state, typed: '', lastKeyOk: true, done: false };
}

// Keys passed over with their default action (focus moves with Tab, and so on).
const PASSED_OVER = new Set(['Control', 'Alt', 'Meta', 'Tab']);

/**
 * Whether a mapped key press is the next piece of the target: the next
 * character, or a longer output (Shift+Y gives two characters) that the rest
 * of the target begins with.
 */
export function acceptsPiece(target: string, typed: string, piece: string): boolean {
  if (piece === expectedNextChar(target, typed)) return true;
  return piece.length > 1 && target.startsWith(piece, typed.length);
}

function step(state: TypingState, cancelDefault = false, advance = false, completed = false): TypingStep {
  return { state, cancelDefault, advance, completed };
}

function withShift(state: TypingState, shiftHeld: boolean): TypingState {
  return state.shiftHeld === shiftHeld ? state : { ...state, shiftHeld };
}

export function applyTypingEvent(state: TypingState, target: string, event: TypingEvent): TypingStep {
  switch (event.type) {
    case 'compositionstart':
      return step(state.composing ? state : { ...state, composing: true });
    case 'compositionend':
      return step(state.composing ? { ...state, composing: false } : state);
    case 'keyup':
      return step(event.key === 'Shift' ? withShift(state, false) : state);
    case 'keydown':
      return pressKey(state, target, event.key);
  }
}

function pressKey(state: TypingState, target: string, key: string): TypingStep {
  if (state.composing) return step(state);
  if (key === 'Shift') return step(withShift(state, true));
  if (PASSED_OVER.has(key)) return step(state);
  if (state.done) {
    const advance = key === 'Enter' || key === 'Escape';
    return step(state, advance, advance);
  }
  if (key === 'Backspace') {
    const typed = deleteLastGrapheme(state.typed);
    if (typed === state.typed && state.lastKeyOk) return step(state, true);
    return step({ ...state, typed, lastKeyOk: true }, true);
  }
  const piece = mapKey(key);
  if (!acceptsPiece(target, state.typed, piece)) {
    return step({ ...state, lastKeyOk: false, refused: state.refused + 1 }, true);
  }
  const typed = state.typed + piece;
  const done = typed === target;
  return step({ ...state, typed, lastKeyOk: true, done }, true, false, done);
}
