// What the progress store holds for the learner in use, read in the real program from the
// progress page, after it has moved what earlier pages left into the store.
import type { SessionRecord, KeyTally } from '../app/core/progress/keyStats';
import { LEARNER_STORAGE_KEY } from '../app/core/progress/learnerInUse';
import { FIRST_LEARNER } from '../app/core/progress/learners';
import { PROGRESS_DB } from '../app/core/progress/progressStore';
import { open, type Browser } from './harness';

export interface StoredProgress {
  sessions: SessionRecord[];
  keys: Record<string, KeyTally>;
}

/** What the store holds for the learner in use, read raw after My Progress has moved the spill in. */
export async function storedProgress(browser: Browser): Promise<StoredProgress> {
  await open(browser, '/progress/');
  await browser.waitUntil(async () =>
    browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
  );
  return browser.executeAsync(
    (name: string, run: string, first: string, done: (found: StoredProgress) => void) => {
      const chosen = JSON.parse(sessionStorage.getItem(run) ?? 'null') as { id: string } | null;
      const learner = chosen?.id ?? first;
      const request = indexedDB.open(name);
      request.onsuccess = () => {
        const tx = request.result.transaction(['sessions', 'tallies'], 'readonly');
        const sessions = tx.objectStore('sessions').index('learner').getAll(learner);
        const tallies = tx.objectStore('tallies').getAll(IDBKeyRange.bound([learner], [learner, []]));
        tx.oncomplete = () => {
          const keys: Record<string, KeyTally> = {};
          for (const { output, accepted, refused, timed, timeMs } of tallies.result as (KeyTally & {
            output: string;
          })[])
            keys[output] = { accepted, refused, timed, timeMs };
          // Without the learner each record names: the records as the pages made them.
          const records = (sessions.result as (SessionRecord & { learner?: string })[]).map((record) => {
            delete record.learner;
            return record as SessionRecord;
          });
          request.result.close();
          done({ sessions: records, keys });
        };
      };
    },
    PROGRESS_DB,
    LEARNER_STORAGE_KEY,
    FIRST_LEARNER.id,
  );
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

/**
 * Writes a progress store of version 2 into the program's profile, as that release left it, in
 * place of the one the home page made as the program started.
 */
export async function writeVersion2Store(browser: Browser, store: ReleaseStore) {
  // A menu: it does not read the store.
  await open(browser, '/game/');
  const result = await browser.executeAsync(
    (name: string, content: ReleaseStore, done: (result: string) => void) => {
      indexedDB.deleteDatabase(name);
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
