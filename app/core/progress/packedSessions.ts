// Sessions packed into columns of numbers, as the class page keeps a class's: 120,000 session
// records as objects take some hundreds of megabytes in an engine, the same figures in typed
// arrays a tenth of that. Pure.
import { ACTIVITY_KINDS, type ActivityKind } from '../../routes';
import type { SessionRecord } from './keyStats';

/** The figures of a session, in the order of their column. */
const FIELDS = [
  'startedAt',
  'durationMs',
  'activeMs',
  'chars',
  'accepted',
  'refused',
  'accuracy',
  'wpm',
  'hits',
] as const;
type Field = (typeof FIELDS)[number];
const WIDTH = FIELDS.length;
const AT: Record<Field, number> = Object.fromEntries(FIELDS.map((f, i) => [f, i])) as Record<Field, number>;
/** Stands for a figure a record does not have (presses counted before they were, an arcade round's hits). */
const NONE = -1;

export type IdentifiedSession = SessionRecord & { readonly id: string };

export interface PackedSessions {
  readonly length: number;
  readonly ids: readonly string[];
  /** `length` rows of the FIELDS, one after another. */
  readonly figures: Float64Array;
  /** Index into ACTIVITY_KINDS. */
  readonly kinds: Uint8Array;
  readonly finished: Uint8Array;
  /** Index into `pageNames`. */
  readonly pages: Uint16Array;
  readonly pageNames: readonly string[];
}

const KIND_INDEX = new Map<ActivityKind, number>(ACTIVITY_KINDS.map((kind, i) => [kind, i]));

/** Each page's name kept once, and its index in `names`. */
function pageNames() {
  const names: string[] = [];
  const index = new Map<string, number>();
  const at = (page: string) => {
    let i = index.get(page);
    if (i === undefined) {
      i = names.push(page) - 1;
      index.set(page, i);
    }
    return i;
  };
  return { names, at };
}

export function packSessions(sessions: readonly IdentifiedSession[]): PackedSessions {
  const figures = new Float64Array(sessions.length * WIDTH);
  const kinds = new Uint8Array(sessions.length);
  const finished = new Uint8Array(sessions.length);
  const pages = new Uint16Array(sessions.length);
  const named = pageNames();
  sessions.forEach((s, i) => {
    const row = i * WIDTH;
    for (const field of FIELDS) {
      const value = (s as unknown as Record<string, unknown>)[field];
      figures[row + AT[field]] = typeof value === 'number' ? value : NONE;
    }
    kinds[i] = KIND_INDEX.get(s.kind) ?? 0;
    finished[i] = s.finished ? 1 : 0;
    pages[i] = named.at(s.page);
  });
  const ids = sessions.map((s) => s.id);
  return { length: sessions.length, ids, figures, kinds, finished, pages, pageNames: named.names };
}

/** One figure of the session at `i`. */
export function figureAt(packed: PackedSessions, i: number, field: Exclude<Field, 'hits'>): number {
  return packed.figures[i * WIDTH + AT[field]];
}

export function kindAt(packed: PackedSessions, i: number): ActivityKind {
  return ACTIVITY_KINDS[packed.kinds[i]];
}

/** The session at `i` as a record again. */
export function sessionAt(packed: PackedSessions, i: number): IdentifiedSession {
  const at = (field: Field) => packed.figures[i * WIDTH + AT[field]];
  const kind = kindAt(packed, i);
  const base = {
    id: packed.ids[i],
    page: packed.pageNames[packed.pages[i]],
    startedAt: at('startedAt'),
    durationMs: at('durationMs'),
    activeMs: at('activeMs'),
    finished: packed.finished[i] === 1,
    chars: at('chars'),
    ...(at('accepted') === NONE ? {} : { accepted: at('accepted'), refused: at('refused') }),
    accuracy: at('accuracy'),
    wpm: at('wpm'),
  };
  return kind === 'arcade' ? { ...base, kind, hits: at('hits') } : { ...base, kind };
}

export function unpackSessions(packed: PackedSessions): IdentifiedSession[] {
  return Array.from({ length: packed.length }, (_, i) => sessionAt(packed, i));
}

/** The sessions of several packs, the rows `picks` names (pack, row) in that order, as one pack. */
export function pickSessions(
  packs: readonly PackedSessions[],
  picks: readonly (readonly [number, number])[],
): PackedSessions {
  const figures = new Float64Array(picks.length * WIDTH);
  const kinds = new Uint8Array(picks.length);
  const finished = new Uint8Array(picks.length);
  const pages = new Uint16Array(picks.length);
  const named = pageNames();
  const ids: string[] = [];
  picks.forEach(([p, row], i) => {
    const from = packs[p];
    figures.set(from.figures.subarray(row * WIDTH, row * WIDTH + WIDTH), i * WIDTH);
    kinds[i] = from.kinds[row];
    finished[i] = from.finished[row];
    pages[i] = named.at(from.pageNames[from.pages[row]]);
    ids.push(from.ids[row]);
  });
  return { length: picks.length, ids, figures, kinds, finished, pages, pageNames: named.names };
}
