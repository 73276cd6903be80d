// What the frame says when a change of learners did not happen, one line each.
import { FULL_TEXT, refusalText, type LearnerRef } from '../core/progress/learners';
import type { LearnerFailure } from '../core/progress/learnerStore';

export type LearnerAction = 'add' | 'rename' | 'remove' | 'switch';

const NOT_DONE: Record<LearnerAction, string> = {
  add: 'The learner could not be added',
  rename: 'The name could not be changed',
  remove: 'The learner could not be removed',
  switch: 'The learner could not be changed',
};

/** Why `action` did not happen; `current` is who goes on practising after a failed switch. */
export function failureText(failure: LearnerFailure, action: LearnerAction, current?: LearnerRef): string {
  switch (failure.kind) {
    case 'refused':
      return refusalText(failure.refusal);
    case 'full':
      return FULL_TEXT;
    case 'last':
      return 'The last learner cannot be removed: every computer keeps one.';
    case 'gone':
      return `${NOT_DONE[action]}: that learner was removed on another page.`;
    case 'storage':
      return `${NOT_DONE[action]}: the progress store did not answer, so nothing has changed${
        current ? ` and ${current.name} is still practising` : ''
      }.`;
  }
}

/** "132 sessions", "1 session". */
export const sessionsText = (n: number) => `${n.toLocaleString('en-US')} ${n === 1 ? 'session' : 'sessions'}`;
