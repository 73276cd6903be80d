// "Reset progress", which asks first: everything kept is gone afterwards.
import { useState } from 'preact/hooks';

export function ResetProgress({ onReset }: { onReset: () => Promise<void> }) {
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  if (!asking) {
    return (
      <button type="button" class="modern-button prog-reset" onClick={() => setAsking(true)}>
        Reset progress
      </button>
    );
  }
  return (
    <div class="prog-confirm" role="alertdialog" aria-labelledby="prog-confirm-text">
      <p id="prog-confirm-text" class="prog-confirm-text">
        Reset all progress? Your key figures and session history will be deleted.
      </p>
      <div class="prog-confirm-buttons">
        <button type="button" class="modern-button prog-cancel" onClick={() => setAsking(false)} disabled={busy}>
          Cancel
        </button>
        <button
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
