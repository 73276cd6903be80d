// One exercise as the learner sees it: the text coloured by what is typed,
// the card's mark and the keyboard lighting the next key. The page owns the typing.
// The lesson page and adaptive practice both type on it.
import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import { ScaledKeyboard } from './ScaledKeyboard';
import { MarkedText } from '../../core/ui/MarkedText';
import { KEYBOARD_BOX_HEIGHT } from '../../core/ui/keyboardLayout';
import { markRuns } from '../../core/ui/markRuns';
import { dueOutput } from '../../core/typing/target';
import type { TypingState } from '../../core/typing/typing';
import { CardStatus, type Next } from './CompleteMessage';
import { LONG_EXERCISE, lessonKeyboardScale } from './lessonScale';
import { useKeyboardScale, type BoxSize } from './useKeyboardScale';
import { useFrameAfter } from '../../core/ui/useFrameAfter';
import './lesson-exercise.css';

export interface LessonExerciseProps {
  exercise: string;
  typing: TypingState;
  /** Why the level shows built-in exercises while a teacher's list is in use; null otherwise. */
  note?: string | null;
  /** What the text works on, beside its caption (a practice text's focus). */
  remark?: string | null;
  /** What Enter or Escape moves on to once the text is typed. */
  next?: Next;
  /** Shown in the card under its status once the text is typed (a practice text's figures). */
  children?: ComponentChildren;
  /**
   * Draws the card's state, its status and the keyboard's next lit key in the frame after the
   * one that shows the typed text, so that neither frame repaints the card and the keyboard both.
   */
  splitFrames?: boolean;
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

export function LessonExercise({
  exercise,
  typing,
  note = null,
  remark = null,
  next = 'exercise',
  children,
  splitFrames = false,
}: LessonExerciseProps) {
  const { typed, lastKeyOk, done } = typing;
  const regionRef = useRef<HTMLDivElement>(null);
  const scale = useKeyboardScale(regionRef, (current: number, { width }: BoxSize) =>
    lessonKeyboardScale(current, { width, innerHeight: window.innerHeight, exerciseLength: exercise.length }),
  );

  const status = useFrameAfter(done ? 'done' : lastKeyOk ? 'typing' : 'wrong', splitFrames);
  const due = useFrameAfter(dueOutput(exercise, typed), splitFrames);
  const cardState = status === 'done' ? ' dict-word-card-done' : status === 'wrong' ? ' dict-word-card-error' : '';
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
            {remark !== null && (
              <span class="learn-remark" data-remark>
                {' \u00B7 '}
                {remark}
              </span>
            )}
          </span>
          <ExerciseText exercise={exercise} typed={typed} />
        </div>
        {status === 'done' && children}
        <CardStatus done={status === 'done'} lastKeyOk={status !== 'wrong'} next={next} keepRoom />
      </div>
      <div
        ref={regionRef}
        class="learn-keyboard-region"
        role="region"
        aria-label="On-screen keyboard layout"
        style={{ height: `${Math.ceil(KEYBOARD_BOX_HEIGHT * scale)}px` }}
      >
        <ScaledKeyboard class="learn-keyboard-box" scale={scale} due={due} />
      </div>
    </div>
  );
}
