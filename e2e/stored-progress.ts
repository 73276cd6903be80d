// What the learner's progress store holds, read in the real program from the
// progress page, after it has moved what earlier pages left into the store.
import type { SessionRecord, KeyTally } from '../app/core/progress/keyStats';
import { PROGRESS_DB } from '../app/core/progress/progressStore';
import { open, type Browser } from './harness';

export interface StoredProgress {
  sessions: SessionRecord[];
  keys: Record<string, KeyTally>;
}

export async function storedProgress(browser: Browser): Promise<StoredProgress> {
  await open(browser, '/progress/');
  await browser.waitUntil(async () =>
    browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
  );
  return browser.executeAsync((name: string, done: (found: StoredProgress) => void) => {
    const request = indexedDB.open(name);
    request.onsuccess = () => {
      const tx = request.result.transaction(['sessions', 'keys'], 'readonly');
      const sessions = tx.objectStore('sessions').getAll();
      const keys = tx.objectStore('keys').getAll();
      tx.oncomplete = () => {
        const tallies: Record<string, KeyTally> = {};
        for (const { output, ...tally } of keys.result as (KeyTally & { output: string })[]) tallies[output] = tally;
        request.result.close();
        done({ sessions: sessions.result as SessionRecord[], keys: tallies });
      };
    };
  }, PROGRESS_DB);
}

/** What was stored since `before`: the new sessions, and each key's tally grown since. */
export function storedSince(before: StoredProgress, after: StoredProgress): StoredProgress {
  const keys: Record<string, KeyTally> = {};
  for (const [output, tally] of Object.entries(after.keys)) {
    const old = before.keys[output] ?? { accepted: 0, refused: 0, timed: 0, timeMs: 0 };
    if (tally.accepted !== old.accepted || tally.refused !== old.refused) {
      keys[output] = { ...tally, accepted: tally.accepted - old.accepted, refused: tally.refused - old.refused };
    }
  }
  return { sessions: after.sessions.slice(before.sessions.length), keys };
}

/** The lesson page on My Texts, once the kept texts have been read. */
export async function openMyTexts(browser: Browser) {
  await open(browser, '/learn/');
  await browser.$('#learn-level-select').selectByVisibleText('My Texts');
  await browser.$('#learn-text-select, .learn-text-entry').waitForExist();
}

/** The lesson page once the word list has replaced the built-in exercises and the new exercise takes keys. */
export async function openLesson(browser: Browser) {
  await open(browser, '/learn/');
  await browser.waitUntil(
    async () => (await browser.execute(() => document.querySelectorAll('#learn-exercise-select option').length)) === 33,
  );
  // The new exercise's key listeners start after the next frame.
  await browser.executeAsync((done: () => void) =>
    requestAnimationFrame(() => setTimeout(() => setTimeout(done, 0), 0)),
  );
}

/** The layout of the progress store as the release before records had kinds wrote it. */
export interface ReleaseStore {
  keys: Record<string, KeyTally>;
  /** Records as that release kept them: no kind, `chars` holding an arcade round's hits. */
  sessions: Record<string, unknown>[];
}

/** Writes a progress store of version 2 into the program's profile, as that release left it. */
export async function writeVersion2Store(browser: Browser, store: ReleaseStore) {
  await open(browser, '/');
  const result = await browser.executeAsync(
    (name: string, content: ReleaseStore, done: (result: string) => void) => {
      const request = indexedDB.open(name, 2);
      request.onupgradeneeded = () => {
        const db = request.result;
        const keys = db.createObjectStore('keys', { keyPath: 'output' });
        for (const [output, tally] of Object.entries(content.keys)) keys.add({ ...tally, output });
        const sessions = db.createObjectStore('sessions', { autoIncrement: true });
        sessions.createIndex('id', 'id');
        for (const record of content.sessions) sessions.add(record);
        db.createObjectStore('applied', { keyPath: 'id' });
      };
      request.onsuccess = () => {
        request.result.close();
        done('ok');
      };
      request.onerror = () => done(String(request.error));
    },
    PROGRESS_DB,
    store,
  );
  if (result !== 'ok') throw new Error(`the store was not written: ${result}`);
}
