// Each learner's progress kept across runs: one tally per Karen output and the last
// HISTORY_LIMIT sessions, in the progress database. Spilled progress names its learner; what
// was spilled for a learner since removed is dropped.
import { isKeyOutput } from '../keyboard/keymap';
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
import { talliesOf, withStore, writeTx, type WriteTx } from './progressDb';
import { readSpill, removeSpilled, type ProgressDelta, type SpillEntry } from './progressSpill';
import { setAside, type SetAsideRecord } from './setAside';

export { PROGRESS_DB, PROGRESS_DB_VERSION } from './progressDb';

export const HISTORY_LIMIT = 2000;
/** Ids of spill entries taken, kept for as long as an entry may still be read again. */
const APPLIED_LIMIT = 200;

export interface Progress {
  readonly keys: KeyTallies;
  /** Oldest first. */
  readonly sessions: readonly SessionRecord[];
}

export type ProgressLoad = { readonly ok: true; readonly progress: Progress } | { readonly ok: false };

export const EMPTY_PROGRESS: Progress = Object.freeze({ keys: Object.freeze({}), sessions: Object.freeze([]) });

async function addDelta(tx: WriteTx, learner: string, delta: ProgressDelta) {
  const tallies = tx.objectStore('tallies');
  const sessions = tx.objectStore('sessions');
  await Promise.all(
    Object.entries(delta.keys).map(async ([output, tally]) => {
      const base = asTally(await tallies.get([learner, output])) ?? EMPTY_TALLY;
      await tallies.put({ ...addTallies(base, tally), output, learner });
    }),
  );
  // In order: a later record of the same session replaces an earlier one.
  for (const record of delta.sessions) {
    const kept = record.id === undefined ? undefined : await sessions.index('id').getKey(record.id);
    if (kept === undefined) await sessions.add({ ...record, learner });
    else await sessions.put({ ...record, learner }, kept);
  }
}

/** Deletes a learner's oldest sessions beyond HISTORY_LIMIT. */
async function trimSessions(tx: WriteTx, learner: string) {
  const index = tx.objectStore('sessions').index('learner');
  const excess = (await index.count(learner)) - HISTORY_LIMIT;
  let cursor = excess > 0 ? await index.openCursor(learner) : null;
  for (let i = 0; cursor && i < excess; i++) {
    await cursor.delete();
    cursor = await cursor.continue();
  }
}

async function trimApplied(tx: WriteTx) {
  const applied = tx.objectStore('applied');
  const excess = (await applied.count()) - APPLIED_LIMIT;
  if (excess <= 0) return;
  const oldest = (await applied.getAll()).sort((a, b) => a.at - b.at).slice(0, excess);
  await Promise.all(oldest.map((record) => applied.delete(record.id)));
}

/** Adds spill entries the store has not taken yet, in one transaction; gives the ids of all it now holds. */
export async function applyEntries(entries: readonly SpillEntry[]): Promise<Set<string>> {
  return withStore(async (db) => {
    const tx = writeTx(db);
    const applied = tx.objectStore('applied');
    const learners = new Set(await tx.objectStore('learners').getAllKeys());
    const touched = new Set<string>();
    for (const entry of entries) {
      if (await applied.get(entry.id)) continue;
      if (learners.has(entry.learner)) {
        await addDelta(tx, entry.learner, entry);
        touched.add(entry.learner);
      }
      await applied.put({ id: entry.id, at: Date.now() });
    }
    for (const learner of touched) await trimSessions(tx, learner);
    await trimApplied(tx);
    await tx.done;
    return new Set(entries.map((entry) => entry.id));
  });
}

/**
 * Everything kept for a learner. Records that do not read as tallies or sessions are left out
 * and set aside (setAside.ts), so that the learner is told of them once.
 */
export async function loadProgress(learner: string): Promise<ProgressLoad> {
  try {
    const { progress, unread } = await withStore(async (db) => {
      const tx = db.transaction(['tallies', 'sessions'], 'readonly');
      const sessionIndex = tx.objectStore('sessions').index('learner');
      const [tallies, tallyKeys, sessions, sessionKeys] = await Promise.all([
        tx.objectStore('tallies').getAll(talliesOf(learner)),
        tx.objectStore('tallies').getAllKeys(talliesOf(learner)),
        sessionIndex.getAll(learner),
        sessionIndex.getAllKeys(learner),
      ]);
      await tx.done;
      const unread: Omit<SetAsideRecord, 'at'>[] = [];
      const keys: Record<string, KeyTally> = {};
      tallies.forEach((stored, i) => {
        const tally = asTally(stored);
        if (tally && isKeyOutput(stored.output)) keys[stored.output] = tally;
        else unread.push({ store: 'tallies', key: tallyKeys[i], value: stored });
      });
      const records: SessionRecord[] = [];
      sessions.forEach((stored, i) => {
        const record = asSessionRecord(stored);
        if (record) records.push(record);
        else unread.push({ store: 'sessions', key: sessionKeys[i], value: stored });
      });
      return { progress: { keys, sessions: records }, unread };
    });
    // What is shown does not wait on it, nor fail with it: unread records stay until it works.
    await setAside(unread).catch(() => undefined);
    return { ok: true, progress };
  } catch {
    markStoreTrouble();
    return { ok: false };
  }
}

/** Deletes a learner's tallies and sessions in `tx`; gives how many sessions went. */
export async function deleteProgress(tx: WriteTx, learner: string): Promise<number> {
  await tx.objectStore('tallies').delete(talliesOf(learner));
  let removed = 0;
  for (
    let cursor = await tx.objectStore('sessions').index('learner').openCursor(learner);
    cursor;
    cursor = await cursor.continue()
  ) {
    await cursor.delete();
    removed += 1;
  }
  return removed;
}

/** Empties a learner's progress. */
export async function resetProgress(learner: string): Promise<boolean> {
  try {
    await withStore(async (db) => {
      const tx = writeTx(db);
      await deleteProgress(tx, learner);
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
