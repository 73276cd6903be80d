// The typing of a lesson's current exercise (or of a text typed like one): the typing model
// for the exercise, its percentage, and one progress session per exercise.
import { useEffect } from 'preact/hooks';
import { useActivity } from '../../core/progress/useActivity';
import type { KeyStep } from '../../core/typing/typing';
import { useTypingTarget, type TypingTarget } from '../../core/typing/useTypingTarget';
import { progressPercent } from './progress';

export interface LessonTyping extends TypingTarget {
  readonly percent: number;
}

/**
 * `identity` changes for every new exercise, retry or level, which starts the
 * typing over; `onNext` is called by Enter or Escape on a finished exercise;
 * `activityPage` names My Texts for the sessions of a text; `onStep` is called with
 * every step after the session took it in.
 */
export function useLesson(
  exercise: string,
  identity: string,
  onNext?: () => void,
  activityPage?: string,
  onStep?: (step: KeyStep, at: number) => void,
): LessonTyping {
  const activity = useActivity(activityPage);
  const typing = useTypingTarget({
    target: exercise,
    identity,
    enabled: exercise !== '',
    onStep: (step, at) => {
      activity.step(step, at);
      if (step.kind === 'accepted' && step.completed) activity.end(at);
      onStep?.(step, at);
      if (step.kind === 'advanced') onNext?.();
    },
  });
  useEffect(() => {
    if (exercise === '') return undefined;
    activity.start();
    return activity.drop;
  }, [activity, exercise, identity]);
  return { ...typing, percent: progressPercent(exercise, typing.typed) };
}
