// The page's one recorder: folds the steps its typing model returns and the
// session events of its activity, and hands what it gathered to the spill and
// on to the store when a session ends, and to the spill alone when the page is
// left.
import type { KeyStep } from '../typing/typing';
import { INITIAL_STATS, applyStatsEvent, drainStats, type StatsEvent, type StatsState } from './keyStats';
import { appendSpill, type ProgressDelta } from './progressSpill';
import { mergeSpill } from './progressStore';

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
  /** Moves what is kept into the store. */
  merge: () => Promise<void>;
}

export class ProgressRecorder {
  private stats: StatsState = INITIAL_STATS;
  private writing: Promise<void> = Promise.resolve();

  constructor(private readonly deps: RecorderDeps) {}

  get state(): StatsState {
    return this.stats;
  }

  apply(events: readonly StatsEvent[]) {
    for (const event of events) {
      this.stats = applyStatsEvent(this.stats, event);
      if (event.type === 'end') void this.persist();
    }
  }

  private take(): ProgressDelta {
    const { keys, sessions, state } = drainStats(this.stats);
    this.stats = state;
    return { keys, sessions };
  }

  /** Writes what has been gathered; writes run one after another, and a failed one stays in the spill. */
  persist(): Promise<void> {
    this.deps.spill(this.take());
    this.writing = this.writing.then(this.deps.merge).catch(() => undefined);
    return this.writing;
  }

  /** The page is being left or hidden: what is not written yet goes to the spill at once. */
  leave() {
    this.deps.spill(this.take());
  }

  /** Settles when every write started so far has ended. */
  idle(): Promise<void> {
    return this.writing;
  }
}

let pageRecorder: ProgressRecorder | null = null;

/** The recorder of this page, made on first use; it first moves over what earlier pages spilled. */
export function documentRecorder(): ProgressRecorder {
  if (pageRecorder) return pageRecorder;
  const recorder = new ProgressRecorder({ spill: appendSpill, merge: mergeSpill });
  void recorder.persist();
  window.addEventListener('pagehide', () => recorder.leave());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') recorder.leave();
  });
  pageRecorder = recorder;
  return recorder;
}
