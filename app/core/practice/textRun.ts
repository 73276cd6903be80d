// One practice text as it is typed: the steps of the typing model folded by the same
// statistics fold as every session (so its figures are the ones My Progress keeps), and
// each output's presses in order, for the recent window. Pure.
import type { KeyStep } from '../typing/typing';
import { statsEventOf } from '../progress/progressRecorder';
import {
  applyStatsEvent,
  drainStats,
  INITIAL_STATS,
  type KeyTallies,
  type SessionRecord,
  type StatsEvent,
  type StatsState,
} from '../progress/keyStats';
import { isKeyOutput } from '../keyboard/keymap';
import type { PageRoute } from '../../routes';

export const PRACTICE_PAGE: PageRoute = '/practice/';

export interface TextRun {
  readonly stats: StatsState;
  /** Each judged press: the output pressed or due, and whether it was accepted. */
  readonly presses: readonly (readonly [output: string, accepted: boolean])[];
}

/** A text begins; `at` on the presses' clock, `wallClock` for the record. */
export function startRun(id: string, at: number, wallClock: number): TextRun {
  const start: StatsEvent = { type: 'start', id, page: PRACTICE_PAGE, kind: 'adaptive', at, wallClock };
  return { stats: applyStatsEvent(INITIAL_STATS, start), presses: [] };
}

/** What one press did. */
export function stepRun(run: TextRun, step: KeyStep, at: number): TextRun {
  const event = statsEventOf(step, at);
  if (!event) return run;
  const stats = applyStatsEvent(run.stats, event);
  const judged = event.type === 'accept' || event.type === 'refuse' ? event.output : null;
  const presses =
    judged !== null && isKeyOutput(judged) ? [...run.presses, [judged, event.type === 'accept'] as const] : run.presses;
  return { stats, presses };
}

export interface RunResult {
  /** The text's session record; null when nothing was typed. */
  readonly record: SessionRecord | null;
  readonly keys: KeyTallies;
  /** Per output, its presses in order as "a" and "r". */
  readonly presses: ReadonlyMap<string, string>;
}

/** The run ended: finished at `at`, or left part-way (at its last press) without `at`. */
export function endRun(run: TextRun, at?: number): RunResult {
  const ended = applyStatsEvent(run.stats, at === undefined ? { type: 'drop' } : { type: 'end', at });
  const { keys, sessions } = drainStats(ended);
  const presses = new Map<string, string>();
  for (const [output, accepted] of run.presses)
    presses.set(output, (presses.get(output) ?? '') + (accepted ? 'a' : 'r'));
  return { record: sessions[sessions.length - 1] ?? null, keys, presses };
}

/** Whether anything was pressed in the run. */
export function runTouched(run: TextRun): boolean {
  return run.stats.session?.changed === true;
}
