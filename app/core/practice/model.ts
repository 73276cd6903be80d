// The learner's adaptive practice: the outputs in play, each one's figures, the target speed
// and the last texts' figures; what a finished text changes (a new output once every one in
// play has reached the target), and which output the next text works on. Pure.
import type { KeyTallies } from '../progress/keyStats';
import { charactersPerMinute } from '../typing/figures';
import type { PracticeCorpus } from './corpus';
import {
  foldText,
  NO_FIGURES,
  seedFigures,
  standingOf,
  TARGET_SPEED,
  type KeyFigures,
  type Shortfall,
  type Standing,
} from './keyFigures';
import { nextKey, START_KEYS } from './order';
import type { RunResult } from './textRun';
import { canWrite, writingOf } from './writing';

export interface TextFigures {
  /** Wall-clock start of the text. */
  readonly at: number;
  /** Characters a minute over its typing time. */
  readonly speed: number;
  readonly accuracy: number;
  /** The target speed it was typed against. */
  readonly target: number;
}

export interface PracticeState {
  /** In the order they came into play; once in play, always in play. */
  readonly inPlay: readonly string[];
  readonly figures: Readonly<Record<string, KeyFigures>>;
  /** Characters a minute every output in play has to reach. */
  readonly targetSpeed: number;
  /** The last finished texts, oldest first. */
  readonly texts: readonly TextFigures[];
}

/** Finished texts kept for the chart. */
export const KEPT_TEXTS = 20;

/** What practice knows of the program's text: the corpus, its loose signs and the order keys come in. */
export interface PracticeWriting {
  readonly corpus: PracticeCorpus;
  readonly loose: ReadonlySet<string>;
  readonly order: readonly string[];
}

export function figuresOf(state: PracticeState, output: string): KeyFigures {
  return state.figures[output] ?? NO_FIGURES;
}

export function standing(state: PracticeState, output: string): Standing {
  return standingOf(figuresOf(state, output), output, state.targetSpeed);
}

/** The outputs in play a made text can hold now; the others (the texts changed since) rest. */
export function practised(state: PracticeState, writing: PracticeWriting): string[] {
  const w = writingOf(writing.corpus, writing.loose, state.inPlay);
  return state.inPlay.filter((o) => canWrite(w, o));
}

export function allAtTarget(state: PracticeState, writing: PracticeWriting): boolean {
  return practised(state, writing).every((o) => standing(state, o).atTarget);
}

export interface Focus {
  readonly output: string;
  /** Null when every output in play is at the target: the focus is the nearest to falling short. */
  readonly shortfall: Shortfall | null;
}

/** The output furthest from the target; among equals, the one that came into play last. */
export function focusOf(state: PracticeState, writing: PracticeWriting): Focus | null {
  let best: { output: string; closeness: number; shortfall: Shortfall | null } | null = null;
  for (const output of practised(state, writing)) {
    const { closeness, shortfall } = standing(state, output);
    if (best === null || closeness <= best.closeness) best = { output, closeness, shortfall };
  }
  return best && { output: best.output, shortfall: best.shortfall };
}

/** A new learner's practice, seeded from the tallies progress kept: the first outputs, and each next one while all are at the target. */
export function newPractice(writing: PracticeWriting, tallies: KeyTallies = {}): PracticeState {
  const figures: Record<string, KeyFigures> = {};
  for (const [output, tally] of Object.entries(tallies)) figures[output] = seedFigures(tally);
  let state: PracticeState = {
    inPlay: writing.order.slice(0, START_KEYS),
    figures,
    targetSpeed: TARGET_SPEED.initial,
    texts: [],
  };
  while (allAtTarget(state, writing)) {
    const next = bringIn(state, writing);
    if (next.added === null) break;
    state = next.state;
  }
  return state;
}

/** The next output in: the first of the order a made text can hold with those in play. */
export function nextOutput(state: PracticeState, writing: PracticeWriting): string | null {
  return nextKey(writing.order, state.inPlay, writing.corpus, writing.loose);
}

/** The next output brought into play (by hand, or once all have reached the target). */
export function bringIn(
  state: PracticeState,
  writing: PracticeWriting,
): { state: PracticeState; added: string | null } {
  const added = nextOutput(state, writing);
  return { state: added === null ? state : { ...state, inPlay: [...state.inPlay, added] }, added };
}

export function withTargetSpeed(state: PracticeState, speed: number): PracticeState {
  const targetSpeed = Math.min(TARGET_SPEED.max, Math.max(TARGET_SPEED.min, Math.round(speed)));
  return targetSpeed === state.targetSpeed ? state : { ...state, targetSpeed };
}

/** The figures with a text's presses taken in, finished or not. */
export function takeIn(state: PracticeState, run: RunResult): PracticeState {
  const figures = { ...state.figures };
  for (const [output, presses] of run.presses) {
    const tally = run.keys[output] ?? { accepted: 0, refused: 0, timed: 0, timeMs: 0 };
    figures[output] = foldText(figures[output] ?? NO_FIGURES, tally, presses);
  }
  return { ...state, figures };
}

export type PracticeChange =
  | { readonly kind: 'added'; readonly output: string }
  | { readonly kind: 'reached'; readonly output: string }
  | { readonly kind: 'focus'; readonly output: string; readonly shortfall: Shortfall | null };

export interface TextOutcome {
  readonly state: PracticeState;
  /** The text's figures; null when nothing was typed in it. */
  readonly text: TextFigures | null;
  /** What changed, in the order to tell it. */
  readonly changes: readonly PracticeChange[];
}

/**
 * A text finished: its presses taken in, its figures kept, and the next output in where
 * every output in play has reached the target. `focus` is the one the text was made for.
 */
export function finishText(
  state: PracticeState,
  writing: PracticeWriting,
  run: RunResult,
  focus: string | null,
): TextOutcome {
  const record = run.record;
  let next = takeIn(state, run);
  const text =
    record === null
      ? null
      : {
          at: record.startedAt,
          speed: charactersPerMinute(record.chars, record.activeMs),
          accuracy: record.accuracy,
          target: state.targetSpeed,
        };
  if (text) next = { ...next, texts: [...next.texts, text].slice(-KEPT_TEXTS) };
  const changes: PracticeChange[] = [];
  if (focus !== null && !standing(state, focus).atTarget && standing(next, focus).atTarget) {
    changes.push({ kind: 'reached', output: focus });
  }
  if (allAtTarget(next, writing)) {
    const brought = bringIn(next, writing);
    next = brought.state;
    if (brought.added !== null) changes.push({ kind: 'added', output: brought.added });
  }
  const nextFocus = focusOf(next, writing);
  if (nextFocus) changes.push({ kind: 'focus', ...nextFocus });
  return { state: next, text, changes };
}
