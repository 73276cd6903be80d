// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import type { SessionRecord } from './keyStats';
import { NOTICE_STORAGE_KEY, takeNotice } from './progressNotice';
import { appendSpill, readSpill, SPILL_STORAGE_KEY } from './progressSpill';
import { recentSessionRows, sessionSeries, totals } from './analysis';
import { applyEntries, HISTORY_LIMIT, loadProgress, mergeSpill, PROGRESS_DB, resetProgress } from './progressStore';

const KA = '\u1000';
const KI = '\u102D';
const tally = (accepted: number, refused: number, timed = 0, timeMs = 0) => ({ accepted, refused, timed, timeMs });
const session = (startedAt: number): SessionRecord => ({
  page: '/learn/',
  kind: 'typing',
  startedAt,
  durationMs: 1000,
  activeMs: 1000,
  finished: true,
  chars: 5,
  accuracy: 100,
  wpm: 60,
});

/** Opens the database raw, as another program or a damaged profile might have left it. */
function rawOpen(version: number, upgrade: (db: IDBDatabase) => void = () => undefined): Promise<void> {
  return new Promise((done, fail) => {
    const request = indexedDB.open(PROGRESS_DB, version);
    request.onupgradeneeded = () => upgrade(request.result);
    request.onsuccess = () => {
      request.result.close();
      done();
    };
    request.onerror = () => fail(request.error ?? new Error('the database did not open'));
  });
}

async function stored() {
  const load = await loadProgress();
  return load.ok ? load.progress : null;
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
});

describe('the progress store', () => {
  it('adds spilled deltas up, output by output, and empties the spill', async () => {
    appendSpill({ keys: { [KA]: tally(3, 1, 2, 500) }, sessions: [session(1)] });
    appendSpill({ keys: { [KA]: tally(1, 0, 1, 100), [KI]: tally(0, 2) }, sessions: [] });
    await mergeSpill();
    expect(await stored()).toEqual({
      keys: { [KA]: tally(4, 1, 3, 600), [KI]: tally(0, 2) },
      sessions: [session(1)],
    });
    expect(localStorage.getItem(SPILL_STORAGE_KEY)).toBeNull();
  });

  it('takes an entry once, even when it is read again after its write', async () => {
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [session(1)] });
    const entries = readSpill();
    await applyEntries(entries); // written, but the page went before the spill was emptied
    await mergeSpill();
    await mergeSpill();
    expect(await stored()).toEqual({ keys: { [KA]: tally(1, 0) }, sessions: [session(1)] });
  });

  it(`keeps the last ${HISTORY_LIMIT} sessions`, async () => {
    const sessions = Array.from({ length: HISTORY_LIMIT + 5 }, (_, i) => session(i));
    appendSpill({ keys: {}, sessions });
    await mergeSpill();
    const kept = (await stored())!.sessions;
    expect([kept.length, kept[0].startedAt, kept.at(-1)!.startedAt]).toEqual([HISTORY_LIMIT, 5, HISTORY_LIMIT + 4]);
  });

  it('skips records that do not read as tallies or sessions', async () => {
    localStorage.setItem(
      SPILL_STORAGE_KEY,
      JSON.stringify([
        { id: 'a', keys: { [KA]: tally(1, 1), x: tally(5, 5), [KI]: { accepted: 'many' } }, sessions: [{ page: 3 }] },
        { keys: { [KA]: tally(9, 9) }, sessions: [] },
        'nonsense',
      ]),
    );
    await mergeSpill();
    expect(await stored()).toEqual({ keys: { [KA]: tally(1, 1) }, sessions: [] });
  });

  it('keeps one record per session: a later record of an open session replaces the earlier', async () => {
    const open = (chars: number, finished: boolean): SessionRecord => ({ ...session(7), id: 's7', chars, finished });
    appendSpill({ keys: {}, sessions: [session(1), open(2, false)] });
    await mergeSpill();
    appendSpill({ keys: {}, sessions: [open(4, false)] });
    appendSpill({ keys: {}, sessions: [open(6, true), { ...session(9), id: 's9' }] });
    await mergeSpill();
    expect((await stored())!.sessions.map((s) => [s.startedAt, s.chars, s.finished])).toEqual([
      [1, 5, true],
      [7, 6, true],
      [9, 5, true],
    ]);
  });

  it('resets to nothing', async () => {
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [session(1)] });
    await mergeSpill();
    expect(await resetProgress()).toBe(true);
    expect(await stored()).toEqual({ keys: {}, sessions: [] });
  });
});

describe('a store of the first version', () => {
  it('is upgraded in place: its sessions read as finished and timed whole, and new ones join them', async () => {
    await rawOpen(1, (db) => {
      db.createObjectStore('keys', { keyPath: 'output' }).add({ output: KA, ...tally(3, 1, 2, 700) });
      const sessions = db.createObjectStore('sessions', { autoIncrement: true });
      sessions.add({ page: '/learn/', startedAt: 5, durationMs: 90_000, chars: 40, accuracy: 95, wpm: 5 });
      sessions.add({ page: '/game/car/', startedAt: 6, durationMs: 30_000, chars: 20, accuracy: 90, wpm: 8 });
      db.createObjectStore('applied', { keyPath: 'id' });
    });
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [{ ...session(8), id: 'new' }] });
    await mergeSpill();
    expect(await stored()).toEqual({
      keys: { [KA]: tally(4, 1, 2, 700) },
      sessions: [
        {
          page: '/learn/',
          kind: 'typing',
          startedAt: 5,
          durationMs: 90_000,
          activeMs: 90_000,
          finished: true,
          chars: 40,
          accuracy: 95,
          wpm: 5,
        },
        {
          page: '/game/car/',
          kind: 'typing',
          startedAt: 6,
          durationMs: 30_000,
          activeMs: 30_000,
          finished: true,
          chars: 20,
          accuracy: 90,
          wpm: 8,
        },
        { ...session(8), id: 'new' },
      ],
    });
    expect(localStorage.getItem(NOTICE_STORAGE_KEY)).toBeNull();
  });
});

describe('a store of the second version', () => {
  // Written as the release before kinds wrote it: an arcade round's hits in `chars`, no kind,
  // no press counts, and a record carried over from the first version.
  const round = (id: string, page: string, startedAt: number, chars: number, finished = true) => ({
    id,
    page,
    startedAt,
    durationMs: 60_000,
    activeMs: 50_000,
    finished,
    chars,
    accuracy: 80,
    wpm: 12,
  });
  const VERSION_2 = [
    { page: '/learn/', startedAt: 1, durationMs: 90_000, chars: 40, accuracy: 95, wpm: 5 },
    round('l', '/learn/', 2, 19),
    round('b', '/game/bird/', 3, 7),
    round('f', '/game/fruit-ninja/', 4, 3, false),
    round('c', '/game/car/', 5, 24),
    { page: 'not a record' },
  ];

  async function writeVersion2() {
    await rawOpen(2, (db) => {
      db.createObjectStore('keys', { keyPath: 'output' }).add({ output: KA, ...tally(3, 1, 2, 700) });
      const sessions = db.createObjectStore('sessions', { autoIncrement: true });
      sessions.createIndex('id', 'id');
      for (const record of VERSION_2) sessions.add(record);
      db.createObjectStore('applied', { keyPath: 'id' });
    });
  }

  /** The records as they lie in the store, read without the program's code. */
  const raw = () =>
    new Promise<unknown[]>((done) => {
      const request = indexedDB.open(PROGRESS_DB);
      request.onsuccess = () => {
        const all = request.result.transaction('sessions').objectStore('sessions').getAll();
        all.onsuccess = () => {
          request.result.close();
          done(all.result);
        };
      };
    });

  it('opens with every figure of My Progress as before, its records rewritten with their kinds', async () => {
    await writeVersion2();
    const progress = (await stored())!;
    expect(progress.keys).toEqual({ [KA]: tally(3, 1, 2, 700) });
    expect(progress.sessions.map((s) => [s.kind, s.kind === 'arcade' ? s.hits : null, s.chars])).toEqual([
      ['typing', null, 40],
      ['typing', null, 19],
      ['arcade', 7, 7],
      ['arcade', 3, 3],
      ['typing', null, 24],
    ]);
    // The figures the last release showed for this store.
    expect(totals(progress.sessions)).toEqual({ activeMs: 290_000, chars: 93, sessions: 5, unfinished: 1 });
    expect(sessionSeries(progress.sessions)).toEqual({
      wpm: [5, 12, 12],
      accuracy: [95, 80, 80],
      hits: [7, 3],
      arcadeAccuracy: [80, 80],
      adaptiveSpeed: [],
      adaptiveAccuracy: [],
    });
    expect(recentSessionRows(progress.sessions).map((r) => [r.activity, r.active, r.speed, r.state])).toEqual([
      ['Racing Car Typing', '50 s', '12', 'Finished'],
      ['Fruit Ninja Typing', '50 s', '–', 'Unfinished'],
      ['Bird Typing', '50 s', '–', 'Finished'],
      ['Learn Typing', '50 s', '12', 'Finished'],
      ['Learn Typing', '1 min 30 s', '5', 'Finished'],
    ]);
    const rewritten = await raw();
    expect(rewritten.slice(0, 5)).toEqual(progress.sessions);
    expect(rewritten[5]).toEqual({ page: 'not a record' });
    expect(localStorage.getItem(NOTICE_STORAGE_KEY)).toBeNull();
  });

  it('replaces a record of the last release by a later record of the same session', async () => {
    await writeVersion2();
    const later: SessionRecord = { ...round('f', '/game/fruit-ninja/', 4, 5), kind: 'arcade', hits: 5 };
    appendSpill({ keys: {}, sessions: [later] });
    await mergeSpill();
    expect((await stored())!.sessions.filter((s) => s.id === 'f')).toEqual([later]);
  });
});

describe('a store that cannot be read', () => {
  it('rebuilds a store without its object stores, empty, and tells once', async () => {
    await rawOpen(1);
    expect(await stored()).toEqual({ keys: {}, sessions: [] });
    expect([takeNotice(true), takeNotice(true), localStorage.getItem(NOTICE_STORAGE_KEY)]).toEqual([true, false, null]);
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [] });
    await mergeSpill();
    expect((await stored())!.keys).toEqual({ [KA]: tally(1, 0) });
  });

  it('leaves a newer store alone: empty progress, told once, spilled progress kept for later', async () => {
    await rawOpen(7, (db) => db.createObjectStore('future'));
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [] });
    await mergeSpill();
    expect(await loadProgress()).toEqual({ ok: false });
    expect([takeNotice(false), takeNotice(false)]).toEqual([true, false]);
    expect(await loadProgress()).toEqual({ ok: false });
    expect(takeNotice(false)).toBe(false);
    expect(readSpill()).toHaveLength(1);
    expect(await resetProgress()).toBe(false);
  });
});
