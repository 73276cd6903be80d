// Learner statistics folded from key events: per Karen output the accepted and
// refused presses and the time each accepted press took, and one record per
// finished exercise, word run or round. Pure: times come in with the events.
import { isKeyOutput } from '../keyboard/keymap';

/** Completed words of dictionary practice that make one word run, its session. */
export const WORD_RUN_WORDS = 5;

/** A pause longer than this is not counted as slowness. */
export const MAX_KEY_INTERVAL_MS = 2000;

export interface KeyTally {
  readonly accepted: number;
  readonly refused: number;
  /** Accepted presses that followed another accepted press of the same session. */
  readonly timed: number;
  /** Their summed intervals, each capped at MAX_KEY_INTERVAL_MS. */
  readonly timeMs: number;
}

export type KeyTallies = Readonly<Record<string, KeyTally>>;

export interface SessionRecord {
  /** The route of the page. */
  readonly page: string;
  /** Wall-clock start, in milliseconds since the epoch. */
  readonly startedAt: number;
  readonly durationMs: number;
  /** Characters typed correctly. */
  readonly chars: number;
  /** Whole percent. */
  readonly accuracy: number;
  readonly wpm: number;
}

/** Figures a page computes itself for a finished session; the rest are derived. */
export interface SessionFigures {
  readonly chars?: number;
  readonly accuracy?: number;
  readonly wpm?: number;
}

export type StatsEvent =
  | { readonly type: 'start'; readonly page: string; readonly at: number; readonly wallClock: number }
  | { readonly type: 'accept'; readonly output: string; readonly at: number }
  | { readonly type: 'refuse'; readonly output: string; readonly at: number }
  | { readonly type: 'end'; readonly at: number; readonly figures?: SessionFigures }
  | { readonly type: 'drop' };

interface OpenSession {
  readonly page: string;
  readonly startedAt: number;
  readonly startAt: number;
  readonly firstKeyAt: number | null;
  readonly accepted: number;
  readonly refused: number;
  readonly chars: number;
}

export interface StatsState {
  /** Tallies gathered since the last drain. */
  readonly keys: KeyTallies;
  /** Sessions finished since the last drain. */
  readonly sessions: readonly SessionRecord[];
  readonly lastAcceptAt: number | null;
  readonly session: OpenSession | null;
}

export const EMPTY_TALLY: KeyTally = Object.freeze({ accepted: 0, refused: 0, timed: 0, timeMs: 0 });

export const INITIAL_STATS: StatsState = Object.freeze({
  keys: Object.freeze({}),
  sessions: Object.freeze([]),
  lastAcceptAt: null,
  session: null,
});

/** The output a target awaits after `typed`: the longest key-map output it continues with, else its next character. */
export function expectedOutput(target: string, typed: string): string | null {
  const at = typed.length;
  if (at >= target.length) return null;
  const pair = target.slice(at, at + 2);
  return pair.length === 2 && isKeyOutput(pair) ? pair : target[at];
}

function withTally(keys: KeyTallies, output: string, change: (tally: KeyTally) => KeyTally): KeyTallies {
  if (!isKeyOutput(output)) return keys;
  return { ...keys, [output]: change(keys[output] ?? EMPTY_TALLY) };
}

function accept(state: StatsState, output: string, at: number): StatsState {
  const last = state.lastAcceptAt;
  const interval = last === null ? null : Math.min(Math.max(at - last, 0), MAX_KEY_INTERVAL_MS);
  const keys = withTally(state.keys, output, (t) =>
    interval === null
      ? { ...t, accepted: t.accepted + 1 }
      : { ...t, accepted: t.accepted + 1, timed: t.timed + 1, timeMs: t.timeMs + interval },
  );
  const s = state.session;
  const session = s && {
    ...s,
    firstKeyAt: s.firstKeyAt ?? at,
    accepted: s.accepted + 1,
    chars: s.chars + output.length,
  };
  return { ...state, keys, session, lastAcceptAt: at };
}

function refuse(state: StatsState, output: string): StatsState {
  const keys = withTally(state.keys, output, (t) => ({ ...t, refused: t.refused + 1 }));
  const s = state.session;
  return { ...state, keys, session: s && { ...s, refused: s.refused + 1 } };
}

/** Words a minute: five characters a word, over at least a second so that a single key does not read as thousands. */
export function wordsPerMinute(chars: number, durationMs: number): number {
  return Math.round(chars / 5 / (Math.max(durationMs, 1000) / 60000));
}

/** Accepted presses against all presses, in whole percent; 100 with no press. */
export function pressAccuracy(accepted: number, refused: number): number {
  const total = accepted + refused;
  return total === 0 ? 100 : Math.round((accepted / total) * 100);
}

/** The record of a finished session, or null when nothing was typed in it. */
function finish(s: OpenSession, at: number, figures: SessionFigures = {}): SessionRecord | null {
  const chars = figures.chars ?? s.chars;
  if (chars === 0 && s.accepted + s.refused === 0) return null;
  const durationMs = Math.max(0, at - (s.firstKeyAt ?? s.startAt));
  return {
    page: s.page,
    startedAt: s.startedAt,
    durationMs: Math.round(durationMs),
    chars,
    accuracy: figures.accuracy ?? pressAccuracy(s.accepted, s.refused),
    wpm: figures.wpm ?? wordsPerMinute(chars, durationMs),
  };
}

export function applyStatsEvent(state: StatsState, event: StatsEvent): StatsState {
  switch (event.type) {
    case 'start': {
      const session: OpenSession = {
        page: event.page,
        startedAt: event.wallClock,
        startAt: event.at,
        firstKeyAt: null,
        accepted: 0,
        refused: 0,
        chars: 0,
      };
      // The first key of a session follows reading, not typing: it is not timed.
      return { ...state, session, lastAcceptAt: null };
    }
    case 'accept':
      return accept(state, event.output, event.at);
    case 'refuse':
      return refuse(state, event.output);
    case 'end': {
      if (!state.session) return state;
      const record = finish(state.session, event.at, event.figures);
      return { ...state, session: null, sessions: record ? [...state.sessions, record] : state.sessions };
    }
    case 'drop':
      return state.session ? { ...state, session: null } : state;
  }
}

/** What has been gathered since the last drain, and the state without it (an open session stays open). */
export function drainStats(state: StatsState): {
  keys: KeyTallies;
  sessions: readonly SessionRecord[];
  state: StatsState;
} {
  return { keys: state.keys, sessions: state.sessions, state: { ...state, keys: {}, sessions: [] } };
}

export function addTallies(a: KeyTally, b: KeyTally): KeyTally {
  return {
    accepted: a.accepted + b.accepted,
    refused: a.refused + b.refused,
    timed: a.timed + b.timed,
    timeMs: a.timeMs + b.timeMs,
  };
}

export function mergeTallies(a: KeyTallies, b: KeyTallies): KeyTallies {
  const merged: Record<string, KeyTally> = { ...a };
  for (const [output, tally] of Object.entries(b)) merged[output] = addTallies(merged[output] ?? EMPTY_TALLY, tally);
  return merged;
}

const isCount = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v) && v >= 0;

/** A tally as read back from storage, or null when it does not read as one. */
export function asTally(value: unknown): KeyTally | null {
  if (value === null || typeof value !== 'object') return null;
  const { accepted, refused, timed, timeMs } = value as Record<string, unknown>;
  return isCount(accepted) && isCount(refused) && isCount(timed) && isCount(timeMs)
    ? { accepted, refused, timed, timeMs }
    : null;
}

export function isSessionRecord(value: unknown): value is SessionRecord {
  if (value === null || typeof value !== 'object') return false;
  const s = value as Record<string, unknown>;
  return (
    typeof s.page === 'string' &&
    isCount(s.startedAt) &&
    isCount(s.durationMs) &&
    isCount(s.chars) &&
    isCount(s.accuracy) &&
    isCount(s.wpm)
  );
}

/** What a page shows of one target: the text, what is typed of it, and its two running counts. */
export interface KeySnapshot {
  readonly target: string;
  readonly typed: string;
  /** Refused presses so far; it only rises while the page lives. */
  readonly refused: number;
  /** Targets completed so far, for pages that replace a target by the key that completes it. */
  readonly completed: number;
}

/**
 * The key events one key press made, told from the page's state before and after
 * it: a rise in refusals is a refused press of the awaited output; typed text that
 * grew by one output on the same target is an accepted press; a rise in completions
 * is the press that finished the old target. Anything else (Backspace, a skip, an
 * edit in a text field) is no key event.
 */
export function keyEventsBetween(before: KeySnapshot, after: KeySnapshot, at: number): StatsEvent[] {
  if (after.refused > before.refused) {
    const output = expectedOutput(before.target, before.typed);
    return output === null ? [] : [{ type: 'refuse', output, at }];
  }
  if (after.target === before.target && after.typed.length > before.typed.length) {
    const piece = after.typed.slice(before.typed.length);
    if (after.typed.startsWith(before.typed) && (piece.length === 1 || isKeyOutput(piece))) {
      return [{ type: 'accept', output: piece, at }];
    }
    return [];
  }
  if (after.completed > before.completed) {
    const piece = before.target.slice(before.typed.length);
    return piece === '' ? [] : [{ type: 'accept', output: piece, at }];
  }
  return [];
}

/** What a page says of its session: under way or not, and a count that rises each time one finishes. */
export interface SessionSnapshot {
  readonly active: boolean;
  readonly ended: number;
  readonly figures?: SessionFigures;
}

/** The session events between two reports of a page. */
export function sessionEventsBetween(
  before: SessionSnapshot,
  after: SessionSnapshot,
  page: string,
  at: number,
  wallClock: number,
): StatsEvent[] {
  const events: StatsEvent[] = [];
  const ended = after.ended > before.ended;
  if (ended && before.active) events.push({ type: 'end', at, figures: after.figures });
  else if (before.active && !after.active) events.push({ type: 'drop' });
  if (after.active && (ended || !before.active)) events.push({ type: 'start', page, at, wallClock });
  return events;
}
