// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import type { SessionRecord } from './keyStats';
import { NOTICE_STORAGE_KEY, takeNotice } from './progressNotice';
import { appendSpill, readSpill, SPILL_STORAGE_KEY } from './progressSpill';
import { applyEntries, HISTORY_LIMIT, loadProgress, mergeSpill, PROGRESS_DB, resetProgress } from './progressStore';

const KA = '\u1000';
const KI = '\u102D';
const tally = (accepted: number, refused: number, timed = 0, timeMs = 0) => ({ accepted, refused, timed, timeMs });
const session = (startedAt: number): SessionRecord => ({
  page: '/learn/',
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
