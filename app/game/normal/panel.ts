// Typing one text of the normal game: key handling, the text field, speed
// figures, progress and how the target is drawn. No DOM; times are passed in.
import { KEY_MAP, mapKey } from '../../core/keyboard/keymap';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH } from '../../core/keyboardLayout';
import { markRuns, type MarkRun } from '../../core/markRuns';
import { deleteLastGrapheme, expectedNextChar, mapGraphemes, splitGraphemes } from '../../core/typing/text';

/** Two-character units shown, and handed to the keyboard, as one. */
export const CLUSTERS: readonly string[] = ['ွ့', 'ှု', 'ျ့', 'ှ့'];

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

export interface KeyStep {
  state: PanelState;
  cancelDefault: boolean;
}

// Takes the start time with the first character and the end time when the
// text is first whole.
function withTyped(state: PanelState, target: string, typed: string, now: number): PanelState {
  const startTime = state.startTime ?? (typed !== '' ? now : null);
  const endTime = state.endTime ?? (typed === target ? now : null);
  return { ...state, typed, startTime, endTime };
}

/** A key press outside a composition. */
export function panelKeyDown(state: PanelState, target: string, key: string, now: number): KeyStep {
  if (key === 'Shift') return { state: state.shiftHeld ? state : { ...state, shiftHeld: true }, cancelDefault: false };
  if (key === 'Backspace') {
    return { state: { ...state, typed: deleteLastGrapheme(state.typed), lastKeyOk: true }, cancelDefault: true };
  }
  const piece = mapKey(key);
  if (piece === expectedNextChar(target, state.typed)) {
    return { state: { ...withTyped(state, target, state.typed + piece, now), lastKeyOk: true }, cancelDefault: true };
  }
  if (piece.length === 1)
    return { state: { ...state, lastKeyOk: false, errors: state.errors + 1 }, cancelDefault: true };
  // Key names and Shift+Y's two characters: left to the field, if it has focus.
  return { state, cancelDefault: false };
}

export function panelKeyUp(state: PanelState, key: string): PanelState {
  return key === 'Shift' && state.shiftHeld ? { ...state, shiftHeld: false } : state;
}

/** The field's own edit: its content through the key map, unchecked. */
export function panelFieldInput(state: PanelState, target: string, value: string, now: number): PanelState {
  return withTyped(state, target, mapGraphemes(value, KEY_MAP), now);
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

/** The cluster that the target continues with at the cursor, or null. */
export function clusterAt(target: string, typed: string): string | null {
  const ahead = target.slice(typed.length, typed.length + 4);
  return CLUSTERS.find((cluster) => ahead.startsWith(cluster)) ?? null;
}

/** The target's runs: typed characters right or wrong, the unit at the cursor, the rest. */
export function targetRuns(target: string, typed: string): MarkRun[] {
  return markRuns(target, typed, clusterAt(target, typed)?.length ?? 1);
}

export type HelpTone = 'done' | 'wrong' | 'typing';

export function helpLine(state: PanelState, target: string): { tone: HelpTone; text: string } {
  if (state.typed === target) return { tone: 'done', text: 'Well done! Exercise complete.' };
  if (!state.lastKeyOk) return { tone: 'wrong', text: 'Wrong key - try again' };
  return { tone: 'typing', text: 'Keep typing...' };
}

/** The keyboard's scale for a region of this size, or null to keep the current one. */
export function fittedScale(width: number, height: number): number | null {
  if (width === 0 || height === 0) return null;
  const fit = Math.min((width - 2) / KEYBOARD_BOX_WIDTH, (height - 2) / KEYBOARD_BOX_HEIGHT);
  return Math.min(1.35, Math.max(0.38, fit));
}
