// The typing of one exercise. The page remounts it (by key) for every new
// exercise, retry or level, which is what resets it.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { ScaledKeyboard } from './ScaledKeyboard';
import { MarkedText } from '../core/MarkedText';
import { KEYBOARD_BOX_HEIGHT } from '../core/keyboardLayout';
import { markRuns } from '../core/markRuns';
import { expectedNextChar } from '../core/text';
import { useProgressReport } from '../core/useProgressReport';
import { useTypingConvention } from '../core/useTypingConvention';
import { CompleteMessage } from './CompleteMessage';
import { progressPercent } from './progress';
import { LONG_EXERCISE, lessonKeyboardScale } from './rules';
import { useKeyboardScale, type BoxSize } from './useKeyboardScale';

export interface LessonExerciseProps {
  exercise: string;
  /** Given only while the exercise is not the last of its level. */
  onNext?: () => void;
  onProgressChange: (percent: number, done: boolean) => void;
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

export function LessonExercise({ exercise, onNext, onProgressChange }: LessonExerciseProps) {
  const typing = useTypingConvention({
    target: exercise,
    enabled: exercise !== '',
    onAdvance: () => onNext?.(),
  });
  const { typed, lastKeyOk, done } = typing;
  useProgressReport('/learn/', () => ({
    keys: { target: exercise, typed, refused: typing.refused, completed: 0 },
    session: { active: exercise !== '' && !done, ended: done ? 1 : 0 },
  }));
  const percent = progressPercent(exercise, typed);

  const report = useRef(onProgressChange);
  report.current = onProgressChange;
  // Before the paint, so the badge changes in the same frame as the text.
  useLayoutEffect(() => report.current(percent, done), [percent, done]);

  const regionRef = useRef<HTMLDivElement>(null);
  const scale = useKeyboardScale(regionRef, (current: number, { width }: BoxSize) =>
    lessonKeyboardScale(current, { width, innerHeight: window.innerHeight, exerciseLength: exercise.length }),
  );

  const cardState = done ? ' dict-word-card-done' : lastKeyOk ? '' : ' dict-word-card-error';
  return (
    <div class="learn-exercise karen-font">
      <div class={`dict-word-card learn-card${cardState}`}>
        <div class="dict-target">
          <span class="dict-target-label text-[9px]">Type this text</span>
          <ExerciseText exercise={exercise} typed={typed} />
        </div>
        {done ? (
          <CompleteMessage next="exercise" />
        ) : (
          !lastKeyOk && (
            <p class="dict-error-msg font-sans m-0" role="alert">
              Wrong key - try again
            </p>
          )
        )}
      </div>
      <div
        ref={regionRef}
        class="learn-keyboard-region"
        role="region"
        aria-label="On-screen keyboard layout"
        style={{ height: `${Math.ceil(KEYBOARD_BOX_HEIGHT * scale)}px` }}
      >
        <ScaledKeyboard
          class="learn-keyboard-box"
          scale={scale}
          nextChar={done ? null : (expectedNextChar(exercise, typed) ?? null)}
        />
      </div>
    </div>
  );
}
