// The page's one recorder: folds the key and session events its typing parts
// report, and hands what it gathered to the spill and on to the store when a
// session ends, and to the spill alone when the page is left. A key press waits
// for nothing here: each press is judged by the page first and turned into
// events after it, on the next key or the next task.
import {
  INITIAL_STATS,
  applyStatsEvent,
  drainStats,
  keyEventsBetween,
  sessionEventsBetween,
  type KeySnapshot,
  type SessionSnapshot,
  type StatsEvent,
  type StatsState,
} from './keyStats';
import { appendSpill, type ProgressDelta } from './progressSpill';
import { mergeSpill } from './progressStore';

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

/** What one typing part of a page reports: its target and counts, and its session, where it has them. */
export interface ProgressReport {
  readonly keys?: KeySnapshot;
  readonly session?: SessionSnapshot;
}

const NO_SESSION: SessionSnapshot = { active: false, ended: 0 };

/**
 * One typing part's channel to the recorder. It reads the part's report before
 * a key press (in the capture phase, ahead of the page's own listener) and after
 * it, and tells the difference to the recorder.
 */
export class PartReporter {
  private before: KeySnapshot | undefined;
  private keyAt: number | null = null;
  private session: SessionSnapshot = NO_SESSION;
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly page: string,
    private readonly read: () => ProgressReport,
    private readonly recorder: ProgressRecorder,
    private readonly clock: { now: () => number; wallClock: () => number } = {
      now: () => performance.now(),
      wallClock: () => Date.now(),
    },
  ) {}

  readonly onKeyDown = (event: KeyboardEvent) => {
    this.settle();
    this.before = this.read().keys;
    this.keyAt = event.timeStamp;
    this.timer = setTimeout(() => this.settle(), 0);
  };

  /**
   * Turns the pending key press, and any change of session, into events. Called
   * only where the page has certainly handled the press: on the next press, in
   * the next task, or when the part goes.
   */
  settle() {
    clearTimeout(this.timer);
    const report = this.read();
    const at = this.keyAt ?? this.clock.now();
    if (this.keyAt !== null && this.before && report.keys) {
      this.recorder.apply(keyEventsBetween(this.before, report.keys, this.keyAt));
    }
    this.keyAt = null;
    this.before = undefined;
    this.sessionTo(report, at);
  }

  /**
   * A render happened: a session may have changed without a key (a round's clock).
   * Renders can come between the phases of a key's dispatch, before the page has
   * seen the key, so a pending press is left for settle().
   */
  rendered() {
    if (this.keyAt === null) this.sessionTo(this.read(), this.clock.now());
  }

  private sessionTo(report: ProgressReport, at: number) {
    if (!report.session) return;
    this.recorder.apply(sessionEventsBetween(this.session, report.session, this.page, at, this.clock.wallClock()));
    this.session = report.session;
  }

  /** The part is going away: its last key counts, an unfinished session does not. */
  close() {
    this.settle();
    if (this.session.active) this.recorder.apply([{ type: 'drop' }]);
    this.session = NO_SESSION;
  }
}
