// The text being typed, as a lesson exercise, with its figures once it is typed. It owns the
// typing, so a key redraws this card and its keyboard alone.
import type { KeyStep } from '../core/typing/typing';
import { LessonExercise } from '../shared/practice/LessonExercise';
import { useLesson } from '../shared/practice/useLesson';
import type { TextOutcome } from '../core/practice/model';
import { TextResult } from './TextResult';
import type { PracticeText } from './usePractice';
import { focusText } from './view';

export interface PracticeCardProps {
  text: PracticeText;
  outcome: TextOutcome | null;
  onStep: (step: KeyStep, at: number) => void;
  onNext: () => void;
}

export function PracticeCard({ text, outcome, onStep, onNext }: PracticeCardProps) {
  const typing = useLesson(text.text, String(text.n), onNext, undefined, onStep);
  return (
    <LessonExercise exercise={text.text} typing={typing} remark={focusText(text.focus)} next="text">
      {outcome && <TextResult outcome={outcome} />}
    </LessonExercise>
  );
}
