// One exercise as the learner sees it: the text coloured by what is typed,
// the card's mark and the keyboard lighting the next key. The page owns the typing.
import { useRef } from 'preact/hooks';
import { ScaledKeyboard } from '../shared/practice/ScaledKeyboard';
import { MarkedText } from '../core/ui/MarkedText';
import { KEYBOARD_BOX_HEIGHT } from '../core/ui/keyboardLayout';
import { markRuns } from '../core/ui/markRuns';
import { dueOutput } from '../core/typing/target';
import type { TypingState } from '../core/typing/typing';
import { CardStatus } from '../shared/practice/CompleteMessage';
import { LONG_EXERCISE, lessonKeyboardScale } from './rules';
import { useKeyboardScale, type BoxSize } from '../shared/practice/useKeyboardScale';

export interface LessonExerciseProps {
  exercise: string;
  typing: TypingState;
  /** Why the level shows built-in exercises while a teacher's list is in use; null otherwise. */
  note?: string | null;
}

/** The exercise text, coloured by how far it is typed. */
function ExerciseText({ exercise, typed }: { exercise: string; typed: string }) {
  return (
    <div
      class={`dict-target-word learn-target-text ${exercise.length > LONG_EXERCISE ? 'max-h-[24vh]' : 'max-h-[28vh]'}`}
      aria-label={exercise}
    >
      <MarkedText text={exercise} runs={markRuns(exercise, typed)} class="dict-marks" />
    </div>
  );
}

export function LessonExercise({ exercise, typing, note = null }: LessonExerciseProps) {
  const { typed, lastKeyOk, done } = typing;
  const regionRef = useRef<HTMLDivElement>(null);
  const scale = useKeyboardScale(regionRef, (current: number, { width }: BoxSize) =>
    lessonKeyboardScale(current, { width, innerHeight: window.innerHeight, exerciseLength: exercise.length }),
  );

  const cardState = done ? ' dict-word-card-done' : lastKeyOk ? '' : ' dict-word-card-error';
  return (
    <div class="learn-exercise karen-font">
      <div class={`dict-word-card learn-card${cardState}`}>
        <div class="dict-target">
          <span class="dict-target-label text-[9px]">
            Type this text
            {note !== null && (
              <span class="learn-builtin-note" data-builtin-note>
                {' \u00B7 '}
                {note}
              </span>
            )}
          </span>
          <ExerciseText exercise={exercise} typed={typed} />
        </div>
        <CardStatus done={done} lastKeyOk={lastKeyOk} next="exercise" keepRoom />
      </div>
      <div
        ref={regionRef}
        class="learn-keyboard-region"
        role="region"
        aria-label="On-screen keyboard layout"
        style={{ height: `${Math.ceil(KEYBOARD_BOX_HEIGHT * scale)}px` }}
      >
        <ScaledKeyboard class="learn-keyboard-box" scale={scale} due={dueOutput(exercise, typed)} />
      </div>
    </div>
  );
}
