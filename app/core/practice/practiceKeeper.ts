// The page's hold on the learner's practice: the state, and the text being typed. A key
// press changes only memory; while a text has unsaved presses, a timer keeps it (part-way)
// once a SAVE_INTERVAL_MS, as the progress recorder does, so a kill loses at most that much.
// A finished text, a change of the target or of the keys in play, and leaving the page keep
// it at once.
import { SAVE_INTERVAL_MS } from '../progress/progressRecorder';
import type { KeyStep } from '../typing/typing';
import { finishText, takeIn, type PracticeState, type PracticeWriting, type TextOutcome } from './model';
import type { KeptPractice, OpenText } from './practiceStore';
import { endRun, runTouched, startRun, stepRun, type RunResult, type TextRun } from './textRun';

export interface KeeperDeps {
  /** Keeps the practice at once. */
  save: (kept: KeptPractice) => void;
  /** Runs `run` once after `ms`; gives a function that cancels it. */
  later: (run: () => void, ms: number) => () => void;
}

function openOf(result: RunResult): OpenText {
  return { keys: result.keys, presses: Object.fromEntries(result.presses) };
}

/** The kept practice with a text left part-way taken into its figures. */
export function settled(kept: KeptPractice): PracticeState {
  if (!kept.open) return kept.state;
  return takeIn(kept.state, {
    record: null,
    keys: kept.open.keys,
    presses: new Map(Object.entries(kept.open.presses)),
  });
}

export class PracticeKeeper {
  private run: TextRun | null = null;
  private cancelSave: (() => void) | null = null;

  constructor(
    private current: PracticeState,
    private readonly deps: KeeperDeps,
  ) {}

  get state(): PracticeState {
    return this.current;
  }

  /** Keeps the practice now, with the text being typed as far as it goes. */
  save() {
    this.cancelSave?.();
    this.cancelSave = null;
    const open = this.run && runTouched(this.run) ? openOf(endRun(this.run)) : null;
    this.deps.save({ state: this.current, open });
  }

  /** A new text begins; one still open is left part-way. */
  begin(id: string, at: number, wallClock: number) {
    this.drop();
    this.run = startRun(id, at, wallClock);
  }

  step(step: KeyStep, at: number) {
    if (!this.run) return;
    const before = this.run;
    this.run = stepRun(before, step, at);
    if (this.run !== before && !this.cancelSave) {
      this.cancelSave = this.deps.later(() => {
        this.cancelSave = null;
        this.save();
      }, SAVE_INTERVAL_MS);
    }
  }

  /** The text is typed: its figures taken in, the next output in where all have reached the target. */
  finish(writing: PracticeWriting, at: number, focus: string | null): TextOutcome | null {
    if (!this.run) return null;
    const outcome = finishText(this.current, writing, endRun(this.run, at), focus);
    this.run = null;
    this.current = outcome.state;
    this.save();
    return outcome;
  }

  /** The text is left part-way (another text, Back): what was typed of it still counts. */
  drop() {
    if (!this.run) return;
    const left = this.run;
    this.run = null;
    if (!runTouched(left)) return;
    this.current = takeIn(this.current, endRun(left));
    this.save();
  }

  /** A change of the practice itself (the target speed, an output brought in by hand). */
  change(update: (state: PracticeState) => PracticeState) {
    const next = update(this.current);
    if (next === this.current) return;
    this.current = next;
    this.save();
  }

  /** The page is being hidden or closed: what is not kept yet is kept now. */
  leave() {
    if (this.cancelSave || (this.run && runTouched(this.run))) this.save();
  }
}
