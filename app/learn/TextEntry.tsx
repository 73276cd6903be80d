// "Your Text": a text pasted or written here, checked by the rules of an imported one and kept
// for practice. The one place on the lesson page where keys type into a field.
import { useState } from 'preact/hooks';
import { checkPastedText } from '../core/texts/textImport';
import { loadZawgyiScore } from '../core/words/zawgyi';
import { RefusalBody } from '../frame/WordListMessages';
import type { Refusal } from '../frame/wordListCommands';
import { MENU_COMMANDS } from '../frame/platform';

export interface TextEntryProps {
  /** Keeps the checked text; false when it could not be kept (the page says why). */
  readonly onKeep: (name: string, text: string) => Promise<boolean>;
  /** Absent while no text is kept: there is nothing to go back to. */
  readonly onCancel?: () => void;
}

export function TextEntry({ onKeep, onCancel }: TextEntryProps) {
  const [name, setName] = useState('');
  const [text, setText] = useState('');
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const [busy, setBusy] = useState(false);

  const submit = async (event: Event) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    try {
      const outcome = checkPastedText(name, text, await loadZawgyiScore());
      if (!outcome.ok) {
        setRefusal(outcome);
        return;
      }
      setRefusal(null);
      if (await onKeep(outcome.summary.name, outcome.text)) {
        setName('');
        setText('');
      }
    } finally {
      setBusy(false);
    }
  };

  return (
    <form
      class="learn-text-entry font-sans"
      aria-labelledby="learn-text-entry-title"
      onSubmit={(event) => void submit(event)}
    >
      <h2 id="learn-text-entry-title" class="learn-text-entry-title">
        Your Text
      </h2>
      <p class="learn-text-entry-hint">
        Paste a Karen text (Ctrl+V) to type it as exercises, or choose {MENU_COMMANDS.importText}
      </p>
      <label class="learn-text-entry-label" for="learn-text-name">
        Name
      </label>
      <input
        id="learn-text-name"
        class="learn-text-entry-name"
        type="text"
        maxLength={80}
        placeholder="Pasted text"
        value={name}
        onInput={(e) => setName(e.currentTarget.value)}
      />
      <label class="learn-text-entry-label" for="learn-text-body">
        Text
      </label>
      <textarea
        id="learn-text-body"
        class="learn-text-entry-body karen-font"
        rows={5}
        value={text}
        onInput={(e) => setText(e.currentTarget.value)}
        aria-describedby={refusal ? 'learn-text-refusal' : undefined}
      />
      {refusal !== null && (
        <div id="learn-text-refusal" class="learn-text-refusal" role="alert">
          <RefusalBody refusal={refusal} unchanged="Your texts have not changed." />
        </div>
      )}
      <div class="learn-text-entry-actions">
        {onCancel && (
          <button type="button" class="modern-button learn-text-secondary" onClick={onCancel}>
            Cancel
          </button>
        )}
        <button
          type="submit"
          class="modern-button bg-orange-700 px-3.5 text-white shadow-sm hover:bg-orange-800"
          disabled={busy || text.trim() === ''}
        >
          {busy ? 'Checking\u2026' : 'Add Text'}
        </button>
      </div>
    </form>
  );
}
