// The learners of this computer, kept in the progress database beside their progress, so that
// adding one checks the names and the limit in the same transaction that adds it, and removing
// one takes their progress with them or nothing at all.
import { uniqueId } from '../storage/uniqueId';
import { asLearner, byRecent, checkName, LEARNER_LIMIT, type Learner, type NameRefusal } from './learners';
import { firstLearner, withStore, writeTx, type ProgressDB } from './progressDb';
import { deleteProgress } from './progressStore';
import { setAside } from './setAside';

/** Why a change of the learners did not happen. */
export type LearnerFailure =
  | { readonly kind: 'refused'; readonly refusal: NameRefusal }
  | { readonly kind: 'full' }
  | { readonly kind: 'last' }
  | { readonly kind: 'gone' }
  | { readonly kind: 'storage' };

export type LearnerChange<T> =
  { readonly ok: true; readonly value: T } | { readonly ok: false; readonly failure: LearnerFailure };

type Failed = { readonly ok: false; readonly failure: LearnerFailure };

const STORAGE: Failed = { ok: false, failure: { kind: 'storage' } };
const failed = (failure: LearnerFailure): Failed => ({ ok: false, failure });

/** Runs a change on the store; a store that fails or does not answer is one failure, 'storage'. */
async function change<T>(work: (db: ProgressDB) => Promise<LearnerChange<T>>): Promise<LearnerChange<T>> {
  try {
    return await withStore(work);
  } catch {
    return STORAGE;
  }
}

/** Every learner, most recently active first; null when the store cannot be read. */
export async function listLearners(): Promise<Learner[] | null> {
  try {
    const { learners, unread } = await withStore(async (db) => {
      const [stored, keys] = await Promise.all([db.getAll('learners'), db.getAllKeys('learners')]);
      // A record that does not read as a learner is set aside, the others listed.
      const sound = stored.filter((value) => asLearner(value) !== null);
      const unread = stored.flatMap((value, i) =>
        asLearner(value) === null ? [{ store: 'learners' as const, key: keys[i], value }] : [],
      );
      return { learners: sound, unread };
    });
    await setAside(unread).catch(() => undefined);
    if (learners.length > 0) return byRecent(learners);
    // Never left without a learner: a store emptied by hand gets its first one back.
    const first = firstLearner(Date.now());
    await withStore((db) => db.put('learners', first));
    return [first];
  } catch {
    return null;
  }
}

/** Adds a learner named `typed`, as the most recently active. */
export function addLearner(typed: string, at = Date.now()): Promise<LearnerChange<Learner>> {
  return change(async (db) => {
    const tx = db.transaction('learners', 'readwrite');
    const learners = (await tx.store.getAll()).filter((value) => asLearner(value) !== null);
    if (learners.length >= LEARNER_LIMIT) return failed({ kind: 'full' });
    const check = checkName(typed, learners);
    if (!check.ok) return failed({ kind: 'refused', refusal: check.refusal });
    const learner: Learner = { id: uniqueId(), name: check.name, createdAt: at, lastActiveAt: at };
    await tx.store.add(learner);
    await tx.done;
    return { ok: true, value: learner };
  });
}

export function renameLearner(id: string, typed: string): Promise<LearnerChange<Learner>> {
  return change(async (db) => {
    const tx = db.transaction('learners', 'readwrite');
    const learners = (await tx.store.getAll()).filter((value) => asLearner(value) !== null);
    const learner = learners.find((l) => l.id === id);
    if (!learner) return failed({ kind: 'gone' });
    const check = checkName(typed, learners, id);
    if (!check.ok) return failed({ kind: 'refused', refusal: check.refusal });
    const renamed = { ...learner, name: check.name };
    await tx.store.put(renamed);
    await tx.done;
    return { ok: true, value: renamed };
  });
}

/** Marks a learner as the one practising now, for the chooser's order. */
export function touchLearner(id: string, at = Date.now()): Promise<LearnerChange<Learner>> {
  return change(async (db) => {
    const tx = db.transaction('learners', 'readwrite');
    const learner = await tx.store.get(id);
    if (!learner) return failed({ kind: 'gone' });
    const touched = { ...learner, lastActiveAt: Math.max(at, learner.lastActiveAt) };
    await tx.store.put(touched);
    await tx.done;
    return { ok: true, value: touched };
  });
}

/** How many sessions a learner has kept, for the question before removing them; null when unknown. */
export async function sessionCount(id: string): Promise<number | null> {
  try {
    return await withStore((db) => db.countFromIndex('sessions', 'learner', id));
  } catch {
    return null;
  }
}

/** Removes a learner and all their progress, in one transaction; gives how many sessions went. */
export function removeLearner(id: string): Promise<LearnerChange<number>> {
  return change(async (db) => {
    const tx = writeTx(db);
    const learners = tx.objectStore('learners');
    if (!(await learners.get(id))) return failed({ kind: 'gone' });
    if ((await learners.count()) <= 1) return failed({ kind: 'last' });
    await learners.delete(id);
    const sessions = await deleteProgress(tx, id);
    await tx.done;
    return { ok: true, value: sessions };
  });
}
