// The learner's progress kept across runs, in the web view's IndexedDB: one
// tally per Karen output and the last HISTORY_LIMIT sessions. Every call opens
// its own short-lived connection, so no page is left holding the database.
// Version 1 kept finished sessions only, without ids; version 2 indexes sessions
// by id, so that a session saved while open is replaced by its later records;
// version 3 gives every session its kind, and an arcade round its hits. Older
// records are rewritten in the upgrade with the figures they read as.
import { isKeyOutput } from '../keyboard/keymap';
import { deleteDB, type DBSchema, type IDBPDatabase, type IDBPTransaction, type StoreNames } from 'idb';
import { openDatabase, withConnection, withTimeout } from '../storage/database';
import {
  addTallies,
  asTally,
  EMPTY_TALLY,
  asSessionRecord,
  type KeyTallies,
  type KeyTally,
  type SessionRecord,
} from './keyStats';
import { markStoreTrouble } from './progressNotice';
import { readSpill, removeSpilled, type ProgressDelta, type SpillEntry } from './progressSpill';

export const PROGRESS_DB = 'velmora-progress';
/** Raised with every change of the stores below; an older program cannot open a newer store. */
export const PROGRESS_DB_VERSION = 3;
export const HISTORY_LIMIT = 2000;
/** Ids of spill entries taken, kept for as long as an entry may still be read again. */
const APPLIED_LIMIT = 200;
const STORE_NAME = 'the progress store';

type StoredTally = KeyTally & { readonly output: string };

interface ProgressSchema extends DBSchema {
  keys: { key: string; value: StoredTally };
  sessions: { key: number; value: SessionRecord; indexes: { id: string } };
  applied: { key: string; value: { readonly id: string; readonly at: number } };
}

type ProgressDB = IDBPDatabase<ProgressSchema>;

export interface Progress {
  readonly keys: KeyTallies;
  /** Oldest first. */
  readonly sessions: readonly SessionRecord[];
}

export type ProgressLoad = { readonly ok: true; readonly progress: Progress } | { readonly ok: false };

export const EMPTY_PROGRESS: Progress = Object.freeze({ keys: Object.freeze({}), sessions: Object.freeze([]) });

const STORES = ['keys', 'sessions', 'applied'] as const;

function openOnce(): Promise<ProgressDB> {
  return openDatabase<ProgressSchema>(
    PROGRESS_DB,
    PROGRESS_DB_VERSION,
    (db, oldVersion, _newVersion, tx) => {
      if (oldVersion < 1) {
        db.createObjectStore('keys', { keyPath: 'output' });
        db.createObjectStore('sessions', { autoIncrement: true });
        db.createObjectStore('applied', { keyPath: 'id' });
      }
      // A damaged store without its sessions is rebuilt by openStore.
      if (oldVersion < 2 && db.objectStoreNames.contains('sessions')) {
        const sessions = tx.objectStore('sessions');
        if (!sessions.indexNames.contains('id')) sessions.createIndex('id', 'id');
      }
      // A failed rewrite aborts the upgrade, and the store counts as unavailable.
      if (oldVersion < 3 && db.objectStoreNames.contains('sessions')) giveKinds(tx).catch(() => undefined);
    },
    STORE_NAME,
  );
}

/** Rewrites the records of earlier versions as they read; those that do not read as sessions stay, skipped. */
async function giveKinds(tx: IDBPTransaction<ProgressSchema, StoreNames<ProgressSchema>[], 'versionchange'>) {
  for (let cursor = await tx.objectStore('sessions').openCursor(); cursor; cursor = await cursor.continue()) {
    const record = asSessionRecord(cursor.value);
    if (record) await cursor.update(record);
  }
}

/**
 * Opens the store. One that lacks its stores at this version is damaged beyond use:
 * it is rebuilt empty, and the learner is told once.
 */
async function openStore(): Promise<ProgressDB> {
  const db = await openOnce();
  const whole =
    STORES.every((name) => db.objectStoreNames.contains(name)) &&
    db.transaction('sessions').store.indexNames.contains('id');
  if (whole) return db;
  db.close();
  markStoreTrouble();
  await withTimeout(deleteDB(PROGRESS_DB), STORE_NAME);
  return openOnce();
}

function withStore<T>(work: (db: ProgressDB) => Promise<T>): Promise<T> {
  return withConnection(openStore, work);
}

type WriteTx = ReturnType<typeof writeTx>;

function writeTx(db: ProgressDB) {
  return db.transaction(STORES, 'readwrite');
}

async function addDelta(tx: WriteTx, delta: ProgressDelta) {
  const keys = tx.objectStore('keys');
  const sessions = tx.objectStore('sessions');
  await Promise.all(
    Object.entries(delta.keys).map(async ([output, tally]) => {
      const base = asTally(await keys.get(output)) ?? EMPTY_TALLY;
      await keys.put({ ...addTallies(base, tally), output });
    }),
  );
  // In order: a later record of the same session replaces an earlier one.
  for (const record of delta.sessions) {
    const kept = record.id === undefined ? undefined : await sessions.index('id').getKey(record.id);
    if (kept === undefined) await sessions.add({ ...record });
    else await sessions.put({ ...record }, kept);
  }
}

/** Deletes the oldest records of a store beyond `limit`. */
async function trim(tx: WriteTx, name: 'sessions' | 'applied', limit: number) {
  const store = tx.objectStore(name);
  const excess = (await store.count()) - limit;
  if (excess <= 0) return;
  if (name === 'applied') {
    const oldest = (await tx.objectStore('applied').getAll()).sort((a, b) => a.at - b.at).slice(0, excess);
    await Promise.all(oldest.map((record) => tx.objectStore('applied').delete(record.id)));
    return;
  }
  let cursor = await tx.objectStore('sessions').openCursor();
  for (let i = 0; cursor && i < excess; i++) {
    await cursor.delete();
    cursor = await cursor.continue();
  }
}

/** Adds spill entries the store has not taken yet, in one transaction; gives the ids of all it now holds. */
export async function applyEntries(entries: readonly SpillEntry[]): Promise<Set<string>> {
  return withStore(async (db) => {
    const tx = writeTx(db);
    const applied = tx.objectStore('applied');
    for (const entry of entries) {
      if (await applied.get(entry.id)) continue;
      await addDelta(tx, entry);
      await applied.put({ id: entry.id, at: Date.now() });
    }
    await trim(tx, 'sessions', HISTORY_LIMIT);
    await trim(tx, 'applied', APPLIED_LIMIT);
    await tx.done;
    return new Set(entries.map((entry) => entry.id));
  });
}

/** Everything kept; records that do not read as tallies or sessions are skipped. */
export async function loadProgress(): Promise<ProgressLoad> {
  try {
    return await withStore(async (db) => {
      const tx = db.transaction(STORES, 'readonly');
      const [tallies, sessions] = await Promise.all([
        tx.objectStore('keys').getAll(),
        tx.objectStore('sessions').getAll(),
      ]);
      await tx.done;
      const keys: Record<string, KeyTally> = {};
      for (const stored of tallies) {
        const tally = asTally(stored);
        if (tally && isKeyOutput(stored.output)) keys[stored.output] = tally;
      }
      const records = sessions.map(asSessionRecord).filter((s): s is SessionRecord => s !== null);
      return { ok: true as const, progress: { keys, sessions: records } };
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
      await Promise.all(STORES.map((name) => tx.objectStore(name).clear()));
      await tx.done;
    });
    return true;
  } catch {
    return false;
  }
}

/**
 * Moves what is spilled into the store; entries stay spilled while the store cannot take
 * them. False when it could not.
 */
export async function mergeSpill(): Promise<boolean> {
  const entries = readSpill();
  if (entries.length === 0) return true;
  try {
    removeSpilled(await applyEntries(entries));
    return true;
  } catch {
    markStoreTrouble();
    return false;
  }
}
