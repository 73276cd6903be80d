// Records of the progress database that this release cannot read (written by a newer one, or
// damaged) are moved out of the way, not deleted: into a database of their own, each with the
// store and key it had, where a newer release or a helper can find them again. The sound
// records stay where they are.
import type { IDBPDatabase } from 'idb';
import { openDatabase, withConnection } from '../storage/database';
import { markSetAside } from './progressNotice';
import { withStore, type ProgressSchema } from './progressDb';

export const SET_ASIDE_DB = 'velmora-progress-set-aside';

export interface SetAsideRecord {
  readonly store: 'learners' | 'tallies' | 'sessions';
  readonly key: IDBValidKey;
  readonly value: unknown;
  /** When it was set aside. */
  readonly at: number;
}

type SetAsideSchema = { records: { key: number; value: SetAsideRecord } };

const open = () =>
  openDatabase<SetAsideSchema>(
    SET_ASIDE_DB,
    1,
    (db) => {
      db.createObjectStore('records', { autoIncrement: true });
    },
    'the store of set-aside progress',
  );

/** One move at a time: two readers that find the same record set it aside once. */
let moving: Promise<void> = Promise.resolve();

/**
 * Copies the records into the set-aside database, then deletes them from the progress
 * database, and notes them for the learner. A failure on the way leaves them where they were
 * (or in both places), never in neither. A record another reader has moved already is skipped.
 */
export function setAside(records: readonly Omit<SetAsideRecord, 'at'>[]): Promise<void> {
  if (records.length === 0) return Promise.resolve();
  const move = moving.then(() => moveAside(records));
  moving = move.catch(() => undefined);
  return move;
}

async function moveAside(records: readonly Omit<SetAsideRecord, 'at'>[]): Promise<void> {
  const present = await withStore(async (db: IDBPDatabase<ProgressSchema>) => {
    const tx = db.transaction(['learners', 'tallies', 'sessions'], 'readonly');
    const keys = await Promise.all(records.map((record) => tx.objectStore(record.store).getKey(record.key as never)));
    return records.filter((_, i) => keys[i] !== undefined);
  });
  if (present.length === 0) return;
  const at = Date.now();
  await withConnection(open, async (db: IDBPDatabase<SetAsideSchema>) => {
    const tx = db.transaction('records', 'readwrite');
    await Promise.all(present.map((record) => tx.store.add({ ...record, at })));
    await tx.done;
  });
  await withStore(async (db: IDBPDatabase<ProgressSchema>) => {
    const tx = db.transaction(['learners', 'tallies', 'sessions'], 'readwrite');
    await Promise.all(present.map((record) => tx.objectStore(record.store).delete(record.key as never)));
    await tx.done;
  });
  markSetAside(present.length);
}

/** Everything set aside so far, for a helper or a test. */
export function readSetAside(): Promise<SetAsideRecord[]> {
  return withConnection(open, (db) => db.getAll('records'));
}
