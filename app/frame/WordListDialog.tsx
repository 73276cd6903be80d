// A modal dialog of the frame: the browser's own <dialog> shown modal, so focus stays inside,
// the page behind is inert and Escape closes it like the button does. Keys pressed in it stop
// here: the typing pages listen on the window and would take them as typing.
import type { ComponentChildren } from 'preact';
import { useEffect, useId, useRef } from 'preact/hooks';

export interface WordListDialogProps {
  title: string;
  /** "ok" draws a check badge, "problem" a warning badge, in the result card's colours. */
  tone: 'ok' | 'problem';
  onClose: () => void;
  children: ComponentChildren;
}

export function WordListDialog({ title, tone, onClose, children }: WordListDialogProps) {
  const ref = useRef<HTMLDialogElement>(null);
  const titleId = useId();
  const bodyId = useId();
  useEffect(() => {
    const dialog = ref.current;
    if (dialog && !dialog.open) dialog.showModal();
    return () => dialog?.close();
  }, []);
  const stop = (event: Event) => event.stopPropagation();
  return (
    <dialog
      ref={ref}
      class="wordlist-dialog"
      aria-labelledby={titleId}
      aria-describedby={bodyId}
      onClose={onClose}
      onKeyDown={stop}
      onKeyUp={stop}
      data-wordlist-dialog={tone}
    >
      <div
        class={`race-result-badge wordlist-dialog-badge ${tone === 'ok' ? 'race-result-badge-win' : 'race-result-badge-lose'}`}
        aria-hidden="true"
      >
        {tone === 'ok' ? '\u2713' : '!'}
      </div>
      <h2 id={titleId} class="wordlist-dialog-title">
        {title}
      </h2>
      <div id={bodyId} class="wordlist-dialog-body">
        {children}
      </div>
      <form method="dialog" class="wordlist-dialog-actions">
        <button type="submit" class="modern-button button-primary" autofocus>
          Close
        </button>
      </form>
    </dialog>
  );
}
