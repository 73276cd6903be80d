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
  /** A wrong press, charged to the output that was due where there was one. */
  | { readonly type: 'refuse'; readonly output: string | null; readonly at: number }
  /** Backspace took back characters typed in this session. */
  | { readonly type: 'delete'; readonly chars: number; readonly at: number }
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

function refuse(state: StatsState, output: string | null): StatsState {
  const keys = output === null ? state.keys : withTally(state.keys, output, (t) => ({ ...t, refused: t.refused + 1 }));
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
    case 'delete': {
      const s = state.session;
      // Characters typed again after Backspace count once.
      return s ? { ...state, session: { ...s, chars: Math.max(0, s.chars - event.chars) } } : state;
    }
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
