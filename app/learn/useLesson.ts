// The typing of the lesson page's current exercise: the typing model for the
// exercise, its percentage, and one progress session per exercise.
import { useEffect } from 'preact/hooks';
import { useActivity } from '../core/progress/useActivity';
import { useTypingTarget, type TypingTarget } from '../core/typing/useTypingTarget';
import { progressPercent } from '../shared/practice/progress';

export interface LessonTyping extends TypingTarget {
  readonly percent: number;
}

/**
 * `identity` changes for every new exercise, retry or level, which starts the
 * typing over; `onNext` is called by Enter or Escape on a finished exercise;
 * `activityPage` names My Texts for the sessions of a text.
 */
export function useLesson(
  exercise: string,
  identity: string,
  onNext?: () => void,
  activityPage?: string,
): LessonTyping {
  const activity = useActivity(activityPage);
  const typing = useTypingTarget({
    target: exercise,
    identity,
    enabled: exercise !== '',
    onStep: (step, at) => {
      activity.step(step, at);
      if (step.kind === 'accepted' && step.completed) activity.end(at);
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
