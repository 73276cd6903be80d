// The page body: the status line, then the typing panel or a placeholder.
import type { StoredText } from '../../core/texts/textStore';
import { TypingPanel, type TypingPanelProps } from './TypingPanel';
import { CheckIcon, KeyboardIcon } from './icons';

export interface RoundAreaProps {
  running: boolean;
  isFinished: boolean;
  statusText: string;
  /** Why the round draws built-in texts while a teacher's list is in use; null otherwise. */
  note?: string | null;
  /** The kept texts a round may draw from instead of the word list. */
  sources: readonly StoredText[];
  /** The chosen one's id, "" for the word list. */
  sourceId: string;
  onSource: (id: string) => void;
  exercise: string;
  completed: number;
  onComplete: () => void;
  activity: TypingPanelProps['activity'];
}

export function RoundArea({
  running,
  isFinished,
  statusText,
  note = null,
  sources,
  sourceId,
  onSource,
  exercise,
  completed,
  onComplete,
  activity,
}: RoundAreaProps) {
  const tone = isFinished ? 'text-emerald-600' : running ? 'text-brand-600' : 'text-surface-500';
  return (
    <div class="page-body normal-game-body flex flex-col gap-3">
      <p
        class={`flex shrink-0 items-center justify-center gap-2 text-sm font-medium ${tone}`}
        role="status"
        data-status
      >
        {running && <span class="h-2 w-2 animate-pulse-soft rounded-full bg-brand-500" />}
        {isFinished && <CheckIcon size={16} />}
        {statusText}
      </p>
      {note !== null && !running && (
        <p class="shrink-0 text-center text-xs text-surface-500" data-builtin-note>
          {note}
        </p>
      )}
      <div class="min-h-0 flex-1">
        {running ? (
          <TypingPanel
            exercise={exercise}
            textKey={`${exercise}\u0000${completed}`}
            onComplete={onComplete}
            activity={activity}
          />
        ) : (
          <div class="mx-auto flex h-full max-h-80 w-full max-w-[1024px] flex-col items-center justify-center gap-3 rounded-2xl border-2 border-dashed border-surface-200 bg-white/50 p-8 text-center text-surface-500">
            <KeyboardIcon size={40} />
            <p class="text-base font-medium" data-placeholder>
              {isFinished
                ? 'Great session! Start a new game to practice more.'
                : 'Ready to test your speed? Hit Start Game!'}
            </p>
            {sources.length > 0 && (
              <p class="flex items-center gap-2 text-sm">
                <label for="normal-text-source" class="font-semibold text-surface-600">
                  Texts from
                </label>
                <select
                  id="normal-text-source"
                  class="modern-select"
                  value={sourceId}
                  onChange={(e) => {
                    onSource(e.currentTarget.value);
                    e.currentTarget.blur();
                  }}
                >
                  <option value="">the word list</option>
                  {sources.map((text) => (
                    <option key={text.id} value={text.id}>
                      {text.name}
                    </option>
                  ))}
                </select>
              </p>
            )}
          </div>
        )}
      </div>
    </div>
  );
}
