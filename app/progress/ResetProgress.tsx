// "Reset progress", which asks first: everything kept is gone afterwards. While it
// asks, the focus starts on Cancel, the safe choice, and Tab stays between the two
// answers; Escape cancels and gives the focus back to the button that asked.
import { useEffect, useRef, useState } from 'preact/hooks';

export function ResetProgress({ onReset }: { onReset: () => Promise<void> }) {
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const opener = useRef<HTMLButtonElement>(null);
  const cancel = useRef<HTMLButtonElement>(null);
  const confirm = useRef<HTMLButtonElement>(null);
  // Set by a cancel, so that the first showing of the button takes no focus.
  const giveBack = useRef(false);

  useEffect(() => {
    if (asking) cancel.current?.focus();
    else if (giveBack.current) {
      giveBack.current = false;
      opener.current?.focus();
    }
  }, [asking]);

  const close = () => {
    giveBack.current = true;
    setAsking(false);
  };

  if (!asking) {
    return (
      <button ref={opener} type="button" class="modern-button prog-reset" onClick={() => setAsking(true)}>
        Reset progress
      </button>
    );
  }

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape' && !busy) {
      event.preventDefault();
      close();
    } else if (event.key === 'Tab' || event.code === 'Tab') {
      // The engine names Shift+Tab "Unidentified" (the X key is ISO_Left_Tab): go by the key's code too.
      event.preventDefault();
      const next = document.activeElement === cancel.current ? confirm.current : cancel.current;
      next?.focus();
    }
  };

  return (
    <div class="prog-confirm" role="alertdialog" aria-labelledby="prog-confirm-text" onKeyDown={onKeyDown}>
      <p id="prog-confirm-text" class="prog-confirm-text">
        Reset all progress? Your key figures and session history will be deleted.
      </p>
      <div class="prog-confirm-buttons">
        <button ref={cancel} type="button" class="modern-button prog-cancel" onClick={close} disabled={busy}>
          Cancel
        </button>
        <button
          ref={confirm}
          type="button"
          class="modern-button prog-reset-confirm"
          disabled={busy}
          onClick={() => {
            setBusy(true);
            void onReset().finally(() => {
              setBusy(false);
              setAsking(false);
            });
          }}
        >
          Reset
        </button>
      </div>
    </div>
  );
}
