// The lesson page's controls in the top bar: progress, level, exercise, retry.
import { RetryIcon } from '../shared/practice/icons';
import type { PageLevel } from './lessons';

export interface LessonControlsProps {
  progress: number;
  complete: boolean;
  level: PageLevel;
  /** The levels offered, in order. */
  levels: readonly { readonly id: PageLevel; readonly label: string }[];
  exerciseIndex: number;
  exerciseCount: number;
  onLevelChange: (level: PageLevel) => void;
  onExerciseChange: (index: number) => void;
  onRetry: () => void;
}

function ProgressWidget({ progress, complete }: { progress: number; complete: boolean }) {
  const tone = complete ? 'emerald' : 'amber';
  return (
    <div class="learn-progress hidden w-[88px] shrink-0 flex-col gap-1 sm:flex" data-complete={complete}>
      <div class="flex items-center justify-between gap-1">
        <span class="text-[10px] font-semibold text-surface-500">Progress</span>
        <span
          class={`learn-progress-badge rounded-md px-1 text-[11px] font-bold whitespace-nowrap tabular-nums ${
            tone === 'emerald' ? 'bg-emerald-100 text-emerald-700' : 'bg-amber-100 text-amber-700'
          }`}
        >
          {progress}%
        </span>
      </div>
      <div class="h-1.5 w-full overflow-hidden rounded-full bg-surface-200">
        {/* No width transition: it would lay the page out again on every frame while typing. */}
        <div
          class={`h-full rounded-full ${tone === 'emerald' ? 'bg-emerald-500' : 'bg-amber-500'}`}
          style={{ width: `${progress}%` }}
        />
      </div>
    </div>
  );
}

// A chosen option keeps the focus on its select; hand it back to the page so
// that typing goes on at once.
function blurTarget(event: Event) {
  (event.currentTarget as HTMLElement).blur();
}

export function LessonControls(props: LessonControlsProps) {
  const { level, exerciseIndex, exerciseCount } = props;
  return (
    <div class="learn-controls flex items-center gap-1.5">
      <ProgressWidget progress={props.progress} complete={props.complete} />
      <label for="learn-level-select" class="sr-only">
        Difficulty Level
      </label>
      <select
        id="learn-level-select"
        class="modern-select"
        value={level}
        onChange={(e) => {
          props.onLevelChange(e.currentTarget.value as PageLevel);
          blurTarget(e);
        }}
      >
        {props.levels.map(({ id, label }) => (
          <option key={id} value={id}>
            {label}
          </option>
        ))}
      </select>
      {/* Nothing to choose or retry while My Texts asks for a text. */}
      {exerciseCount > 0 && (
        <>
          <label for="learn-exercise-select" class="sr-only">
            Exercise
          </label>
          <select
            id="learn-exercise-select"
            class="modern-select"
            value={String(exerciseIndex < exerciseCount ? exerciseIndex : 0)}
            onChange={(e) => {
              props.onExerciseChange(Number(e.currentTarget.value));
              blurTarget(e);
            }}
          >
            {Array.from({ length: exerciseCount }, (_, i) => (
              <option key={i} value={String(i)}>
                Exercise {i + 1}
              </option>
            ))}
          </select>
          <button
            type="button"
            class="modern-button bg-orange-700 px-3.5 text-white shadow-sm hover:bg-orange-800"
            onClick={(e) => {
              props.onRetry();
              blurTarget(e);
            }}
          >
            <RetryIcon />
            Retry
          </button>
        </>
      )}
    </div>
  );
}
