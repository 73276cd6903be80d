// Typing one text of the normal game: key handling, the text field, speed
// figures, progress and how the target is drawn. No DOM; times are passed in.
import type { Press } from '../../core/input/press';
import { KEY_MAP } from '../../core/keyboard/keymap';
import { tokenize } from '../../core/keyboard/tokenize';
import type { ScaleBounds } from '../../core/ui/keyboardLayout';
import { markRuns, type MarkRun } from '../../core/ui/markRuns';
import { acceptsOutput, awaitedOutput } from '../../core/typing/target';
import { deleteLastGrapheme, mapGraphemes, splitGraphemes } from '../../core/typing/text';
import type { KeyStep } from '../../core/typing/typing';

export interface PanelState {
  typed: string;
  lastKeyOk: boolean;
  shiftHeld: boolean;
  startTime: number | null;
  endTime: number | null;
  errors: number;
}

export const INITIAL_PANEL: PanelState = Object.freeze({
  typed: '',
  lastKeyOk: true,
  shiftHeld: false,
  startTime: null,
  endTime: null,
  errors: 0,
});

export interface PanelKeyResult {
  state: PanelState;
  cancelDefault: boolean;
  step: KeyStep;
}

const PASSED: KeyStep = { kind: 'passed' };

// Takes the start time with the first character and the end time when the
// text is first whole.
function withTyped(state: PanelState, target: string, typed: string, now: number): PanelState {
  const startTime = state.startTime ?? (typed !== '' ? now : null);
  const endTime = state.endTime ?? (typed === target ? now : null);
  return { ...state, typed, startTime, endTime };
}

/** A key press outside a composition. */
export function panelKeyDown(state: PanelState, target: string, press: Press, now: number): PanelKeyResult {
  if (press.value === 'Shift') {
    return { state: state.shiftHeld ? state : { ...state, shiftHeld: true }, cancelDefault: false, step: PASSED };
  }
  if (press.kind === 'backspace') {
    const typed = deleteLastGrapheme(state.typed);
    const step: KeyStep = { kind: 'deleted', removed: state.typed.slice(typed.length) };
    return { state: { ...state, typed, lastKeyOk: true }, cancelDefault: true, step };
  }
  // Key names are left to the field, if it has focus.
  if (press.kind !== 'character') return { state, cancelDefault: false, step: PASSED };
  const { output } = press;
  if (acceptsOutput(target, state.typed, output)) {
    const next = { ...withTyped(state, target, state.typed + output, now), lastKeyOk: true };
    return { state: next, cancelDefault: true, step: { kind: 'accepted', output, completed: next.typed === target } };
  }
  const due = awaitedOutput(target, state.typed) ?? null;
  return {
    state: { ...state, lastKeyOk: false, errors: state.errors + 1 },
    cancelDefault: true,
    step: { kind: 'refused', output, due },
  };
}

export function panelKeyUp(state: PanelState, press: Press): PanelState {
  return press.value === 'Shift' && state.shiftHeld ? { ...state, shiftHeld: false } : state;
}

/**
 * The field's own edit (a paste, an input method): its content through the key
 * map, kept as it is, and each character it adds judged against the target.
 */
export function panelFieldInput(
  state: PanelState,
  target: string,
  value: string,
  now: number,
): { state: PanelState; steps: KeyStep[] } {
  const typed = mapGraphemes(value, KEY_MAP);
  let common = 0;
  while (common < typed.length && common < state.typed.length && typed[common] === state.typed[common]) common++;
  const steps: KeyStep[] = [];
  if (common < state.typed.length) steps.push({ kind: 'deleted', removed: state.typed.slice(common) });
  const added = typed.slice(common);
  let at = common;
  let errors = 0;
  for (const output of tokenize(added) ?? [...added]) {
    const before = typed.slice(0, at);
    if (acceptsOutput(target, before, output)) {
      steps.push({ kind: 'accepted', output, completed: before + output === target });
    } else {
      steps.push({ kind: 'refused', output, due: awaitedOutput(target, before) ?? null });
      errors++;
    }
    at += output.length;
  }
  const next = withTyped(state, target, typed, now);
  return { state: { ...next, errors: state.errors + errors, lastKeyOk: errors === 0 }, steps };
}

/** Clear: nothing typed, and the speed figures start over. */
export function panelClear(state: PanelState): PanelState {
  return { ...INITIAL_PANEL, shiftHeld: state.shiftHeld };
}

export interface SpeedFigures {
  grossWPM: number;
  accuracy: number;
  errors: number;
  elapsedMs: number;
}

/** The shortest time a speed is counted over. */
const MIN_SPEED_MS = 1000;

export function speedFigures(
  state: Pick<PanelState, 'typed' | 'errors' | 'startTime' | 'endTime'>,
  now: number,
): SpeedFigures {
  const elapsedMs = state.startTime === null ? 0 : (state.endTime ?? now) - state.startTime;
  // Counted from at least one second: right after the first character the
  // time is near 0 and the figure would be one no one can type.
  const minutes = Math.max(elapsedMs, MIN_SPEED_MS) / 60000;
  const graphemes = splitGraphemes(state.typed).length;
  return {
    grossWPM: Math.round(graphemes / 5 / minutes),
    accuracy: Math.round(Math.max(0, 100 - (state.errors / Math.max(graphemes, 1)) * 100)),
    errors: state.errors,
    elapsedMs,
  };
}

/** Share of the target covered, wrong characters included, capped at 100. */
export function coveredPercent(typed: string, target: string): number {
  return Math.min(100, Math.round((typed.length / Math.max(target.length, 1)) * 100));
}

/** The target's runs: typed characters right or wrong, the key output due at the cursor, the rest. */
export function targetRuns(target: string, typed: string): MarkRun[] {
  return markRuns(target, typed, awaitedOutput(target, typed)?.length ?? 1);
}

export type HelpTone = 'done' | 'wrong' | 'typing';

export function helpLine(state: PanelState, target: string): { tone: HelpTone; text: string } {
  if (state.typed === target) return { tone: 'done', text: 'Well done! Exercise complete.' };
  if (!state.lastKeyOk) return { tone: 'wrong', text: 'Wrong key - try again' };
  return { tone: 'typing', text: 'Keep typing...' };
}

/** How the keyboard fits the panel's middle row. */
export const NORMAL_KEYBOARD_BOUNDS: ScaleBounds = { min: 0.38, max: 1.35, inset: 2 };
