// Learner statistics folded from key events: per Karen output the accepted and
// refused presses and the time each accepted press took, and one record per
// exercise, word run or round, finished or left part-way. Pure: times come in
// with the events.
import { isKeyOutput } from '../keyboard/keymap';
import { ACTIVITY_KINDS, activityKind, type ActivityKind } from '../../routes';
import { pressAccuracy, wordsPerMinute } from '../typing/figures';

export { pressAccuracy, wordsPerMinute };

/** Completed words of dictionary practice that make one word run, its session. */
export const WORD_RUN_WORDS = 5;

/** A slow press counts as this long at most in a key's mean time. */
export const MAX_KEY_INTERVAL_MS = 2000;

/**
 * A gap between presses longer than this is the learner reading, thinking or away,
 * not typing: it counts neither as practice time nor against speed, and the press
 * after it is not timed. Lesson typing runs at 0.15 to 0.6 s a character (20 to 75
 * words a minute); even a beginner at 5 words a minute averages 2.4 s, and a hunt
 * for a rare shifted key takes about twice that. 5 s keeps such hunts as typing and
 * leaves out anything longer.
 */
export const PAUSE_MS = 5000;

export interface KeyTally {
  readonly accepted: number;
  readonly refused: number;
  /** Accepted presses that followed another accepted press of the same session. */
  readonly timed: number;
  /** Their summed intervals, each capped at MAX_KEY_INTERVAL_MS. */
  readonly timeMs: number;
}

export type KeyTallies = Readonly<Record<string, KeyTally>>;

interface SessionBase {
  /** Names the session, so that a record saved while it was open is replaced by a later one. */
  readonly id?: string;
  /** The route of the page. */
  readonly page: string;
  /** Wall-clock start, in milliseconds since the epoch. */
  readonly startedAt: number;
  /** From the first press to the last (or the end of a round), pauses included. */
  readonly durationMs: number;
  /** The time spent typing: durationMs less the pauses longer than PAUSE_MS. */
  readonly activeMs: number;
  /** False for a session left part-way (Back, another exercise, the window closed). */
  readonly finished: boolean;
  /**
   * Characters typed correctly, less those taken back with Backspace. Records kept before
   * sessions had kinds hold an arcade round's hits here.
   */
  readonly chars: number;
  /** Presses accepted and refused; absent on records kept before they were counted. */
  readonly accepted?: number;
  readonly refused?: number;
  /** Whole percent. */
  readonly accuracy: number;
  readonly wpm: number;
}

/** One right key at a time: the typing pages, and adaptive practice, charted apart. */
export interface TypingSession extends SessionBase {
  readonly kind: Exclude<ActivityKind, 'arcade'>;
}

export interface ArcadeSession extends SessionBase {
  readonly kind: 'arcade';
  /** Targets hit: the round's measure, and what its speed counts. */
  readonly hits: number;
}

export type SessionRecord = TypingSession | ArcadeSession;

/** Figures a page computes itself for a finished session; the rest are derived. */
export interface SessionFigures {
  /** An arcade round's hits; without them, every accepted press counts as one. */
  readonly hits?: number;
  readonly accuracy?: number;
  readonly wpm?: number;
}

export type StatsEvent =
  | {
      readonly type: 'start';
      readonly id: string;
      readonly page: string;
      readonly kind: ActivityKind;
      readonly at: number;
      readonly wallClock: number;
    }
  | { readonly type: 'accept'; readonly output: string; readonly at: number }
  /** A wrong press, charged to the output that was due where there was one. */
  | { readonly type: 'refuse'; readonly output: string | null; readonly at: number }
  /** Backspace took back characters typed in this session. */
  | { readonly type: 'delete'; readonly chars: number; readonly at: number }
  | { readonly type: 'end'; readonly at: number; readonly figures?: SessionFigures }
  /** The session is left part-way: kept, as unfinished, up to its last press. */
  | { readonly type: 'drop' };

interface OpenSession {
  readonly id: string;
  readonly page: string;
  readonly kind: ActivityKind;
  readonly startedAt: number;
  readonly startAt: number;
  readonly firstPressAt: number | null;
  readonly lastPressAt: number | null;
  /** Gaps between presses up to PAUSE_MS, summed. */
  readonly activeMs: number;
  readonly accepted: number;
  readonly refused: number;
  readonly chars: number;
  /** Something was typed since the session was last drained. */
  readonly changed: boolean;
}

export interface StatsState {
  /** Tallies gathered since the last drain. */
  readonly keys: KeyTallies;
  /** Sessions ended (finished or left) since the last drain. */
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

/** The gap from `from` to `to` as typing time: nothing across a pause. */
function activeGap(from: number | null, to: number): number {
  if (from === null) return 0;
  const gap = Math.max(to - from, 0);
  return gap > PAUSE_MS ? 0 : gap;
}

/** A press of any kind moves the session's clock. */
function pressed(s: OpenSession, at: number): OpenSession {
  return {
    ...s,
    firstPressAt: s.firstPressAt ?? at,
    lastPressAt: at,
    activeMs: s.activeMs + activeGap(s.lastPressAt, at),
    changed: true,
  };
}

function accept(state: StatsState, output: string, at: number): StatsState {
  const last = state.lastAcceptAt;
  const gap = last === null ? null : Math.max(at - last, 0);
  const interval = gap === null || gap > PAUSE_MS ? null : Math.min(gap, MAX_KEY_INTERVAL_MS);
  const keys = withTally(state.keys, output, (t) =>
    interval === null
      ? { ...t, accepted: t.accepted + 1 }
      : { ...t, accepted: t.accepted + 1, timed: t.timed + 1, timeMs: t.timeMs + interval },
  );
  const s = state.session;
  const session = s && { ...pressed(s, at), accepted: s.accepted + 1, chars: s.chars + output.length };
  return { ...state, keys, session, lastAcceptAt: at };
}

function refuse(state: StatsState, output: string | null, at: number): StatsState {
  const keys = output === null ? state.keys : withTally(state.keys, output, (t) => ({ ...t, refused: t.refused + 1 }));
  const s = state.session;
  return { ...state, keys, session: s && { ...pressed(s, at), refused: s.refused + 1 } };
}

/**
 * The record of a session ending at `at`, or null when nothing was typed in it. The time
 * before the first press is reading, not typing; a round with no press at all is timed
 * whole, since there is nothing to tell its pauses by.
 */
function record(s: OpenSession, at: number, finished: boolean, figures: SessionFigures = {}): SessionRecord | null {
  const hits = figures.hits ?? s.accepted;
  const counted = s.kind === 'arcade' ? hits : s.chars;
  if (counted === 0 && s.accepted + s.refused === 0) return null;
  const durationMs = Math.max(0, at - (s.firstPressAt ?? s.startAt));
  const activeMs = s.lastPressAt === null ? durationMs : s.activeMs + activeGap(s.lastPressAt, at);
  const base = {
    id: s.id,
    page: s.page,
    startedAt: s.startedAt,
    durationMs: Math.round(durationMs),
    activeMs: Math.round(activeMs),
    finished,
    chars: s.chars,
    accepted: s.accepted,
    refused: s.refused,
    accuracy: figures.accuracy ?? pressAccuracy(s.accepted, s.refused),
    wpm: figures.wpm ?? wordsPerMinute(counted, activeMs),
  };
  return s.kind === 'arcade' ? { ...base, kind: 'arcade', hits } : { ...base, kind: s.kind };
}

/** The open session as it would be kept if it were left now: up to its last press, unfinished. */
function leftPartWay(s: OpenSession): SessionRecord | null {
  return record(s, s.lastPressAt ?? s.startAt, false);
}

export function applyStatsEvent(state: StatsState, event: StatsEvent): StatsState {
  switch (event.type) {
    case 'start': {
      // A session still open is left part-way.
      const left = state.session && leftPartWay(state.session);
      const session: OpenSession = {
        id: event.id,
        page: event.page,
        kind: event.kind,
        startedAt: event.wallClock,
        startAt: event.at,
        firstPressAt: null,
        lastPressAt: null,
        activeMs: 0,
        accepted: 0,
        refused: 0,
        chars: 0,
        changed: false,
      };
      // The first key of a session follows reading, not typing: it is not timed.
      return { ...state, session, lastAcceptAt: null, sessions: left ? [...state.sessions, left] : state.sessions };
    }
    case 'accept':
      return accept(state, event.output, event.at);
    case 'refuse':
      return refuse(state, event.output, event.at);
    case 'delete': {
      const s = state.session;
      // Characters typed again after Backspace count once.
      return s ? { ...state, session: { ...pressed(s, event.at), chars: Math.max(0, s.chars - event.chars) } } : state;
    }
    case 'end':
    case 'drop': {
      if (!state.session) return state;
      const kept =
        event.type === 'end' ? record(state.session, event.at, true, event.figures) : leftPartWay(state.session);
      return { ...state, session: null, sessions: kept ? [...state.sessions, kept] : state.sessions };
    }
  }
}

/**
 * What has been gathered since the last drain, and the state without it. An open session
 * stays open; where something was typed in it since, `sessions` ends with its record so far,
 * unfinished, so that it is kept even if the page never gets to end it.
 */
export function drainStats(state: StatsState): {
  keys: KeyTallies;
  sessions: readonly SessionRecord[];
  state: StatsState;
} {
  const s = state.session;
  const open = s?.changed ? leftPartWay(s) : null;
  return {
    keys: state.keys,
    sessions: open ? [...state.sessions, open] : state.sessions,
    state: { ...state, keys: {}, sessions: [], session: s && { ...s, changed: false } },
  };
}

/** Whether there is anything a drain would give. */
export function hasUnsaved(state: StatsState): boolean {
  return Object.keys(state.keys).length > 0 || state.sessions.length > 0 || state.session?.changed === true;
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

const KINDS: ReadonlySet<unknown> = new Set(ACTIVITY_KINDS);

/**
 * A session as read back from storage, or null when it does not read as one. Records of
 * the first version have no id, active time or finished mark: they were all finished
 * sessions, timed whole. Records of the first two have no kind, which their page gives,
 * and no press counts; an arcade round of theirs kept its hits as `chars`.
 */
export function asSessionRecord(value: unknown): SessionRecord | null {
  if (value === null || typeof value !== 'object') return null;
  const s = value as Record<string, unknown>;
  const { page, startedAt, durationMs, chars, accuracy, wpm } = s;
  if (
    typeof page !== 'string' ||
    !isCount(startedAt) ||
    !isCount(durationMs) ||
    !isCount(chars) ||
    !isCount(accuracy) ||
    !isCount(wpm)
  )
    return null;
  if (s.kind !== undefined && !KINDS.has(s.kind)) return null;
  const kind = (s.kind as ActivityKind | undefined) ?? activityKind(page);
  const base = {
    ...(typeof s.id === 'string' && s.id !== '' ? { id: s.id } : {}),
    page,
    startedAt,
    durationMs,
    activeMs: isCount(s.activeMs) ? s.activeMs : durationMs,
    finished: typeof s.finished === 'boolean' ? s.finished : true,
    chars,
    ...(isCount(s.accepted) && isCount(s.refused) ? { accepted: s.accepted, refused: s.refused } : {}),
    accuracy,
    wpm,
  };
  return kind === 'arcade' ? { ...base, kind, hits: isCount(s.hits) ? s.hits : chars } : { ...base, kind };
}
