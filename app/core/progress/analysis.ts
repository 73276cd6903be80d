// What the progress page shows, worked out from the kept statistics: figures per
// output, the weakest outputs, heat per physical key, totals and chart series.
// Pure: no DOM, no storage.
import { KEY_OF_OUTPUT } from '../keyboard/keymap';
import { KEY_TABLE } from '../keyboard/keymap';
import {
  addTallies,
  EMPTY_TALLY,
  WORD_RUN_WORDS,
  type KeyTallies,
  type KeyTally,
  type SessionRecord,
} from './keyStats';

export interface OutputFigures {
  readonly output: string;
  /** The key value that types it, and whether Shift is needed. */
  readonly key: string;
  readonly shift: boolean;
  readonly presses: number;
  readonly refused: number;
  /** Refused presses against all presses, 0 to 1. */
  readonly errorRate: number;
  /** Mean time of a timed accepted press, or null with none timed. */
  readonly meanMs: number | null;
}

function figuresOf(output: string, tally: KeyTally): OutputFigures | null {
  const position = KEY_OF_OUTPUT.get(output);
  const presses = tally.accepted + tally.refused;
  if (!position || presses === 0) return null;
  return {
    output,
    key: position.key,
    shift: position.shift,
    presses,
    refused: tally.refused,
    errorRate: tally.refused / presses,
    meanMs: tally.timed > 0 ? tally.timeMs / tally.timed : null,
  };
}

/**
 * The weakest outputs, worst first: by error rate, then by mean time (untimed last),
 * then by more presses; ties by code point, so the order never depends on storage.
 */
export function weakestOutputs(keys: KeyTallies, count = 5): OutputFigures[] {
  const all = Object.entries(keys)
    .map(([output, tally]) => figuresOf(output, tally))
    .filter((f): f is OutputFigures => f !== null);
  all.sort(
    (a, b) =>
      b.errorRate - a.errorRate ||
      (b.meanMs ?? -1) - (a.meanMs ?? -1) ||
      b.presses - a.presses ||
      (a.output < b.output ? -1 : a.output > b.output ? 1 : 0),
  );
  return all.slice(0, count);
}

export type HeatMode = 'errors' | 'speed';

/** Steps of the colour scale, from good to poor. */
export const HEAT_STEPS = 5;

/** Upper bounds of the first four steps: error rate, and mean milliseconds per key. */
const STEP_BOUNDS: Record<HeatMode, readonly number[]> = {
  errors: [0.0001, 0.05, 0.1, 0.2],
  speed: [400, 600, 900, 1300],
};

export const HEAT_LEGEND: Record<HeatMode, readonly string[]> = {
  errors: ['0%', '<5%', '<10%', '<20%', '20%+'],
  speed: ['<0.4 s', '<0.6 s', '<0.9 s', '<1.3 s', '1.3 s+'],
};

function stepOf(mode: HeatMode, value: number): number {
  const bounds = STEP_BOUNDS[mode];
  const step = bounds.findIndex((bound) => value < bound);
  return step === -1 ? HEAT_STEPS - 1 : step;
}

export interface KeyHeat {
  /** 0 (good) to HEAT_STEPS - 1 (poor). */
  readonly step: number;
  /** A short account for the key's tooltip. */
  readonly title: string;
}

/** Heat per physical key (key value), from both of its outputs; keys with nothing to measure are left out. */
export function keyHeat(keys: KeyTallies, mode: HeatMode): Map<string, KeyHeat> {
  const heat = new Map<string, KeyHeat>();
  for (const { key, lower, upper } of KEY_TABLE) {
    const tally = [lower, upper].reduce((sum, output) => addTallies(sum, keys[output] ?? EMPTY_TALLY), EMPTY_TALLY);
    const presses = tally.accepted + tally.refused;
    if (mode === 'errors' && presses > 0) {
      const rate = tally.refused / presses;
      heat.set(key, { step: stepOf(mode, rate), title: `${Math.round(rate * 100)}% wrong of ${presses} presses` });
    } else if (mode === 'speed' && tally.timed > 0) {
      const mean = tally.timeMs / tally.timed;
      heat.set(key, { step: stepOf(mode, mean), title: `${(mean / 1000).toFixed(2)} s a key over ${tally.timed}` });
    }
  }
  return heat;
}

export interface Totals {
  /** Active time: pauses left out. */
  readonly activeMs: number;
  readonly chars: number;
  readonly sessions: number;
  /** Of those, the ones left part-way. */
  readonly unfinished: number;
}

/** Every session counts, finished or not. */
export function totals(sessions: readonly SessionRecord[]): Totals {
  return sessions.reduce(
    (sum, s) => ({
      activeMs: sum.activeMs + s.activeMs,
      chars: sum.chars + s.chars,
      sessions: sum.sessions + 1,
      unfinished: sum.unfinished + (s.finished ? 0 : 1),
    }),
    { activeMs: 0, chars: 0, sessions: 0, unfinished: 0 },
  );
}

/** "45 s", "1 min 39 s", "12 min", "2 h 05 min". */
export function formatDuration(ms: number): string {
  const seconds = Math.round(ms / 1000);
  if (seconds < 60) return `${seconds} s`;
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return seconds % 60 === 0 ? `${minutes} min` : `${minutes} min ${seconds % 60} s`;
  return `${Math.floor(minutes / 60)} h ${String(minutes % 60).padStart(2, '0')} min`;
}

/** What one session is, for each activity, as the progress page explains it. */
export const SESSION_MEANINGS: readonly { readonly activity: string; readonly session: string }[] = [
  { activity: 'Lessons', session: 'one exercise' },
  { activity: 'Dictionary practice', session: `a run of ${WORD_RUN_WORDS} words` },
  { activity: 'Games', session: 'one round or race' },
];

/**
 * The kind of a page's activity. Speed and accuracy mean the same on the typing-target pages
 * (lessons, dictionary practice, the normal, dictionary and car games), where every key has
 * one right answer; the arcade games, where a key may hit any of several targets or none,
 * are measured by their hits and the accuracy of their presses.
 */
export type ActivityKind = 'typing' | 'arcade';

const ARCADE_PAGES: ReadonlySet<string> = new Set(['/game/fruit-ninja/', '/game/bird/', '/game/underwater/']);

export function activityKind(page: string): ActivityKind {
  return ARCADE_PAGES.has(page) ? 'arcade' : 'typing';
}

export interface SessionSeries {
  /** Words a minute and accuracy per session of the typing-target pages. */
  readonly wpm: number[];
  readonly accuracy: number[];
  /** Hits and accuracy of presses per round of the arcade games. */
  readonly hits: number[];
  readonly arcadeAccuracy: number[];
}

/** The chart series, each oldest first. */
export function sessionSeries(sessions: readonly SessionRecord[]): SessionSeries {
  const sorted = [...sessions].sort((a, b) => a.startedAt - b.startedAt);
  const typing = sorted.filter((s) => activityKind(s.page) === 'typing');
  const arcade = sorted.filter((s) => activityKind(s.page) === 'arcade');
  return {
    wpm: typing.map((s) => s.wpm),
    accuracy: typing.map((s) => s.accuracy),
    hits: arcade.map((s) => s.chars),
    arcadeAccuracy: arcade.map((s) => s.accuracy),
  };
}

/** Whether anything at all has been recorded. */
export function hasProgress(keys: KeyTallies, sessions: readonly SessionRecord[]): boolean {
  return sessions.length > 0 || Object.values(keys).some((t) => t.accepted + t.refused > 0);
}
