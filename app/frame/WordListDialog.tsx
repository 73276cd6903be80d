// A modal dialog of the frame: the browser's own <dialog> shown modal (useModal), closed by
// its buttons with their values, or by Escape as "", the answer of no button.
import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';
import { KEYS_STOP_HERE, useModal } from './useModal';

/** A button of a question; its value is what the dialog closes with. */
export interface DialogAction {
  readonly label: string;
  readonly value: string;
  readonly primary?: boolean;
  /** The button that has the focus when the dialog opens. */
  readonly focused?: boolean;
}

const CLOSE: readonly DialogAction[] = [{ label: 'Close', value: 'close', primary: true, focused: true }];

export interface WordListDialogProps {
  title: string;
  /** "ok" draws a check badge, "problem" a warning badge, in the result card's colours. */
  tone: 'ok' | 'problem';
  /** With the value of the button pressed, or "" for Escape. */
  onClose: (value: string) => void;
  /** The buttons, Close alone unless given. */
  actions?: readonly DialogAction[];
  /** Drawn in place of the badge. */
  picture?: ComponentChildren;
  /** Fields of the form, above its buttons. */
  fields?: ComponentChildren;
  /** Sees a button's press first, and keeps the dialog open by cancelling it. */
  onSubmit?: (event: SubmitEvent) => void;
  children: ComponentChildren;
}

export function WordListDialog({
  title,
  tone,
  onClose,
  actions = CLOSE,
  picture,
  fields,
  onSubmit,
  children,
}: WordListDialogProps) {
  const ref = useModal();
  const titleId = useId();
  const bodyId = useId();
  return (
    <dialog
      ref={ref}
      class="wordlist-dialog"
      aria-labelledby={titleId}
      aria-describedby={bodyId}
      onClose={(event) => onClose(event.currentTarget.returnValue)}
      {...KEYS_STOP_HERE}
      data-wordlist-dialog={tone}
    >
      {picture ?? (
        <div
          class={`race-result-badge wordlist-dialog-badge ${tone === 'ok' ? 'race-result-badge-win' : 'race-result-badge-lose'}`}
          aria-hidden="true"
        >
          {tone === 'ok' ? '\u2713' : '!'}
        </div>
      )}
      <h2 id={titleId} class="wordlist-dialog-title">
        {title}
      </h2>
      <div id={bodyId} class="wordlist-dialog-body">
        {children}
      </div>
      <form method="dialog" class="wordlist-dialog-form" onSubmit={onSubmit}>
        {fields}
        <div class="wordlist-dialog-actions">
          {actions.map(({ label, value, primary, focused }) => (
            <button
              key={value}
              type="submit"
              value={value}
              class={`modern-button ${primary ? 'button-primary' : 'button-secondary'}`}
              autofocus={focused}
              data-action={value}
            >
              {label}
            </button>
          ))}
        </div>
      </form>
    </dialog>
  );
}
