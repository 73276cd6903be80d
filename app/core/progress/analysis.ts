// What the progress page shows, worked out from the kept statistics: figures per
// output, the weakest outputs, heat per physical key, totals and chart series.
// Pure: no DOM, no storage.
import { KEY_OF_OUTPUT } from '../keyboard/keymap';
import { KEY_TABLE } from '../keyboard/keymap';
import { ACTIVITIES, activityEntry, type ActivityEntry } from '../../routes';
import { charactersPerMinute } from '../typing/figures';
import {
  addTallies,
  EMPTY_TALLY,
  MAX_KEY_INTERVAL_MS,
  WORD_RUN_WORDS,
  type KeyTallies,
  type ArcadeSession,
  type KeyTally,
  type SessionRecord,
  type TypingSession,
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
 * Why a key is listed as weak: missed often enough that chance is ruled out, or clearly
 * slower than the learner's usual pace for keys of its kind.
 */
export type WeakReason =
  | { readonly kind: 'errors'; readonly refused: number; readonly presses: number }
  | { readonly kind: 'slow'; readonly meanMs: number; readonly usualMs: number };

export interface WeakOutput extends OutputFigures {
  readonly reason: WeakReason;
  /** How weak, for sharing practice between the listed keys; above 0. */
  readonly weight: number;
}

/** Fewer presses than this say nothing about a key's error rate. */
export const WEAK_MIN_PRESSES = 5;
/** A key is weak by errors when its error rate is, with 95 % confidence, above this. */
export const WEAK_ERROR_RATE = 0.05;
/** One-sided 95 % normal quantile, for the lower bound. */
const Z = 1.645;

/**
 * Wilson score lower bound of the error rate: the least rate the presses are consistent
 * with. 1 wrong of 5 gives 0.046 (not weak: one slip), 2 of 10 gives 0.069, 2 of 5 0.14.
 */
export function errorRateLowerBound(refused: number, presses: number): number {
  if (presses === 0) return 0;
  const p = refused / presses;
  const z2 = Z * Z;
  const centre = p + z2 / (2 * presses);
  const margin = Z * Math.sqrt((p * (1 - p)) / presses + z2 / (4 * presses * presses));
  return Math.max(0, (centre - margin) / (1 + z2 / presses));
}

/** Timed presses a key needs before its speed is judged. */
export const SLOW_MIN_TIMED = 6;
/** Clearly slower: at least this many times the usual, and SLOW_MIN_EXTRA_MS more. */
export const SLOW_RATIO = 1.5;
const SLOW_MIN_EXTRA_MS = 150;
/** Keys of a kind needed to know the learner's usual pace for that kind. */
const USUAL_MIN_KEYS = 3;

/**
 * A key's mean time with its slowest press set aside: each press counts at most
 * MAX_KEY_INTERVAL_MS, so taking that much off is a bound on the mean of the other
 * presses whatever the slowest one was. One slow press after a pause never makes a key slow.
 */
function meanWithoutSlowest(tally: KeyTally): number {
  return Math.max(0, tally.timeMs - MAX_KEY_INTERVAL_MS) / (tally.timed - 1);
}

function median(values: readonly number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function byCodePoint(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/**
 * The weak outputs, weakest first, at most `count`: first the keys weak by errors (at
 * least WEAK_MIN_PRESSES presses and an error rate above WEAK_ERROR_RATE at 95 %
 * confidence), by that bound; then the keys clearly slower than the median of the
 * learner's keys of the same kind (with Shift or without), by how much. A key with no
 * error and few presses is never listed; ties by code point, never by storage order.
 */
export function weakestOutputs(keys: KeyTallies, count = 5): WeakOutput[] {
  const measured = Object.entries(keys)
    .map(([output, tally]) => ({ figures: figuresOf(output, tally), tally }))
    .filter((m): m is { figures: OutputFigures; tally: KeyTally } => m.figures !== null);

  const byErrors: WeakOutput[] = measured
    .filter(({ figures }) => figures.presses >= WEAK_MIN_PRESSES)
    .map(({ figures }) => ({ figures, bound: errorRateLowerBound(figures.refused, figures.presses) }))
    .filter(({ bound }) => bound > WEAK_ERROR_RATE)
    .sort((a, b) => b.bound - a.bound || byCodePoint(a.figures.output, b.figures.output))
    .map(({ figures, bound }) => ({
      ...figures,
      reason: { kind: 'errors', refused: figures.refused, presses: figures.presses },
      weight: bound,
    }));

  const listed = new Set(byErrors.map((w) => w.output));
  const timed = measured.filter(({ tally }) => tally.timed >= SLOW_MIN_TIMED);
  const usualOf = (shift: boolean): number | null => {
    const same = timed.filter(({ figures }) => figures.shift === shift);
    const pool = same.length >= USUAL_MIN_KEYS ? same : timed;
    return pool.length >= USUAL_MIN_KEYS ? median(pool.map(({ tally }) => tally.timeMs / tally.timed)) : null;
  };
  const usual = { false: usualOf(false), true: usualOf(true) };
  const bySpeed: WeakOutput[] = timed
    .filter(({ figures }) => !listed.has(figures.output))
    .map(({ figures, tally }) => ({ figures, mean: meanWithoutSlowest(tally), usualMs: usual[`${figures.shift}`] }))
    .filter(
      (s): s is { figures: OutputFigures; mean: number; usualMs: number } =>
        s.usualMs !== null && s.mean >= s.usualMs * SLOW_RATIO && s.mean - s.usualMs >= SLOW_MIN_EXTRA_MS,
    )
    .sort((a, b) => b.mean / b.usualMs - a.mean / a.usualMs || byCodePoint(a.figures.output, b.figures.output))
    .map(({ figures, mean, usualMs }) => ({
      ...figures,
      reason: { kind: 'slow', meanMs: mean, usualMs },
      // Half again the usual time weighs as much as the least error rate that lists a key.
      weight: (WEAK_ERROR_RATE * (mean / usualMs - 1)) / (SLOW_RATIO - 1),
    }));

  return [...byErrors, ...bySpeed].slice(0, count);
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

/** Every session counts, finished or not; an arcade round by its hits, one a target. */
export function totals(sessions: readonly SessionRecord[]): Totals {
  return sessions.reduce(
    (sum, s) => ({
      activeMs: sum.activeMs + s.activeMs,
      chars: sum.chars + (s.kind === 'arcade' ? s.hits : s.chars),
      sessions: sum.sessions + 1,
      unfinished: sum.unfinished + (s.finished ? 0 : 1),
    }),
    { activeMs: 0, chars: 0, sessions: 0, unfinished: 0 },
  );
}

/** Under this a time is shown to a tenth of a second. */
const TENTHS_BELOW_MS = 10_000;

/**
 * "0.4 s", "45 s", "1 min 39 s", "12 min", "2 h 05 min". A short time keeps its tenths, and
 * one that is not nothing never reads 0: a session of a fraction of a second has a speed.
 */
export function formatDuration(ms: number): string {
  if (ms > 0 && ms < TENTHS_BELOW_MS - 50) return `${Math.max(1, Math.round(ms / 100)) / 10} s`;
  const seconds = Math.round(ms / 1000);
  if (seconds < 60) return `${seconds} s`;
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return seconds % 60 === 0 ? `${minutes} min` : `${minutes} min ${seconds % 60} s`;
  return `${Math.floor(minutes / 60)} h ${String(minutes % 60).padStart(2, '0')} min`;
}

/** What one session is, for each activity, as the progress page explains it. */
export const SESSION_MEANINGS: readonly { readonly activity: string; readonly session: string }[] = [
  { activity: 'Lessons and My Texts', session: 'one exercise' },
  { activity: 'Dictionary practice', session: `a run of ${WORD_RUN_WORDS} words` },
  { activity: 'Adaptive practice', session: 'one text' },
  { activity: 'Games', session: 'one round or race' },
];

export interface SessionSeries {
  /** Words a minute and accuracy per session of the typing-target pages. */
  readonly wpm: number[];
  readonly accuracy: number[];
  /** Hits and accuracy of presses per round of the arcade games. */
  readonly hits: number[];
  readonly arcadeAccuracy: number[];
  /** Characters a minute and accuracy per text of adaptive practice. */
  readonly adaptiveSpeed: number[];
  readonly adaptiveAccuracy: number[];
}

/** The sessions of each kind, oldest first. */
function byKind(sessions: readonly SessionRecord[]): {
  typing: TypingSession[];
  arcade: ArcadeSession[];
  adaptive: TypingSession[];
} {
  const sorted = [...sessions].sort((a, b) => a.startedAt - b.startedAt);
  return {
    typing: sorted.filter((s): s is TypingSession => s.kind === 'typing'),
    arcade: sorted.filter((s): s is ArcadeSession => s.kind === 'arcade'),
    adaptive: sorted.filter((s): s is TypingSession => s.kind === 'adaptive'),
  };
}

/** The chart series, each oldest first. */
export function sessionSeries(sessions: readonly SessionRecord[]): SessionSeries {
  const { typing, arcade, adaptive } = byKind(sessions);
  return {
    wpm: typing.map((s) => s.wpm),
    accuracy: typing.map((s) => s.accuracy),
    hits: arcade.map((s) => s.hits),
    arcadeAccuracy: arcade.map((s) => s.accuracy),
    // As the practice page shows a text's speed: characters over its typing time.
    adaptiveSpeed: adaptive.map((s) => charactersPerMinute(s.chars, s.activeMs)),
    adaptiveAccuracy: adaptive.map((s) => s.accuracy),
  };
}

/** Whether anything at all has been recorded. */
export function hasProgress(keys: KeyTallies, sessions: readonly SessionRecord[]): boolean {
  return sessions.length > 0 || Object.values(keys).some((t) => t.accepted + t.refused > 0);
}

/** How a key is named on the page: its Latin letter, with Shift where the output needs it. */
export function keyLabel({ key, shift }: { readonly key: string; readonly shift: boolean }): string {
  const name = key.toUpperCase();
  return shift ? `Shift + ${name}` : name;
}

const seconds = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

export interface KeyFigureRow {
  readonly output: string;
  readonly key: string;
  readonly presses: number;
  readonly wrong: number;
  /** "25%". */
  readonly wrongShare: string;
  /** "0.41 s", or "–" with no timed press. */
  readonly meanTime: string;
}

/**
 * One row per output pressed, the most often wrong first (by share, then by count), then
 * the slowest; ties by code point.
 */
export function keyFigureRows(keys: KeyTallies): KeyFigureRow[] {
  return Object.entries(keys)
    .map(([output, tally]) => figuresOf(output, tally))
    .filter((f): f is OutputFigures => f !== null)
    .sort(
      (a, b) =>
        b.errorRate - a.errorRate ||
        b.refused - a.refused ||
        (b.meanMs ?? -1) - (a.meanMs ?? -1) ||
        byCodePoint(a.output, b.output),
    )
    .map((f) => ({
      output: f.output,
      key: keyLabel(f),
      presses: f.presses,
      wrong: f.refused,
      wrongShare: `${Math.round(f.errorRate * 100)}%`,
      meanTime: f.meanMs === null ? '–' : seconds(f.meanMs),
    }));
}

/** A session's activity by the title its menu gives it (My Texts apart); the route of a page no longer there. */
export function activityName(page: string): string {
  return activityEntry(page)?.title ?? page;
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const two = (n: number) => String(n).padStart(2, '0');

/** "17 Dec", in local time; written out rather than through Intl, which some locales of the host break. */
export function formatDay(ms: number): string {
  const d = new Date(ms);
  return `${d.getDate()} ${MONTHS[d.getMonth()]}`;
}

/** "17 Dec 2026, 09:05", in local time. */
export function formatWhen(ms: number): string {
  const d = new Date(ms);
  return `${formatDay(ms)} ${d.getFullYear()}, ${two(d.getHours())}:${two(d.getMinutes())}`;
}

export interface SessionRow {
  readonly id: string;
  readonly when: string;
  readonly activity: string;
  readonly active: string;
  /** Words a minute, or "–" for the arcade games, which have no one right key, and a session with nothing timed. */
  readonly speed: string;
  readonly accuracy: string;
  readonly state: 'Finished' | 'Unfinished';
}

/** The latest sessions, newest first. */
export function recentSessionRows(sessions: readonly SessionRecord[], count = 20): SessionRow[] {
  return [...sessions]
    .sort((a, b) => b.startedAt - a.startedAt)
    .slice(0, count)
    .map((s, i) => ({
      id: s.id ?? `${s.startedAt}-${i}`,
      when: formatWhen(s.startedAt),
      activity: activityName(s.page),
      active: formatDuration(s.activeMs),
      // Nothing timed (a single press) has no speed to show beside its time.
      speed: s.kind === 'arcade' || s.activeMs === 0 ? '–' : String(s.wpm),
      accuracy: `${s.accuracy}%`,
      state: s.finished ? 'Finished' : 'Unfinished',
    }));
}

/** When each charted session began, in the order of sessionSeries. */
export function seriesTimes(sessions: readonly SessionRecord[]): {
  typing: number[];
  arcade: number[];
  adaptive: number[];
} {
  const { typing, arcade, adaptive } = byKind(sessions);
  const times = (list: readonly SessionRecord[]) => list.map((s) => s.startedAt);
  return { typing: times(typing), arcade: times(arcade), adaptive: times(adaptive) };
}

/** The activities the sessions hold, in menu order: what My Progress offers to show alone. */
export function recordedActivities(sessions: readonly SessionRecord[]): ActivityEntry[] {
  const pages = new Set(sessions.map((s) => s.page));
  return ACTIVITIES.filter((activity) => pages.has(activity.page));
}

/** The sessions of one activity by its page, or all of them for null. */
export function sessionsOf(sessions: readonly SessionRecord[], page: string | null): readonly SessionRecord[] {
  return page === null ? sessions : sessions.filter((s) => s.page === page);
}
