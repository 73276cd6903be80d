// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import type { SessionRecord } from './keyStats';
import { lessonSession, tally } from '../../../test/sessions';
import { FIRST_LEARNER } from './learners';
import { addLearner, listLearners } from './learnerStore';
import { markStoreTrouble, NOTICE_STORAGE_KEY, takeNotice, takeSetAside } from './progressNotice';
import { readSetAside } from './setAside';
import { appendSpill, readSpill, SPILL_STORAGE_KEY } from './progressSpill';
import { recentSessionRows, sessionSeries, totals } from './analysis';
import { applyEntries, HISTORY_LIMIT, loadProgress, mergeSpill, PROGRESS_DB, resetProgress } from './progressStore';

const L1 = FIRST_LEARNER.id;
const KA = '\u1000';
const KI = '\u102D';
const session = lessonSession;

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

async function stored(learner = L1) {
  const load = await loadProgress(learner);
  return load.ok ? load.progress : null;
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
});

describe('the progress store', () => {
  it('adds spilled deltas up, output by output, and empties the spill', async () => {
    appendSpill({ keys: { [KA]: tally(3, 1, 2, 500) }, sessions: [session(1)] }, L1);
    appendSpill({ keys: { [KA]: tally(1, 0, 1, 100), [KI]: tally(0, 2) }, sessions: [] }, L1);
    await mergeSpill();
    expect(await stored()).toEqual({
      keys: { [KA]: tally(4, 1, 3, 600), [KI]: tally(0, 2) },
      sessions: [session(1)],
    });
    expect(localStorage.getItem(SPILL_STORAGE_KEY)).toBeNull();
  });

  it('takes an entry once, even when it is read again after its write', async () => {
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [session(1)] }, L1);
    const entries = readSpill();
    await applyEntries(entries); // written, but the page went before the spill was emptied
    await mergeSpill();
    await mergeSpill();
    expect(await stored()).toEqual({ keys: { [KA]: tally(1, 0) }, sessions: [session(1)] });
  });

  it(`keeps the last ${HISTORY_LIMIT} sessions`, async () => {
    const sessions = Array.from({ length: HISTORY_LIMIT + 5 }, (_, i) => session(i));
    appendSpill({ keys: {}, sessions }, L1);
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

  it('sets aside the records of the store that do not read, learners too, keeps the rest and tells once', async () => {
    await applyEntries([{ id: 'a', learner: L1, keys: { [KA]: tally(2, 1) }, sessions: [session(1000)] }]);
    // As a damaged profile or a newer release could leave them.
    await new Promise<void>((done, fail) => {
      const request = indexedDB.open(PROGRESS_DB);
      request.onsuccess = () => {
        const tx = request.result.transaction(['learners', 'tallies', 'sessions'], 'readwrite');
        tx.objectStore('sessions').add({ learner: L1, page: 'lesson', chars: 'seven' });
        tx.objectStore('tallies').put({ learner: L1, output: KI, accepted: -1 });
        tx.objectStore('learners').put({ id: 'broken', name: 42, createdAt: 0, lastActiveAt: 0 });
        tx.oncomplete = () => {
          request.result.close();
          done();
        };
        tx.onerror = () => fail(tx.error ?? new Error('not written'));
      };
    });
    const progress = await stored();
    expect([Object.keys(progress!.keys), progress!.sessions.map((s) => s.chars)]).toEqual([[KA], [5]]);
    expect((await listLearners())?.map((l) => l.id)).toEqual([L1]);
    expect((await readSetAside()).map((r) => [r.store, r.value])).toEqual([
      ['tallies', { learner: L1, output: KI, accepted: -1 }],
      ['sessions', { learner: L1, page: 'lesson', chars: 'seven' }],
      ['learners', { id: 'broken', name: 42, createdAt: 0, lastActiveAt: 0 }],
    ]);
    expect([takeSetAside(), takeSetAside()]).toEqual([3, 0]);
    // Gone from the store: read again, nothing more is set aside.
    await stored();
    await listLearners();
    expect([takeSetAside(), (await readSetAside()).length]).toEqual([0, 3]);
  });

  it('sets a record aside once when two readers find it at the same time', async () => {
    await listLearners();
    await new Promise<void>((done) => {
      const request = indexedDB.open(PROGRESS_DB);
      request.onsuccess = () => {
        const tx = request.result.transaction('learners', 'readwrite');
        tx.objectStore('learners').put({ id: 'broken', name: 42, createdAt: 0, lastActiveAt: 0 });
        tx.oncomplete = () => {
          request.result.close();
          done();
        };
      };
    });
    await Promise.all([listLearners(), listLearners(), stored()]);
    expect([takeSetAside(), (await readSetAside()).length]).toEqual([1, 1]);
  });

  it('keeps one record per session: a later record of an open session replaces the earlier', async () => {
    const open = (chars: number, finished: boolean): SessionRecord => ({ ...session(7), id: 's7', chars, finished });
    appendSpill({ keys: {}, sessions: [session(1), open(2, false)] }, L1);
    await mergeSpill();
    appendSpill({ keys: {}, sessions: [open(4, false)] }, L1);
    appendSpill({ keys: {}, sessions: [open(6, true), { ...session(9), id: 's9' }] }, L1);
    await mergeSpill();
    expect((await stored())!.sessions.map((s) => [s.startedAt, s.chars, s.finished])).toEqual([
      [1, 5, true],
      [7, 6, true],
      [9, 5, true],
    ]);
  });

  it('resets to nothing', async () => {
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [session(1)] }, L1);
    await mergeSpill();
    expect(await resetProgress(L1)).toBe(true);
    expect(await stored()).toEqual({ keys: {}, sessions: [] });
  });
});

describe('the progress of learners who share the store', () => {
  it('keeps each learner apart: tallies, sessions, the history limit and a reset', async () => {
    const naw = await addLearner('Naw Paw');
    if (!naw.ok) throw new Error('not added');
    const NAW = naw.value.id;
    appendSpill({ keys: { [KA]: tally(3, 1) }, sessions: [session(1)] }, L1);
    appendSpill({ keys: { [KA]: tally(1, 0), [KI]: tally(0, 4) }, sessions: [session(2)] }, NAW);
    appendSpill({ keys: {}, sessions: Array.from({ length: HISTORY_LIMIT + 1 }, (_, i) => session(10 + i)) }, NAW);
    await mergeSpill();
    expect(await stored(L1)).toEqual({ keys: { [KA]: tally(3, 1) }, sessions: [session(1)] });
    const theirs = (await stored(NAW))!;
    expect(theirs.keys).toEqual({ [KA]: tally(1, 0), [KI]: tally(0, 4) });
    // The limit is each learner's: the oldest of Naw Paw's went, Learner 1's one session stayed.
    expect([theirs.sessions.length, theirs.sessions[0].startedAt]).toEqual([HISTORY_LIMIT, 11]);
    expect(await resetProgress(NAW)).toBe(true);
    expect(await stored(NAW)).toEqual({ keys: {}, sessions: [] });
    expect(await stored(L1)).toEqual({ keys: { [KA]: tally(3, 1) }, sessions: [session(1)] });
  });

  it('drops what was spilled for a learner who is gone, and takes the rest', async () => {
    appendSpill({ keys: { [KA]: tally(5, 5) }, sessions: [session(1)] }, 'removed-meanwhile');
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [] }, L1);
    expect(await mergeSpill()).toBe(true);
    expect(readSpill()).toEqual([]);
    expect(await stored(L1)).toEqual({ keys: { [KA]: tally(1, 0) }, sessions: [] });
    expect(await stored('removed-meanwhile')).toEqual({ keys: {}, sessions: [] });
  });

  it("takes an entry spilled by the release before learners as the first learner's", async () => {
    localStorage.setItem(
      SPILL_STORAGE_KEY,
      JSON.stringify([{ id: 'old', keys: { [KI]: tally(2, 1) }, sessions: [session(3)] }]),
    );
    await mergeSpill();
    expect(await stored(L1)).toEqual({ keys: { [KI]: tally(2, 1) }, sessions: [session(3)] });
  });
});

describe('a store of the third version', () => {
  it("becomes the first learner's, with every tally and session as it was", async () => {
    await rawOpen(3, (db) => {
      const keys = db.createObjectStore('keys', { keyPath: 'output' });
      keys.add({ output: KA, ...tally(3, 1, 2, 700) });
      keys.add({ output: KI, ...tally(0, 6) });
      keys.add({ output: KI + KA, accepted: 'not a tally' });
      const sessions = db.createObjectStore('sessions', { autoIncrement: true });
      sessions.createIndex('id', 'id');
      sessions.add({ ...session(1), id: 'a' });
      sessions.add({ ...session(2), id: 'b', kind: 'arcade', hits: 4, page: '/game/bird/' });
      db.createObjectStore('applied', { keyPath: 'id' });
    });
    expect(await listLearners()).toEqual([expect.objectContaining(FIRST_LEARNER) as unknown]);
    expect(await stored(L1)).toEqual({
      keys: { [KA]: tally(3, 1, 2, 700), [KI]: tally(0, 6) },
      sessions: [
        { ...session(1), id: 'a' },
        { ...session(2), id: 'b', kind: 'arcade', hits: 4, page: '/game/bird/' },
      ],
    });
    // A new learner starts empty beside them.
    const added = await addLearner('Learner 2');
    expect(added.ok && (await stored(added.value.id))).toEqual({ keys: {}, sessions: [] });
    expect(localStorage.getItem(NOTICE_STORAGE_KEY)).toBeNull();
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
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [{ ...session(8), id: 'new' }] }, L1);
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
    expect(rewritten.slice(0, 5)).toEqual(progress.sessions.map((record) => ({ ...record, learner: L1 })));
    expect(rewritten[5]).toEqual({ page: 'not a record' });
    expect(localStorage.getItem(NOTICE_STORAGE_KEY)).toBeNull();
  });

  it('replaces a record of the last release by a later record of the same session', async () => {
    await writeVersion2();
    const later: SessionRecord = { ...round('f', '/game/fruit-ninja/', 4, 5), kind: 'arcade', hits: 5 };
    appendSpill({ keys: {}, sessions: [later] }, L1);
    await mergeSpill();
    expect((await stored())!.sessions.filter((s) => s.id === 'f')).toEqual([later]);
  });
});

describe('a store that cannot be read', () => {
  it('tells of progress not saved where the store still reads, as on a full disk', async () => {
    await applyEntries([{ id: 'a', learner: L1, keys: { [KA]: tally(1, 0) }, sessions: [] }]);
    markStoreTrouble();
    expect([takeNotice(true), takeNotice(true)]).toEqual(['unsaved', null]);
  });

  it('rebuilds a store without its object stores, empty, and tells once', async () => {
    await rawOpen(1);
    expect(await stored()).toEqual({ keys: {}, sessions: [] });
    expect([takeNotice(true), takeNotice(true), localStorage.getItem(NOTICE_STORAGE_KEY)]).toEqual([
      'unreadable',
      null,
      null,
    ]);
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [] }, L1);
    await mergeSpill();
    expect((await stored())!.keys).toEqual({ [KA]: tally(1, 0) });
  });

  it('leaves a newer store alone: empty progress, told once, spilled progress kept for later', async () => {
    await rawOpen(7, (db) => db.createObjectStore('future'));
    appendSpill({ keys: { [KA]: tally(1, 0) }, sessions: [] }, L1);
    await mergeSpill();
    expect(await loadProgress(L1)).toEqual({ ok: false });
    expect([takeNotice(false), takeNotice(false)]).toEqual(['unreadable', null]);
    expect(await loadProgress(L1)).toEqual({ ok: false });
    expect(takeNotice(false)).toBeNull();
    expect(readSpill()).toHaveLength(1);
    expect(await resetProgress(L1)).toBe(false);
  });
});
