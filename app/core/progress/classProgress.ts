// A class as the teacher sees it, from the progress files of its learners: the files of one
// learner from several computers made one, each session counted once, and one row of figures a
// learner; the class's keys together; the rows in any order and as a spreadsheet. Pure: the
// time comes in.
import { keyLabel, weakestOutputs, type WeakOutput } from './analysis';
import { addTallies, EMPTY_TALLY, type KeyTallies, type KeyTally } from './keyStats';
import { nameKey } from './learners';
import { figureAt, kindAt, packSessions, pickSessions, type PackedSessions } from './packedSessions';
import type { ProgressFileContent, ProgressFileLearner } from './progressFile';

/** A file read, by the name it was read under (a file of the class folder, or one opened), its sessions packed. */
export interface ClassFile {
  readonly name: string;
  readonly learner: ProgressFileLearner;
  readonly machine: string;
  readonly exportedAt: number;
  readonly keys: KeyTallies;
  readonly inPlay: readonly string[] | null;
  readonly sessions: PackedSessions;
}

/** A file's content as the class keeps it: what it says, its sessions in columns. */
export function classFile(name: string, content: ProgressFileContent): ClassFile {
  const { learner, machine, exportedAt, keys, inPlay } = content;
  return { name, learner, machine, exportedAt, keys, inPlay, sessions: packSessions(content.sessions) };
}

/** One learner of the class: every file that names them, made one. */
export interface ClassLearner {
  /** The same for every file of the learner: their name as names are compared. */
  readonly key: string;
  /** As the newest of their files names them. */
  readonly name: string;
  /** The computers their files come from. */
  readonly computers: number;
  readonly files: readonly string[];
  /** Summed over the computers, each computer's newest file counted once. */
  readonly keys: KeyTallies;
  /** Oldest first, each once. */
  readonly sessions: PackedSessions;
  /** From the newest file that has adaptive practice; null where none has. */
  readonly inPlay: readonly string[] | null;
}

const newerFirst = (a: ClassFile, b: ClassFile) => b.exportedAt - a.exportedAt || b.sessions.length - a.sessions.length;

/**
 * The learners of the files. A learner is the same on every computer where they have the same
 * name (compared as the program compares names: case, forms of a letter and spaces aside);
 * of the files one computer wrote for one learner, the newest holds their key figures, and a
 * session found in several files counts once, as its newest file has it.
 */
export function mergeClass(files: readonly ClassFile[]): ClassLearner[] {
  const groups = new Map<string, ClassFile[]>();
  for (const file of [...files].sort(newerFirst)) {
    const key = nameKey(file.learner.name);
    const group = groups.get(key);
    if (group) group.push(file);
    else groups.set(key, [file]);
  }
  return [...groups].map(([key, group]) => {
    const computers = new Set<string>();
    const counted = new Set<string>();
    const seen = new Set<string>();
    const picks: [number, number][] = [];
    let keys: Record<string, KeyTally> = {};
    group.forEach((file, f) => {
      computers.add(file.machine);
      file.sessions.ids.forEach((id, row) => {
        if (seen.has(id)) return;
        seen.add(id);
        picks.push([f, row]);
      });
      // The learner's newest file from each computer: an older one holds what it holds, and less.
      const snapshot = `${file.learner.id}\n${file.machine}`;
      if (counted.has(snapshot)) return;
      counted.add(snapshot);
      keys = sumTallies(keys, file.keys);
    });
    const packs = group.map((file) => file.sessions);
    const startOf = ([f, row]: [number, number]) => figureAt(packs[f], row, 'startedAt');
    picks.sort((a, b) => startOf(a) - startOf(b));
    return {
      key,
      name: group[0].learner.name,
      computers: computers.size,
      files: group.map((file) => file.name),
      keys,
      sessions: pickSessions(packs, picks),
      inPlay: group.find((file) => file.inPlay !== null)?.inPlay ?? null,
    };
  });
}

function sumTallies(a: KeyTallies, b: KeyTallies): Record<string, KeyTally> {
  const sum: Record<string, KeyTally> = { ...a };
  for (const [output, tally] of Object.entries(b)) sum[output] = addTallies(sum[output] ?? EMPTY_TALLY, tally);
  return sum;
}

/** The keys of the whole class, for the class's heat map and its drill. */
export function classKeys(learners: readonly { readonly keys: KeyTallies }[]): KeyTallies {
  return learners.reduce<KeyTallies>((sum, learner) => sumTallies(sum, learner.keys), {});
}

export const DAY_MS = 86_400_000;
/** The recent practice time looks back this far. */
export const RECENT_DAYS = 7;
/** Speed and accuracy are the median of this many of the latest sessions that have a speed. */
export const SPEED_SESSIONS = 10;
/** The trend compares the later half of the last 2 × SPEED_SESSIONS with the earlier, each at least this many. */
export const TREND_MIN_SESSIONS = 3;
/** A change of less than this share of the earlier speed (or than 1 WPM) is steady. */
export const TREND_STEADY = 0.05;
export const WEAKEST_SHOWN = 3;

export type TrendDirection = 'up' | 'down' | 'steady';

export interface Trend {
  readonly direction: TrendDirection;
  /** Words a minute gained (or lost, below 0). */
  readonly change: number;
}

export interface ClassRow {
  readonly key: string;
  readonly name: string;
  readonly computers: number;
  readonly files: readonly string[];
  /** The end of their latest session; null with none. */
  readonly lastActive: number | null;
  /** Practice time (pauses left out) in the last RECENT_DAYS days, and in all. */
  readonly recentMs: number;
  readonly allMs: number;
  readonly sessions: number;
  /** Words a minute, the median of the last SPEED_SESSIONS sessions with a speed, to a whole number; null with none. */
  readonly speed: number | null;
  /** Percent, the median over the same sessions. */
  readonly accuracy: number | null;
  readonly trend: Trend | null;
  readonly weakest: readonly WeakOutput[];
  readonly inPlay: readonly string[] | null;
}

function median(values: readonly number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function trendOf(latest: readonly number[], before: readonly number[]): Trend | null {
  if (latest.length < TREND_MIN_SESSIONS || before.length < TREND_MIN_SESSIONS) return null;
  const earlier = median(before);
  const change = median(latest) - earlier;
  const steady = Math.abs(change) < Math.max(1, earlier * TREND_STEADY);
  return { direction: steady ? 'steady' : change > 0 ? 'up' : 'down', change };
}

/** A learner's row, as of `now`. */
export function classRow(learner: ClassLearner, now: number): ClassRow {
  const { sessions } = learner;
  const since = now - RECENT_DAYS * DAY_MS;
  let lastActive: number | null = null;
  let recentMs = 0;
  let allMs = 0;
  // The speeds and accuracies of the sessions that have a speed: one right key at a time (the
  // arcade games have none), and some time typed.
  const speeds: number[] = [];
  const accuracies: number[] = [];
  for (let i = 0; i < sessions.length; i++) {
    const startedAt = figureAt(sessions, i, 'startedAt');
    const activeMs = figureAt(sessions, i, 'activeMs');
    lastActive = Math.max(lastActive ?? 0, startedAt + figureAt(sessions, i, 'durationMs'));
    allMs += activeMs;
    if (startedAt >= since) recentMs += activeMs;
    if (kindAt(sessions, i) !== 'arcade' && activeMs > 0) {
      speeds.push(figureAt(sessions, i, 'wpm'));
      accuracies.push(figureAt(sessions, i, 'accuracy'));
    }
  }
  const latest = speeds.slice(-SPEED_SESSIONS);
  // The later half of the last sessions against the earlier, up to SPEED_SESSIONS each.
  const window = speeds.slice(-2 * SPEED_SESSIONS);
  const half = window.length >> 1;
  return {
    key: learner.key,
    name: learner.name,
    computers: learner.computers,
    files: learner.files,
    lastActive,
    recentMs,
    allMs,
    sessions: sessions.length,
    speed: latest.length > 0 ? Math.round(median(latest)) : null,
    accuracy: latest.length > 0 ? Math.round(median(accuracies.slice(-SPEED_SESSIONS))) : null,
    trend: trendOf(window.slice(half), window.slice(0, half)),
    weakest: weakestOutputs(learner.keys, WEAKEST_SHOWN),
    inPlay: learner.inPlay,
  };
}

export const CLASS_COLUMNS = [
  'name',
  'lastActive',
  'recent',
  'all',
  'sessions',
  'speed',
  'accuracy',
  'trend',
  'weakest',
  'inPlay',
] as const;

export type ClassColumn = (typeof CLASS_COLUMNS)[number];

export interface ClassOrder {
  readonly column: ClassColumn;
  readonly descending: boolean;
}

/** What a column sorts by; null sorts last whichever way. */
const SORT_VALUE: Record<Exclude<ClassColumn, 'name'>, (row: ClassRow) => number | null> = {
  lastActive: (row) => row.lastActive,
  recent: (row) => row.recentMs,
  all: (row) => row.allMs,
  sessions: (row) => row.sessions,
  speed: (row) => row.speed,
  accuracy: (row) => row.accuracy,
  trend: (row) => row.trend?.change ?? null,
  // By how weak the weakest key is.
  weakest: (row) => row.weakest[0]?.weight ?? null,
  inPlay: (row) => row.inPlay?.length ?? null,
};

const byName = (a: ClassRow, b: ClassRow) =>
  a.name.localeCompare(b.name) || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0);

/** The rows in the order asked for; ties by name. */
export function sortRows(rows: readonly ClassRow[], { column, descending }: ClassOrder): ClassRow[] {
  const sign = descending ? -1 : 1;
  if (column === 'name') return [...rows].sort((a, b) => sign * byName(a, b));
  const value = SORT_VALUE[column];
  return [...rows].sort((a, b) => {
    const x = value(a);
    const y = value(b);
    if (x === null || y === null) return x === y ? byName(a, b) : x === null ? 1 : -1;
    return sign * (x - y) || byName(a, b);
  });
}

// ---- The spreadsheet ----

const two = (n: number) => String(n).padStart(2, '0');

/** "2026-05-01 14:02", local time, as a spreadsheet reads a date and time. */
export function spreadsheetTime(ms: number): string {
  const d = new Date(ms);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

const minutes = (ms: number) => String(Math.round(ms / 6000) / 10);

/**
 * A cell as CSV writes it: quoted where it holds a separator, a quote or a line break. A text
 * that starts as a formula would ("=", "+", "-", "@") gets a leading apostrophe, so that a
 * name from a file is never run as one by the spreadsheet that opens the export.
 */
export function csvCell(value: string): string {
  const safe = /^[=+\-@\t\r]/.test(value) ? `'${value}` : value;
  return /[",\r\n]/.test(safe) ? `"${safe.replace(/"/g, '""')}"` : safe;
}

export const CSV_HEADER = [
  'Learner',
  'Computers',
  'Last active',
  `Practice in the last ${RECENT_DAYS} days (minutes)`,
  'Practice in all (minutes)',
  'Sessions',
  `Speed, median of the last ${SPEED_SESSIONS} (WPM)`,
  `Accuracy, median of the last ${SPEED_SESSIONS} (%)`,
  'Trend (WPM)',
  'Weakest keys',
  'Keys in play',
] as const;

const trendCell = (trend: Trend | null) =>
  trend === null ? '' : `${trend.direction} (${trend.change > 0 ? '+' : ''}${Math.round(trend.change * 10) / 10})`;

/**
 * The rows as a spreadsheet: CSV in UTF-8 with a byte-order mark (so that spreadsheet programs
 * take it as UTF-8 and show Karen names), lines ended as spreadsheets end them.
 */
export function classCsv(rows: readonly ClassRow[]): string {
  const lines = [
    CSV_HEADER.map(csvCell),
    ...rows.map((row) =>
      [
        row.name,
        String(row.computers),
        row.lastActive === null ? '' : spreadsheetTime(row.lastActive),
        minutes(row.recentMs),
        minutes(row.allMs),
        String(row.sessions),
        row.speed === null ? '' : String(row.speed),
        row.accuracy === null ? '' : String(row.accuracy),
        trendCell(row.trend),
        row.weakest.map((w) => `${w.output} (${keyLabel(w)})`).join('; '),
        row.inPlay === null ? '' : String(row.inPlay.length),
      ].map(csvCell),
    ),
  ];
  return `\uFEFF${lines.map((cells) => cells.join(',')).join('\r\n')}\r\n`;
}

/** "Class Progress 2026-05-01.csv", in local time. */
export function classCsvName(at: number): string {
  return `Class Progress ${spreadsheetTime(at).slice(0, 10)}.csv`;
}
