// The learner's progress kept across runs, in the web view's IndexedDB: one
// tally per Karen output and the last HISTORY_LIMIT sessions. Every call opens
// its own short-lived connection, so no page is left holding the database.
import { deleteDB, openDB, type DBSchema, type IDBPDatabase } from 'idb';
import {
  addTallies,
  asTally,
  EMPTY_TALLY,
  isKarenOutput,
  isSessionRecord,
  type KeyTallies,
  type KeyTally,
  type SessionRecord,
} from './keyStats';
import { markStoreTrouble } from './progressNotice';
import { clearSpill, readSpill } from './progressSpill';

export const PROGRESS_DB = 'velmora-progress';
/** Raised with every change of the stores below; an older program cannot open a newer store. */
export const PROGRESS_DB_VERSION = 1;
export const HISTORY_LIMIT = 2000;
/** A store that does not answer within this time counts as unavailable. */
const OPEN_TIMEOUT_MS = 4000;

type StoredTally = KeyTally & { readonly output: string };

interface ProgressSchema extends DBSchema {
  keys: { key: string; value: StoredTally };
  sessions: { key: number; value: SessionRecord };
}

type ProgressDB = IDBPDatabase<ProgressSchema>;

export interface ProgressDelta {
  readonly keys: KeyTallies;
  readonly sessions: readonly SessionRecord[];
}

export interface Progress {
  readonly keys: KeyTallies;
  /** Oldest first. */
  readonly sessions: readonly SessionRecord[];
}

export type ProgressLoad = { readonly ok: true; readonly progress: Progress } | { readonly ok: false };

export const EMPTY_PROGRESS: Progress = Object.freeze({ keys: Object.freeze({}), sessions: Object.freeze([]) });

const STORES = ['keys', 'sessions'] as const;

function withTimeout<T>(promise: Promise<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the progress store did not answer')), OPEN_TIMEOUT_MS);
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (error: unknown) => {
        clearTimeout(timer);
        reject(error instanceof Error ? error : new Error(String(error)));
      },
    );
  });
}

function openOnce(): Promise<ProgressDB> {
  return openDB<ProgressSchema>(PROGRESS_DB, PROGRESS_DB_VERSION, {
    upgrade(db, oldVersion) {
      if (oldVersion < 1) {
        db.createObjectStore('keys', { keyPath: 'output' });
        db.createObjectStore('sessions', { autoIncrement: true });
      }
    },
    // Another page (say, a newer schema) wants the database: let it have it.
    blocking(_current, _blocked, event) {
      (event.target as IDBDatabase).close();
    },
  });
}

/**
 * Opens the store. One that lacks its stores at this version is damaged beyond use:
 * it is rebuilt empty, and the learner is told once.
 */
async function openStore(): Promise<ProgressDB> {
  const db = await withTimeout(openOnce());
  if (STORES.every((name) => db.objectStoreNames.contains(name))) return db;
  db.close();
  markStoreTrouble();
  await withTimeout(deleteDB(PROGRESS_DB));
  return withTimeout(openOnce());
}

async function withStore<T>(use: (db: ProgressDB) => Promise<T>): Promise<T> {
  const db = await openStore();
  try {
    return await use(db);
  } finally {
    db.close();
  }
}

/** Adds a delta to the store in one transaction and trims the history to its limit. */
export async function saveProgress(delta: ProgressDelta): Promise<void> {
  const outputs = Object.keys(delta.keys);
  if (outputs.length === 0 && delta.sessions.length === 0) return;
  await withStore(async (db) => {
    const tx = db.transaction(STORES, 'readwrite');
    const keys = tx.objectStore('keys');
    const sessions = tx.objectStore('sessions');
    const writes: Promise<unknown>[] = [];
    for (const output of outputs) {
      writes.push(
        keys.get(output).then((stored) => {
          const base = asTally(stored) ?? EMPTY_TALLY;
          return keys.put({ ...addTallies(base, delta.keys[output]), output });
        }),
      );
    }
    for (const record of delta.sessions) writes.push(sessions.add({ ...record }));
    await Promise.all(writes);
    const excess = (await sessions.count()) - HISTORY_LIMIT;
    if (excess > 0) {
      let cursor = await sessions.openCursor();
      for (let i = 0; cursor && i < excess; i++) {
        await cursor.delete();
        cursor = await cursor.continue();
      }
    }
    await tx.done;
  });
}

/** Everything kept; records that do not read as tallies or sessions are skipped. */
export async function loadProgress(): Promise<ProgressLoad> {
  try {
    return await withStore(async (db) => {
      const tx = db.transaction(STORES, 'readonly');
      const [tallies, sessions] = await Promise.all([tx.objectStore('keys').getAll(), tx.objectStore('sessions').getAll()]);
      await tx.done;
      const keys: Record<string, KeyTally> = {};
      for (const stored of tallies) {
        const tally = asTally(stored);
        if (tally && isKarenOutput(stored.output)) keys[stored.output] = tally;
      }
      return { ok: true as const, progress: { keys, sessions: sessions.filter(isSessionRecord) } };
    });
  } catch {
    markStoreTrouble();
    return { ok: false };
  }
}

/** Empties both stores. */
export async function resetProgress(): Promise<boolean> {
  try {
    await withStore(async (db) => {
      const tx = db.transaction(STORES, 'readwrite');
      await Promise.all([tx.objectStore('keys').clear(), tx.objectStore('sessions').clear()]);
      await tx.done;
    });
    return true;
  } catch {
    return false;
  }
}

/** Moves what a left page spilled into the store; it stays spilled while the store cannot take it. */
export async function mergeSpill(): Promise<void> {
  const spilled = readSpill();
  if (!spilled) return;
  try {
    await saveProgress(spilled);
    clearSpill();
  } catch {
    markStoreTrouble();
  }
}
