// Window key listeners for the games. The composition flag is tracked for the
// whole visit, so a key pressed while an input method composes is never seen
// by the game and keeps its default action.
import { useEffect, useRef } from 'preact/hooks';
import { usKeyValue } from '../../core/input/usKey';

/** True between a window "compositionstart" and the next "compositionend". */
export function useComposing(): { readonly current: boolean } {
  const composing = useRef(false);
  useEffect(() => {
    const start = () => {
      composing.current = true;
    };
    const end = () => {
      composing.current = false;
    };
    window.addEventListener('compositionstart', start);
    window.addEventListener('compositionend', end);
    return () => {
      window.removeEventListener('compositionstart', start);
      window.removeEventListener('compositionend', end);
    };
  }, []);
  return composing;
}

/** A window key handler; `key` is the US key value of the physical key (see usKeyValue), the one to map. */
export type WindowKeyHandler = (event: KeyboardEvent, key: string) => void;

/** Calls `onKeyDown` (and `onKeyUp`) for window key events while `enabled`; key presses inside a composition are skipped, releases never (held-key state stays right). */
export function useWindowKeys(enabled: boolean, onKeyDown: WindowKeyHandler, onKeyUp?: WindowKeyHandler): void {
  const composing = useComposing();
  const handlers = useRef({ onKeyDown, onKeyUp });
  handlers.current = { onKeyDown, onKeyUp };
  useEffect(() => {
    if (!enabled) return undefined;
    const down = (e: KeyboardEvent) => {
      if (!composing.current) handlers.current.onKeyDown(e, usKeyValue(e));
    };
    const up = (e: KeyboardEvent) => handlers.current.onKeyUp?.(e, usKeyValue(e));
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    return () => {
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
    };
  }, [enabled, composing]);
}
