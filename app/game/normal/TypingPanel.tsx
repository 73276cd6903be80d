// Typing the round's texts one after another: window keys and the text field
// feed the typing model; the target card, the keyboard and the field draw it.
// The panel stays up for the round, so its layout carries from text to text.
import { useMemo } from 'preact/hooks';
import { toast } from 'react-toastify';
import type { Activity } from '../../core/progress/useActivity';
import { dueOutput } from '../../core/typing/target';
import { FIELD_RULES } from '../../core/typing/typing';
import { useTypingTarget } from '../../core/typing/useTypingTarget';
import { KeyboardRegion } from './KeyboardRegion';
import { AlertIcon, CheckIcon, ClearIcon, ClockIcon, CopyIcon, KeyboardIcon } from './icons';
import { helpLine, coveredPercent, speedFigures, targetRuns } from './panel';
import { MarkedText } from '../../core/ui/MarkedText';
import { shownValue } from '../../core/ui/shownValue';
import { useCompact } from '../../core/ui/useCompact';

export interface TypingPanelProps {
  exercise: string;
  /** Names the text in its round: a new one starts the typing over, the same text drawn again included. */
  textKey: string;
  /** Called once the text is typed whole. */
  onComplete: () => void;
  /** The round's progress session, which takes every step. */
  activity: Pick<Activity, 'step'>;
}

export function TypingPanel({ exercise, textKey, onComplete, activity }: TypingPanelProps) {
  const compact = useCompact();
  const state = useTypingTarget({
    target: exercise,
    identity: textKey,
    rules: FIELD_RULES,
    onStep: (step, at) => activity.step(step, at),
    // In the handler of the finishing key, so that the next text is drawn in its frame.
    onDone: () => {
      toast.dismiss();
      toast.success('Great job! Exercise completed.');
      onComplete();
    },
  });

  const onFieldInput = (e: Event) => {
    const field = e.currentTarget as HTMLTextAreaElement;
    state.edit(field.value, performance.now());
    field.style.height = 'auto';
    field.style.height = `${Math.min(field.scrollHeight, compact ? 88 : 160)}px`;
  };

  const copy = () => {
    try {
      navigator.clipboard?.writeText(state.typed).catch(() => undefined);
    } catch {
      // No clipboard: nothing to report.
    }
  };

  // Taken when the typing changes, not on every render: a Shift press alone re-renders the
  // panel, and a speed figure that moved then would repaint the card for nothing.
  const { typed, refused, startedAt, endedAt } = state;
  const figures = useMemo(
    () => speedFigures({ typed, refused, startedAt, endedAt }, performance.now()),
    [typed, refused, startedAt, endedAt],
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
        {/* Each text's own box and field, as a fresh panel had: unscrolled, unfocused, at their first height. */}
        <div
          key={textKey}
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

      <KeyboardRegion currentKey={due} />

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
              onClick={state.reset}
            >
              <ClearIcon />
              Clear
            </button>
          </div>
        </div>
        <textarea
          key={textKey}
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
