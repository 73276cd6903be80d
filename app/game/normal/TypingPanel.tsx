// Typing one text: window keys and the text field feed the panel rules; the
// target card, the keyboard and the field draw the result.
import { useCallback, useMemo, useRef, type Dispatch, type StateUpdater } from 'preact/hooks';
import { toast } from 'react-toastify';
import { useLatestState } from '../../shared/game/useLatestState';
import { useKeys } from '../../core/input/useKeys';
import type { Activity } from '../../core/progress/useActivity';
import { dueOutput } from '../../core/typing/target';
import { KeyboardRegion } from './KeyboardRegion';
import { AlertIcon, CheckIcon, ClearIcon, ClockIcon, CopyIcon, KeyboardIcon } from './icons';
import {
  INITIAL_PANEL,
  helpLine,
  panelClear,
  panelFieldInput,
  panelKeyDown,
  panelKeyUp,
  coveredPercent,
  speedFigures,
  targetRuns,
  type PanelState,
} from './panel';
import { MarkedText } from '../../core/ui/MarkedText';
import { shownValue } from '../../core/ui/shownValue';

/**
 * What outlives each text's panel, kept by the page: the window's compactness and the
 * keyboard's scale. A panel that found them again would draw the next text twice, a frame apart.
 */
export interface PanelLayout {
  compact: boolean;
  keyboardScale: number;
  onKeyboardScale: Dispatch<StateUpdater<number>>;
}

export interface TypingPanelProps {
  exercise: string;
  onComplete: () => void;
  /** The round's progress session, which takes every step. */
  activity: Pick<Activity, 'step'>;
  layout: PanelLayout;
}

export function TypingPanel({ exercise, onComplete, activity, layout }: TypingPanelProps) {
  const [state, latest, setLatest] = useLatestState<PanelState>(INITIAL_PANEL);
  const { compact } = layout;
  const done = useRef(false);
  const finish = useRef(onComplete);
  finish.current = onComplete;
  const commit = useCallback(
    (next: PanelState) => {
      setLatest(next);
      if (!done.current && next.typed === exercise) {
        done.current = true;
        toast.dismiss();
        toast.success('Great job! Exercise completed.');
        finish.current();
      }
    },
    [exercise, setLatest],
  );

  useKeys(true, {
    onPress: (press, e) => {
      const result = panelKeyDown(latest.current, exercise, press, performance.now());
      if (result.cancelDefault) e.preventDefault();
      activity.step(result.step, press.at);
      commit(result.state);
    },
    onRelease: (press) => commit(panelKeyUp(latest.current, press)),
  });

  const onFieldInput = (e: Event) => {
    const field = e.currentTarget as HTMLTextAreaElement;
    const at = performance.now();
    const result = panelFieldInput(latest.current, exercise, field.value, at);
    for (const step of result.steps) activity.step(step, at);
    commit(result.state);
    field.style.height = 'auto';
    field.style.height = `${Math.min(field.scrollHeight, compact ? 88 : 160)}px`;
  };

  const copy = () => {
    try {
      navigator.clipboard?.writeText(latest.current.typed).catch(() => undefined);
    } catch {
      // No clipboard: nothing to report.
    }
  };

  // Taken when the typing changes, not on every render: a Shift press alone re-renders the
  // panel, and a speed figure that moved then would repaint the card for nothing.
  const { typed, errors, startTime, endTime } = state;
  const figures = useMemo(
    () => speedFigures({ typed, errors, startTime, endTime }, performance.now()),
    [typed, errors, startTime, endTime],
  );
  const progress = coveredPercent(state.typed, exercise);
  const complete = state.typed === exercise;
  const due = dueOutput(exercise, state.typed);
  const help = helpLine(state, exercise);

  return (
    <div
      class="normal-typing-panel karen-font mx-auto grid h-full w-full max-w-[1024px] grid-rows-[auto_minmax(0,1fr)_auto] gap-3"
      aria-live="polite"
    >
      <div class="rounded-2xl border border-surface-200 bg-white p-4 shadow-flat">
        <div class="mb-2 flex flex-wrap items-center justify-between gap-2 font-sans text-xs">
          <span class="flex items-center gap-2 font-semibold tracking-wider text-surface-500 uppercase">
            <span class="h-2 w-2 animate-pulse-soft rounded-full bg-brand-500" />
            Target Text
          </span>
          <span class="flex items-center gap-3 font-semibold text-surface-600 tabular-nums">
            <span class="flex items-center gap-1" data-figure="wpm">
              <ClockIcon />
              {shownValue(figures.grossWPM)} WPM
            </span>
            <span class="flex items-center gap-1" data-figure="accuracy">
              <CheckIcon />
              {shownValue(figures.accuracy)}%
            </span>
            <span class="flex items-center gap-1" data-figure="errors">
              <AlertIcon />
              {shownValue(figures.errors)} errors
            </span>
          </span>
        </div>
        <div
          class={`overflow-y-auto leading-[1.8] tracking-wide break-words whitespace-pre-wrap text-surface-800 ${
            compact ? 'max-h-[74px] text-2xl' : 'max-h-[108px] text-3xl'
          }`}
          data-target
        >
          <MarkedText text={exercise} runs={targetRuns(exercise, state.typed)} class="normal-game-target" />
        </div>
        <div class="mt-2 flex items-center gap-3 font-sans">
          <div
            class="h-2 flex-1 overflow-hidden rounded-full bg-surface-100"
            role="progressbar"
            aria-label="Text typed"
            aria-valuemin={0}
            aria-valuemax={100}
            aria-valuenow={progress}
          >
            {/* No width transition: it would lay the page out again on every frame while typing. */}
            <div
              class={`h-full rounded-full ${complete ? 'bg-emerald-500' : 'bg-brand-500'}`}
              style={{ width: `${progress}%` }}
            />
          </div>
          <span class="w-10 text-right text-xs font-semibold text-surface-500 tabular-nums">{progress}%</span>
        </div>
      </div>

      <KeyboardRegion currentKey={due} scale={layout.keyboardScale} onScale={layout.onKeyboardScale} />

      <div class="rounded-2xl border border-surface-200 bg-white p-3 shadow-flat">
        <div class="mb-2 flex items-center justify-between gap-2 font-sans">
          <label for="input-box" class="flex items-center gap-1.5 text-xs font-semibold text-surface-600">
            <KeyboardIcon />
            Type here
          </label>
          <div class="flex gap-2">
            <button
              type="button"
              title="Copy"
              class="modern-button min-h-0 border-surface-200 bg-surface-50 px-2.5 py-1 text-xs text-surface-600"
              onClick={copy}
            >
              <CopyIcon />
              Copy
            </button>
            <button
              type="button"
              title="Clear"
              class="modern-button min-h-0 border-surface-200 bg-surface-50 px-2.5 py-1 text-xs text-surface-600"
              onClick={() => commit(panelClear(latest.current))}
            >
              <ClearIcon />
              Clear
            </button>
          </div>
        </div>
        <textarea
          id="input-box"
          class={`block w-full resize-none overflow-hidden rounded-xl border-2 bg-white px-3 py-2 text-lg text-surface-800 outline-none ${
            state.lastKeyOk ? 'border-surface-200 focus:border-brand-400' : 'border-red-500'
          }`}
          rows={compact ? 1 : 2}
          value={state.typed}
          placeholder="Start typing here..."
          spellcheck={false}
          autocapitalize="off"
          autocomplete="off"
          autocorrect="off"
          aria-invalid={!state.lastKeyOk}
          aria-describedby="typing-help"
          // The page judges every key here; it is not a field the learner writes in freely.
          data-judged
          onInput={onFieldInput}
        />
        <p
          id="typing-help"
          aria-live="polite"
          class={`mt-1.5 flex items-center gap-1 font-sans text-xs font-medium ${
            help.tone === 'done' ? 'text-emerald-600' : help.tone === 'wrong' ? 'text-accent-red' : 'text-surface-500'
          }`}
        >
          {help.tone === 'done' && <CheckIcon />}
          {help.text}
        </p>
      </div>
    </div>
  );
}
