// How every typing page judges key presses, and the normal game its text
// field's edits, against a target text. Pure: a press and the state before it
// give the state after it and the step, which says what the press did, for the
// page and for the learner's statistics.
import { isPassedOver, type Press } from '../input/press';
import { KEY_MAP } from '../keyboard/keymap';
import { tokenize } from '../keyboard/tokenize';
import { acceptsOutput, awaitedOutput, givenAt } from './target';
import { deleteLastGrapheme, mapGraphemes } from './text';

export interface TypingState {
  /** The text typed so far: a prefix of the target, unless a field's edit put wrong characters in. */
  readonly typed: string;
  /** False after a refused or marked key, until the next accepted key or Backspace. */
  readonly lastKeyOk: boolean;
  /** The typed text equals the target. */
  readonly done: boolean;
  /** A Shift key is down. */
  readonly shiftHeld: boolean;
  /** Refused outputs on this target, a field's included; Clear and a new target start it over. */
  readonly refused: number;
  /** The time (a press's clock) of the first typed character, or null before it. */
  readonly startedAt: number | null;
  /** The time the typed text first equalled the target, or null before. */
  readonly endedAt: number | null;
}

/** What one press did. */
export type KeyStep =
  /** A character key typed the next piece; `completed` when it finished the target. */
  | { readonly kind: 'accepted'; readonly output: string; readonly completed: boolean }
  /** A character key typed something else than `due`, the output awaited (null where no one output was). */
  | { readonly kind: 'refused'; readonly output: string; readonly due: string | null }
  /** A named key (Enter, Escape, an arrow) before completion: the wrong-key mark, no character judged. */
  | { readonly kind: 'marked' }
  /** Backspace, or a field's edit, removed `removed` (empty when there was nothing to remove). */
  | { readonly kind: 'deleted'; readonly removed: string }
  /** Enter or Escape on a complete target: the page moves on. */
  | { readonly kind: 'advanced' }
  /** Passed over: modifiers, Tab, function keys, named keys under the field rules, anything after completion. */
  | { readonly kind: 'passed' };

export interface TypingResult {
  /** The new state; the very same object when the press changed nothing. */
  readonly state: TypingState;
  readonly step: KeyStep;
  /** Cancel the event's default action. */
  readonly cancelDefault: boolean;
}

/** How a page reads named keys (Enter, Escape, arrows) before the target is complete. */
export interface TypingRules {
  /**
   * 'mark': the wrong-key mark, default cancelled (the practice pages); 'pass': passed over
   * with their default action, for the page's text field to take (the normal game).
   */
  readonly namedKeys: 'mark' | 'pass';
}

export const PRACTICE_RULES: TypingRules = Object.freeze({ namedKeys: 'mark' });
export const FIELD_RULES: TypingRules = Object.freeze({ namedKeys: 'pass' });

const FRESH: TypingState = Object.freeze({
  typed: '',
  lastKeyOk: true,
  done: false,
  shiftHeld: false,
  refused: 0,
  startedAt: null,
  endedAt: null,
});

/** A target before the first press: what no key types at its start is already given. Only a held Shift carries over. */
export function startTyping(target: string, from: TypingState = FRESH): TypingState {
  const typed = givenAt(target, 0);
  return { ...FRESH, shiftHeld: from.shiftHeld, typed, done: target !== '' && typed === target };
}

const PASSED: KeyStep = Object.freeze({ kind: 'passed' });
const MARKED: KeyStep = Object.freeze({ kind: 'marked' });

function result(state: TypingState, step: KeyStep, cancelDefault: boolean): TypingResult {
  return { state, step, cancelDefault };
}

function withShift(state: TypingState, shiftHeld: boolean): TypingState {
  return state.shiftHeld === shiftHeld ? state : { ...state, shiftHeld };
}

/** The state with a new typed text: the times taken, completion judged. */
function withTyped(state: TypingState, target: string, typed: string, at: number): TypingState {
  const done = target !== '' && typed === target;
  const startedAt = state.startedAt ?? (typed !== '' ? at : null);
  const endedAt = state.endedAt ?? (done ? at : null);
  return { ...state, typed, done, startedAt, endedAt };
}

/** A key press on the target. */
export function pressTyping(
  state: TypingState,
  target: string,
  press: Press,
  rules: TypingRules = PRACTICE_RULES,
): TypingResult {
  if (isPassedOver(press)) return result(press.value === 'Shift' ? withShift(state, true) : state, PASSED, false);
  if (state.done) {
    const advance = press.kind === 'enter' || press.kind === 'escape';
    return result(state, advance ? { kind: 'advanced' } : PASSED, advance);
  }
  if (press.kind === 'backspace') {
    const typed = deleteLastGrapheme(state.typed);
    const removed = state.typed.slice(typed.length);
    if (removed === '' && state.lastKeyOk) return result(state, { kind: 'deleted', removed }, true);
    // A field's edit can leave more than the target; taking it back to the target completes it.
    return result(
      { ...withTyped(state, target, typed, press.at), lastKeyOk: true },
      { kind: 'deleted', removed },
      true,
    );
  }
  if (press.kind !== 'character') {
    if (rules.namedKeys === 'pass') return result(state, PASSED, false);
    return result(state.lastKeyOk ? { ...state, lastKeyOk: false } : state, MARKED, true);
  }
  const { output } = press;
  if (!acceptsOutput(target, state.typed, output)) {
    const due = awaitedOutput(target, state.typed) ?? null;
    return result({ ...state, lastKeyOk: false, refused: state.refused + 1 }, { kind: 'refused', output, due }, true);
  }
  const accepted = state.typed + output;
  const next = { ...withTyped(state, target, accepted + givenAt(target, accepted.length), press.at), lastKeyOk: true };
  return result(next, { kind: 'accepted', output, completed: next.done }, true);
}

export interface EditResult {
  readonly state: TypingState;
  /** What the edit did, in order: what it took away, then each output it added. */
  readonly steps: readonly KeyStep[];
}

/**
 * A text field's own edit (a paste, an input method, Enter in the field): its new value
 * through the key map becomes the typed text as it is, and each output it adds is judged
 * against the target at its place. Wrong outputs stay typed, and count as refused.
 */
export function editTyping(state: TypingState, target: string, value: string, at: number): EditResult {
  const typed = mapGraphemes(value, KEY_MAP);
  let common = 0;
  while (common < typed.length && common < state.typed.length && typed[common] === state.typed[common]) common++;
  const steps: KeyStep[] = [];
  if (common < state.typed.length) steps.push({ kind: 'deleted', removed: state.typed.slice(common) });
  const added = typed.slice(common);
  let before = typed.slice(0, common);
  let refused = 0;
  for (const output of tokenize(added) ?? [...added]) {
    if (acceptsOutput(target, before, output)) {
      steps.push({ kind: 'accepted', output, completed: before + output === target });
    } else {
      steps.push({ kind: 'refused', output, due: awaitedOutput(target, before) ?? null });
      refused++;
    }
    before += output;
  }
  // After a right output, what no key types comes given, as after a key.
  const last = steps[steps.length - 1];
  const given = last?.kind === 'accepted' ? givenAt(target, typed.length) : '';
  const next = withTyped(state, target, typed + given, at);
  return { state: { ...next, refused: state.refused + refused, lastKeyOk: refused === 0 }, steps };
}

/** A key release: only Shift's matters. */
export function releaseTyping(state: TypingState, press: Press): TypingState {
  return press.value === 'Shift' ? withShift(state, false) : state;
}
