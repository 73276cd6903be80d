// The page's one recorder: folds the steps its typing model returns and the
// session events of its activity, and keeps what it gathered as it goes. Key
// presses only change memory; while something is unsaved a timer hands it to
// the spill and on to the store once a SAVE_INTERVAL_MS, so a crash or a kill
// loses at most that much. A session's end saves at once, and leaving the page
// puts what is left in the spill.
import type { KeyStep } from '../typing/typing';
import { INITIAL_STATS, applyStatsEvent, drainStats, hasUnsaved, type StatsEvent, type StatsState } from './keyStats';
import { learnerInUse } from './learnerInUse';
import { appendSpill, readSpill, type ProgressDelta } from './progressSpill';
import { mergeSpill } from './progressStore';

/** The longest stretch of typing kept only in memory. */
export const SAVE_INTERVAL_MS = 1000;

/** The statistics event of a typing step, or null for a step that types nothing. */
export function statsEventOf(step: KeyStep, at: number): StatsEvent | null {
  switch (step.kind) {
    case 'accepted':
      return { type: 'accept', output: step.output, at };
    case 'refused':
      return { type: 'refuse', output: step.due, at };
    case 'deleted':
      return step.removed === '' ? null : { type: 'delete', chars: step.removed.length, at };
    default:
      return null;
  }
}

export interface RecorderDeps {
  /** Keeps a delta at once (local storage). */
  spill: (delta: ProgressDelta) => void;
  /** Moves what is kept into the store; false when the store did not take it. */
  merge: () => Promise<boolean>;
  /** Runs `run` once after `ms`; gives a function that cancels it. */
  later: (run: () => void, ms: number) => () => void;
  /** A session ended and the store took what was gathered with it. */
  stored?: () => void;
}

export class ProgressRecorder {
  private stats: StatsState = INITIAL_STATS;
  private writing: Promise<void> = Promise.resolve();
  private cancelSave: (() => void) | null = null;
  /** While the store refuses writes, the timer leaves deltas in memory rather than filling the spill. */
  private storeFailing = false;

  constructor(private readonly deps: RecorderDeps) {}

  get state(): StatsState {
    return this.stats;
  }

  apply(events: readonly StatsEvent[]) {
    let ended = false;
    for (const event of events) {
      this.stats = applyStatsEvent(this.stats, event);
      if (event.type === 'end' || event.type === 'drop') ended = true;
    }
    if (ended)
      void this.persist().then(() => {
        if (!this.storeFailing) this.deps.stored?.();
      });
    else if (hasUnsaved(this.stats)) this.armSave();
  }

  private armSave() {
    if (this.cancelSave) return;
    this.cancelSave = this.deps.later(() => {
      this.cancelSave = null;
      if (!this.storeFailing) void this.persist();
      else if (hasUnsaved(this.stats)) this.armSave();
    }, SAVE_INTERVAL_MS);
  }

  private take(): ProgressDelta {
    const { keys, sessions, state } = drainStats(this.stats);
    this.stats = state;
    return { keys, sessions };
  }

  /** Writes what has been gathered; writes run one after another, and a failed one stays in the spill. */
  persist(): Promise<void> {
    this.cancelSave?.();
    this.cancelSave = null;
    this.deps.spill(this.take());
    this.writing = this.writing
      .then(this.deps.merge)
      .then((ok) => {
        this.storeFailing = !ok;
      })
      .catch(() => undefined);
    return this.writing;
  }

  /** The page is being left, hidden or closed: what is not written yet goes to the spill at once. */
  leave() {
    this.cancelSave?.();
    this.cancelSave = null;
    this.deps.spill(this.take());
  }

  /** Settles when every write started so far has ended. */
  idle(): Promise<void> {
    return this.writing;
  }
}

const timer = (run: () => void, ms: number) => {
  const id = setTimeout(run, ms);
  return () => clearTimeout(id);
};

let pageRecorder: ProgressRecorder | null = null;

const storedListeners = new Set<(learner: string) => void>();

/**
 * Calls `listener` with a learner's id each time a session of theirs has ended and is stored,
 * here or on an earlier page whose last session only this page could store; gives the unsubscribe.
 */
export function onSessionStored(listener: (learner: string) => void): () => void {
  storedListeners.add(listener);
  return () => storedListeners.delete(listener);
}

const tellStored = (learner: string) => storedListeners.forEach((listener) => listener(learner));

/** The recorder of this page, made on first use; it first moves over what earlier pages spilled. */
export function documentRecorder(): ProgressRecorder {
  if (pageRecorder) return pageRecorder;
  const recorder = new ProgressRecorder({
    spill: (delta) => appendSpill(delta, learnerInUse().id),
    merge: mergeSpill,
    later: timer,
    stored: () => tellStored(learnerInUse().id),
  });
  // A page left as a session ended could not store it: this one does, for whoever typed it.
  const carried = new Set(readSpill().flatMap((entry) => (entry.sessions.length > 0 ? [entry.learner] : [])));
  void recorder.persist().then(() => carried.forEach(tellStored));
  window.addEventListener('beforeunload', () => recorder.leave());
  window.addEventListener('pagehide', () => recorder.leave());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') recorder.leave();
  });
  pageRecorder = recorder;
  return recorder;
}

/**
 * What closing the window and changing learner wait for: settles once the page's recorder, if
 * it has one, has stored what it gathered, the open session so far included.
 */
export function storeBeforeClose(): Promise<void> {
  return pageRecorder ? pageRecorder.persist() : Promise.resolve();
}
