// The progress database in the web view's IndexedDB: the learners of this computer and, for
// each of them, one tally per Karen output and their sessions. Every call opens its own
// short-lived connection, so no page is left holding the database.
// Version 1 kept finished sessions only, without ids; version 2 indexes sessions by id, so
// that a session saved while open is replaced by its later records; version 3 gives every
// session its kind, and an arcade round its hits; version 4 keeps learners, and every tally
// and session belongs to one: what the releases before kept becomes the first learner's.
// Older records are rewritten in the upgrade with the figures they read as.
import { deleteDB, type DBSchema, type IDBPDatabase, type IDBPTransaction, type StoreNames } from 'idb';
import { openDatabase, withConnection, withTimeout } from '../storage/database';
import { asSessionRecord, asTally, type KeyTally, type SessionRecord } from './keyStats';
import { FIRST_LEARNER, type Learner } from './learners';
import { tellStoreTrouble } from './progressNotice';

export const PROGRESS_DB = 'velmora-progress';
/** Raised with every change of the stores below; an older program cannot open a newer store. */
export const PROGRESS_DB_VERSION = 4;
export const STORE_NAME = 'the progress store';

export type StoredTally = KeyTally & { readonly learner: string; readonly output: string };
export type StoredSession = SessionRecord & { readonly learner: string };

export interface ProgressSchema extends DBSchema {
  learners: { key: string; value: Learner };
  tallies: { key: [string, string]; value: StoredTally };
  sessions: { key: number; value: StoredSession; indexes: { id: string; learner: string } };
  applied: { key: string; value: { readonly id: string; readonly at: number } };
}

export type ProgressDB = IDBPDatabase<ProgressSchema>;

export const STORES = ['learners', 'tallies', 'sessions', 'applied'] as const;

type UpgradeTx = IDBPTransaction<ProgressSchema, StoreNames<ProgressSchema>[], 'versionchange'>;

/** The store of versions 1 to 3, one tally per output, gone in version 4. */
const OLD_KEYS = 'keys' as StoreNames<ProgressSchema>;

/** Every tally of one learner: arrays sort after strings, so [id, []] bounds every [id, output]. */
export const talliesOf = (learner: string) => IDBKeyRange.bound([learner], [learner, []]);

export const firstLearner = (at: number): Learner => ({ ...FIRST_LEARNER, createdAt: at, lastActiveAt: at });

function openOnce(): Promise<ProgressDB> {
  return openDatabase<ProgressSchema>(
    PROGRESS_DB,
    PROGRESS_DB_VERSION,
    (db, oldVersion, _newVersion, tx) => {
      if (oldVersion < 1) {
        db.createObjectStore('sessions', { autoIncrement: true });
        db.createObjectStore('applied', { keyPath: 'id' });
      }
      // A damaged store without its sessions is rebuilt by openStore.
      if (!db.objectStoreNames.contains('sessions')) return;
      const sessions = tx.objectStore('sessions');
      if (oldVersion < 2 && !sessions.indexNames.contains('id')) sessions.createIndex('id', 'id');
      if (oldVersion < 4) {
        db.createObjectStore('learners', { keyPath: 'id' })
          .add(firstLearner(Date.now()))
          .catch(() => undefined);
        db.createObjectStore('tallies', { keyPath: ['learner', 'output'] });
        sessions.createIndex('learner', 'learner');
        // A failed rewrite aborts the upgrade, and the store counts as unavailable.
        if (oldVersion >= 1) carryOver(db, tx).catch(() => undefined);
      }
    },
    STORE_NAME,
  );
}

/**
 * Gives what an earlier version kept to the first learner: its sessions rewritten as they read
 * (those that do not read as sessions stay, skipped), its tallies moved to the new store.
 */
async function carryOver(db: IDBPDatabase<ProgressSchema>, tx: UpgradeTx) {
  for (let cursor = await tx.objectStore('sessions').openCursor(); cursor; cursor = await cursor.continue()) {
    const record = asSessionRecord(cursor.value);
    if (record) await cursor.update({ ...record, learner: FIRST_LEARNER.id });
  }
  if (!db.objectStoreNames.contains(OLD_KEYS)) return;
  const tallies = tx.objectStore('tallies');
  for (let cursor = await tx.objectStore(OLD_KEYS).openCursor(); cursor; cursor = await cursor.continue()) {
    const stored: unknown = cursor.value;
    const tally = asTally(stored);
    const output = (stored as { output?: unknown }).output;
    if (tally && typeof output === 'string') await tallies.put({ ...tally, output, learner: FIRST_LEARNER.id });
  }
  db.deleteObjectStore(OLD_KEYS);
}

/**
 * Opens the store. One that lacks its stores at this version is damaged beyond use:
 * it is rebuilt empty, and the learner is told once.
 */
async function openStore(): Promise<ProgressDB> {
  const db = await openOnce();
  const whole =
    STORES.every((name) => db.objectStoreNames.contains(name)) &&
    (['id', 'learner'] as const).every((index) => db.transaction('sessions').store.indexNames.contains(index));
  if (whole) return db;
  db.close();
  tellStoreTrouble();
  await withTimeout(deleteDB(PROGRESS_DB), STORE_NAME);
  return openOnce();
}

export type WriteTx = ReturnType<typeof writeTx>;

export function writeTx(db: ProgressDB) {
  return db.transaction(STORES, 'readwrite');
}

export function withStore<T>(work: (db: ProgressDB) => Promise<T>): Promise<T> {
  return withConnection(openStore, work);
}
