// A dialog of the frame shown modal: focus stays inside, the page behind is inert and Escape
// cancels it. Keys pressed in it stop at it: the typing pages listen on the window and would
// take them as typing.
import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

const stop = (event: Event) => event.stopPropagation();

/** Handlers that keep a dialog's keys from the page's window listeners. */
export const KEYS_STOP_HERE = { onKeyDown: stop, onKeyUp: stop } as const;

/** A ref for a <dialog> that is shown modal once mounted and closed when unmounted. */
export function useModal(): RefObject<HTMLDialogElement> {
  const ref = useRef<HTMLDialogElement>(null);
  // Modal before its first paint: a key pressed while it shows must never reach the page behind.
  useLayoutEffect(() => {
    const dialog = ref.current;
    if (dialog && !dialog.open) dialog.showModal();
    return () => dialog?.close();
  }, []);
  return ref;
}
