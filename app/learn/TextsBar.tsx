// The row above a kept text's exercise: which text, and renaming, removing and adding texts.
// Renaming and removing ask in place, so the row never opens a window over the exercise.
import { useState } from 'preact/hooks';
import { exercisesOf, type StoredText } from '../core/texts/textStore';
import { KarenText } from '../core/ui/KarenText';
import { isolated } from '../core/words/outsideText';

export interface TextsBarProps {
  readonly texts: readonly StoredText[];
  readonly chosen: StoredText;
  readonly onChoose: (id: string) => void;
  readonly onRename: (id: string, name: string) => void;
  readonly onRemove: (id: string) => void;
  readonly onNew: () => void;
}

type Mode = { kind: 'idle' } | { kind: 'renaming'; name: string } | { kind: 'removing' };

const BUTTON = 'modern-button learn-text-secondary';

export function TextsBar({ texts, chosen, onChoose, onRename, onRemove, onNew }: TextsBarProps) {
  const [mode, setMode] = useState<Mode>({ kind: 'idle' });
  const idle = () => setMode({ kind: 'idle' });

  if (mode.kind === 'renaming') {
    return (
      <form
        class="learn-texts-bar font-sans"
        onSubmit={(event) => {
          event.preventDefault();
          onRename(chosen.id, mode.name);
          idle();
        }}
      >
        <label for="learn-text-rename">New name</label>
        <input
          id="learn-text-rename"
          type="text"
          maxLength={80}
          value={mode.name}
          ref={(input) => input?.focus()}
          onInput={(e) => setMode({ kind: 'renaming', name: e.currentTarget.value })}
          onKeyDown={(e) => {
            if (e.key === 'Escape') idle();
          }}
        />
        <button type="submit" class={BUTTON} disabled={mode.name.trim() === ''}>
          Rename
        </button>
        <button type="button" class={BUTTON} onClick={idle}>
          Cancel
        </button>
      </form>
    );
  }
  if (mode.kind === 'removing') {
    return (
      <div class="learn-texts-bar font-sans" role="group" aria-label="Remove text">
        <span>
          Remove{' '}
          <strong>
            <KarenText text={isolated(chosen.name)} />
          </strong>{' '}
          and its {exercisesOf(chosen).length} exercises? Progress already typed stays.
        </span>
        <button
          type="button"
          class={`${BUTTON} learn-text-danger`}
          onClick={() => {
            onRemove(chosen.id);
            idle();
          }}
        >
          Remove
        </button>
        <button type="button" class={BUTTON} ref={(button) => button?.focus()} onClick={idle}>
          Keep
        </button>
      </div>
    );
  }
  return (
    <div class="learn-texts-bar font-sans">
      <label for="learn-text-select">Text</label>
      <select
        id="learn-text-select"
        class="modern-select"
        value={chosen.id}
        onChange={(e) => {
          onChoose(e.currentTarget.value);
          e.currentTarget.blur();
        }}
      >
        {texts.map((text) => (
          <option key={text.id} value={text.id}>
            {text.name}
          </option>
        ))}
      </select>
      <button type="button" class={BUTTON} onClick={() => setMode({ kind: 'renaming', name: chosen.name })}>
        Rename{'\u2026'}
      </button>
      <button type="button" class={BUTTON} onClick={() => setMode({ kind: 'removing' })}>
        Remove{'\u2026'}
      </button>
      <button type="button" class={BUTTON} onClick={onNew}>
        Your Text{'\u2026'}
      </button>
    </div>
  );
}
