// Typing one text of the normal game: its speed figures, progress and how the
// target is drawn. Keys and the text field are judged by the typing model. No DOM;
// times are passed in.
import type { ScaleBounds } from '../../core/ui/keyboardLayout';
import { markRuns, type MarkRun } from '../../core/ui/markRuns';
import { errorAccuracy, graphemeWordsPerMinute } from '../../core/typing/figures';
import { awaitedOutput } from '../../core/typing/target';
import type { TypingState } from '../../core/typing/typing';

export interface SpeedFigures {
  grossWPM: number;
  accuracy: number;
  errors: number;
  elapsedMs: number;
}

/** The text's figures: speed in graphemes from the first character to the end (or now), errors against them. */
export function speedFigures(
  state: Pick<TypingState, 'typed' | 'refused' | 'startedAt' | 'endedAt'>,
  now: number,
): SpeedFigures {
  const elapsedMs = state.startedAt === null ? 0 : (state.endedAt ?? now) - state.startedAt;
  return {
    grossWPM: graphemeWordsPerMinute(state.typed, elapsedMs),
    accuracy: errorAccuracy(state.refused, state.typed),
    errors: state.refused,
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

export function helpLine(
  state: Pick<TypingState, 'typed' | 'lastKeyOk'>,
  target: string,
): { tone: HelpTone; text: string } {
  if (state.typed === target) return { tone: 'done', text: 'Well done! Exercise complete.' };
  if (!state.lastKeyOk) return { tone: 'wrong', text: 'Wrong key - try again' };
  return { tone: 'typing', text: 'Keep typing...' };
}

/** How the keyboard fits the panel's middle row. */
export const NORMAL_KEYBOARD_BOUNDS: ScaleBounds = { min: 0.38, max: 1.35, inset: 2 };
