// Damaged stores in the real program, damaged between two runs: records of the progress store
// that do not read (learners among them) are set aside and the rest shown, with one line
// said once; a store a newer release wrote is left as it is, and typing goes on; a database
// file cut short or written over on disk is moved aside whole and the store starts afresh; on
// a full disk typing goes on, what is typed is kept until there is room, and nothing is lost.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { FIRST_LEARNER } from '../app/core/progress/learners';
import { NOTICE_STORAGE_KEY } from '../app/core/progress/progressNotice';
import { PROGRESS_DB } from '../app/core/progress/progressStore';
import { SPILL_STORAGE_KEY } from '../app/core/progress/progressSpill';
import { SET_ASIDE_DB } from '../app/core/progress/setAside';
import { screenshot, type Browser } from './harness';
import { progressShown } from './progress-shown';
import { sessionPerFile } from './session';
import { openLesson } from './stored-progress';

let browser: Browser;
const file = sessionPerFile((started) => (browser = started), { keptHome: 'velmora-heal-' });

/** The first drill typed without a wrong key: 19 characters, nine of them spaces. */
async function typeDrill() {
  await openLesson(browser);
  for (const key of ['f', ' ', 'j', ' ', 'd', ' ', 'k', ' ', 's', ' ', 'l', ' ', 'a', ' ', ';', ' ', 'g', ' ', 'h']) {
    await browser.keys([key]);
  }
  await browser.waitUntil(() =>
    browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent === '100%'),
  );
}

/** Writes records of the wrong shape into the store, as a damaged profile or a newer release could leave them. */
const writeDamaged = () =>
  browser.executeAsync(
    (db: string, learner: string, done: (result: string) => void) => {
      const request = indexedDB.open(db);
      request.onsuccess = () => {
        const tx = request.result.transaction(['learners', 'tallies', 'sessions'], 'readwrite');
        tx.objectStore('sessions').add({ learner, page: '/learn/', chars: 'nineteen' });
        tx.objectStore('tallies').put({ learner, output: '\u1000', accepted: -5 });
        tx.objectStore('learners').put({ id: 'broken', name: 42, createdAt: 0, lastActiveAt: 0 });
        tx.oncomplete = () => {
          request.result.close();
          done('written');
        };
        tx.onerror = () => done(String(tx.error));
      };
      request.onerror = () => done(String(request.error));
    },
    PROGRESS_DB,
    FIRST_LEARNER.id,
  );

/** What the set-aside database holds: each record's store and value. */
const setAside = () =>
  browser.executeAsync((db: string, done: (records: [string, unknown][]) => void) => {
    const request = indexedDB.open(db);
    request.onsuccess = () => {
      const all = request.result.transaction('records').objectStore('records').getAll();
      all.onsuccess = () => {
        request.result.close();
        done((all.result as { store: string; value: unknown }[]).map((r) => [r.store, r.value]));
      };
    };
  }, SET_ASIDE_DB);

/** Opens the store at a version of a later release, with a store of its own. */
const writeNewer = (version: number) =>
  browser.executeAsync(
    (db: string, at: number, done: (result: string) => void) => {
      const request = indexedDB.open(db, at);
      request.onupgradeneeded = () => request.result.createObjectStore('future');
      request.onsuccess = () => {
        request.result.close();
        done('written');
      };
      request.onerror = () => done(String(request.error));
    },
    PROGRESS_DB,
    version,
  );

/** The store's version and how many sessions it holds, opened as it is. */
const storeNow = () =>
  browser.executeAsync((db: string, done: (result: string) => void) => {
    const request = indexedDB.open(db);
    request.onsuccess = () => {
      const count = request.result.transaction('sessions').objectStore('sessions').count();
      count.onsuccess = () => {
        request.result.close();
        done(`${request.result.version} ${count.result}`);
      };
    };
  }, PROGRESS_DB);

const notices = () =>
  browser.execute(() => [...document.querySelectorAll('.prog-notice')].map((notice) => notice.textContent ?? ''));

describe('a progress store with records that do not read', () => {
  it('shows the sound records with their figures, sets the others aside and says so once', async () => {
    await typeDrill();
    const before = await progressShown(browser);
    // Active time, characters, sessions.
    expect(before.stats.slice(1)).toEqual(['19', '1']);

    expect(await writeDamaged()).toBe('written');
    await file.relaunch({ home: file.home });

    const after = await progressShown(browser);
    expect(after.stats).toEqual(before.stats);
    expect(await notices()).toEqual([
      '3 records of your saved progress could not be read; they were set aside, not deleted.',
    ]);
    await screenshot(browser, 'store-set-aside');
    // The chooser lists the learners before My Progress reads the rest.
    expect(await setAside()).toEqual([
      ['learners', { id: 'broken', name: 42, createdAt: 0, lastActiveAt: 0 }],
      ['tallies', { learner: FIRST_LEARNER.id, output: '\u1000', accepted: -5 }],
      ['sessions', { learner: FIRST_LEARNER.id, page: '/learn/', chars: 'nineteen' }],
    ]);

    // Said once; and the learner types on.
    expect((await progressShown(browser)).stats).toEqual(before.stats);
    expect(await notices()).toEqual([]);
    await typeDrill();
    expect((await progressShown(browser)).stats.slice(1)).toEqual(['38', '2']);
  });
});

/** The progress database's file on disk, told from the others by the name it holds. */
function progressFile(): string {
  const walk = (dir: string): string[] =>
    readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
      e.isDirectory() ? walk(join(dir, e.name)) : e.name === 'IndexedDB.sqlite3' ? [join(dir, e.name)] : [],
    );
  const names = (bytes: Buffer) => [bytes.toString('latin1'), bytes.toString('utf16le')].join('\n');
  const root = join(file.home!, 'data', 'org.velmora.TypingTutor', 'databases', 'indexeddb');
  const found = walk(root).filter((path) => {
    const text = names(readFileSync(path));
    return text.includes(PROGRESS_DB) && !text.includes(SET_ASIDE_DB);
  });
  if (found.length !== 1) throw new Error(`${found.length} progress databases on disk`);
  return found[0];
}

describe('a progress database damaged on disk', () => {
  it.each([
    ['cut short', (bytes: Buffer) => bytes.subarray(0, Math.floor(bytes.length / 3))],
    ['written over with garbage', (bytes: Buffer) => Buffer.alloc(bytes.length, 0x5a)],
  ])('%s is moved aside whole, the learner told once, and typing goes on in a fresh store', async (_, damage) => {
    // A store this release can open, with a drill in it.
    await typeDrill();
    await progressShown(browser);
    await file.session.close();
    const path = progressFile();
    const damaged = damage(readFileSync(path));
    writeFileSync(path, damaged);
    await file.relaunch({ home: file.home });

    // The host tells the first page once it has loaded, as the learner starts on it.
    await browser.waitUntil(() => browser.execute((key) => localStorage.getItem(key) === 'lost', NOTICE_STORAGE_KEY));
    const shown = await progressShown(browser);
    expect(await notices()).toEqual(['Your saved progress could not be read, so it starts empty.']);
    expect(shown.empty).not.toBeNull();
    // Kept as it was found, beside where it was.
    const folder = join(path, '..');
    const aside = readdirSync(join(folder, '..')).filter((name) =>
      name.startsWith(`${folder.split('/').pop()}.damaged`),
    );
    expect(aside.length).toBeGreaterThan(0);
    expect(readFileSync(join(folder, '..', aside.at(-1)!, 'IndexedDB.sqlite3'))).toEqual(damaged);
    expect(existsSync(path)).toBe(true);

    await typeDrill();
    expect((await progressShown(browser)).stats.slice(1)).toEqual(['19', '1']);
    expect(await notices()).toEqual([]);
  });
});

describe('a full disk while progress is saved', () => {
  // A small file system of its own under the data folder, which only root can mount.
  it.runIf(process.getuid?.() === 0)(
    'keeps what is typed until there is room, says so once, and loses nothing',
    async () => {
      await file.session.close();
      const data = join(file.home!, 'data');
      rmSync(data, { recursive: true, force: true });
      mkdirSync(data);
      execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=3m', 'none', data]);
      try {
        await file.relaunch({ home: file.home });
        await typeDrill();
        expect((await progressShown(browser)).stats.slice(1)).toEqual(['19', '1']);
        // The disk filled to its last byte.
        const filler = join(data, 'filler');
        mkdirSync(filler);
        try {
          for (let i = 0; ; i++) writeFileSync(join(filler, String(i)), Buffer.alloc(64 * 1024));
        } catch (error) {
          expect(String(error)).toContain('ENOSPC');
        }
        await typeDrill();
        expect((await progressShown(browser)).stats.slice(1)).toEqual(['19', '1']);
        expect(await notices()).toEqual([
          'The latest progress could not be saved yet (the disk may be full); it is kept until it can be.',
        ]);
        await typeDrill();
        await progressShown(browser);
        expect(await notices()).toEqual([]);
        // Room again: the two drills typed meanwhile arrive with the next.
        rmSync(filler, { recursive: true, force: true });
        await file.relaunch({ home: file.home });
        await typeDrill();
        expect((await progressShown(browser)).stats.slice(1)).toEqual(['76', '4']);
      } finally {
        await file.session.close();
        execFileSync('umount', [data]);
        await file.relaunch({ home: file.home });
      }
    },
  );
});

describe('a progress store a newer release wrote', () => {
  it('is left as it is: typing goes on, kept for later, and the learner is told once', async () => {
    await progressShown(browser);
    const sessions = (await storeNow()).split(' ')[1];
    expect(await writeNewer(40)).toBe('written');
    await file.relaunch({ home: file.home });

    const shown = await progressShown(browser);
    expect(await notices()).toEqual(['Your saved progress could not be read, so it starts empty.']);
    expect(shown.empty).not.toBeNull();
    await typeDrill();
    // What this run types waits in the page's storage for a store it can open.
    const spilled = await browser.execute((key) => localStorage.getItem(key), SPILL_STORAGE_KEY);
    expect(spilled).toContain('"chars":19');
    await progressShown(browser);
    expect(await notices()).toEqual([]);
    // The newer store and every record in it are still there.
    expect(await storeNow()).toBe(`40 ${sessions}`);
  });
});
