// Who is practising. The learner chosen is kept for the run in the web view's session storage
// (for one tab in a browser), so that every page of the run knows it at once and the next
// start asks again; a page keeps recording for the learner it found when it first asked, so
// whatever it still saves after a switch goes to the learner who typed it.
import { FIRST_LEARNER, refOf, type LearnerRef } from './learners';

export const LEARNER_STORAGE_KEY = 'velmora-learner';

function runStorage(): Storage | null {
  try {
    return globalThis.sessionStorage ?? null;
  } catch {
    return null;
  }
}

function asRef(value: unknown): LearnerRef | null {
  if (value === null || typeof value !== 'object') return null;
  const { id, name } = value as Record<string, unknown>;
  return typeof id === 'string' && id !== '' && typeof name === 'string' ? { id, name } : null;
}

/** Without session storage, the run's choice lives as long as the page. */
let unkept: LearnerRef | null = null;

/** The learner chosen in this run, or null before anyone has been. */
export function chosenLearner(): LearnerRef | null {
  const storage = runStorage();
  if (!storage) return unkept;
  try {
    return asRef(JSON.parse(storage.getItem(LEARNER_STORAGE_KEY) ?? 'null'));
  } catch {
    return null;
  }
}

/** Keeps `learner` as the run's choice; false when the storage refused it. */
export function keepChosenLearner(learner: LearnerRef): boolean {
  const storage = runStorage();
  if (!storage) {
    unkept = refOf(learner);
    return true;
  }
  try {
    storage.setItem(LEARNER_STORAGE_KEY, JSON.stringify(refOf(learner)));
    return true;
  } catch {
    return false;
  }
}

/** The run has no learner any more (theirs was removed): the next page asks. */
export function forgetChosenLearner(): void {
  unkept = null;
  try {
    runStorage()?.removeItem(LEARNER_STORAGE_KEY);
  } catch {
    // Nothing kept, nothing to forget.
  }
}

let pageLearner: LearnerRef | null = null;

/** The learner this page records for: the run's, as the page first found it, or the first learner. */
export function learnerInUse(): LearnerRef {
  return (pageLearner ??= chosenLearner() ?? FIRST_LEARNER);
}

/**
 * Settles who this page records for, before anything is typed: the run's only learner, or a
 * new name for the same learner.
 */
export function settleLearnerInUse(learner: LearnerRef): void {
  pageLearner = refOf(learner);
}
