// Which parts of a target text are drawn correct, wrong, current or still to
// come, as runs of code-unit offsets. No DOM: the runs become ranges of the
// text's one text node (see MarkedText).
import { shapedClusters } from '../typing/text';

export type MarkState = 'correct' | 'wrong' | 'current' | 'rest';

export interface MarkRun {
  readonly state: MarkState;
  /** Code-unit offsets in the target, end excluded. */
  readonly start: number;
  readonly end: number;
}

// A cluster is drawn in one state: the cursor's wins, so the learner never
// loses it, then a wrong character, then a right one.
const RANK: Readonly<Record<MarkState, number>> = { rest: 0, correct: 1, wrong: 2, current: 3 };

/**
 * The target against what is typed: each typed position correct or wrong by
 * its own character, then the unit of `unitLength` characters at the cursor
 * (none once the target is typed whole), then the rest; each shaped cluster
 * takes the strongest state of its characters.
 */
export function markRuns(target: string, typed: string, unitLength = 1): MarkRun[] {
  const covered = Math.min(typed.length, target.length);
  const unitEnd = typed === target ? covered : Math.min(target.length, covered + unitLength);
  const stateAt = (i: number): MarkState => {
    if (i < covered) return typed[i] === target[i] ? 'correct' : 'wrong';
    return i < unitEnd ? 'current' : 'rest';
  };
  const runs: MarkRun[] = [];
  for (const { start, end } of shapedClusters(target)) {
    let state: MarkState = 'rest';
    for (let i = start; i < end; i++) {
      const own = stateAt(i);
      if (RANK[own] > RANK[state]) state = own;
    }
    const last = runs[runs.length - 1];
    if (last?.state === state) runs[runs.length - 1] = { state, start: last.start, end };
    else runs.push({ state, start, end });
  }
  return runs;
}

/** Runs of a text typed token by token: the tokens typed, the next token, the rest. */
export function tokenRuns(tokens: readonly string[], progress: number): MarkRun[] {
  return markRuns(tokens.join(''), tokens.slice(0, progress).join(''), tokens[progress]?.length ?? 0);
}
