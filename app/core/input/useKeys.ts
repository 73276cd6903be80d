// The one window keyboard hook of every page and game. Composition is tracked
// once for the whole document; presses while an input method composes, and
// presses that a focused control acts on, never reach a page.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { pressOf, type Press } from './press';
import { noteTyping } from './typingQuiet';
import { usKeyValue } from './usKey';

let composing = false;
let watching = false;
/** How many hooks take keys now: a typing target or a game is on screen while any does. */
let taking = 0;

/** Whether a page is taking keys for typing now. */
export function typingOnScreen(): boolean {
  return taking > 0;
}

function watchDocument() {
  if (watching) return;
  watching = true;
  window.addEventListener('compositionstart', () => (composing = true), true);
  window.addEventListener('compositionend', () => (composing = false), true);
  // A button clicked with the pointer gives the focus back to the page, so the
  // next Enter is typing again rather than a second click of that button.
  window.addEventListener('click', (event) => {
    if (event.detail === 0 || !(event.target instanceof Element)) return;
    const control = event.target.closest('button, [role="button"]');
    if (control instanceof HTMLElement) control.blur();
  });
}

const TEXT_INPUTS = new Set(['text', 'search', 'email', 'url', 'tel', 'password', 'number']);

/** A field that keys write into: a text area, a text-like input, an editable element. */
export function isTextField(target: Element): boolean {
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLInputElement) return TEXT_INPUTS.has(target.type);
  return target instanceof HTMLElement && target.isContentEditable;
}

/**
 * Whether the focused element acts on this press itself: every key in a text
 * field (unless it is the page's own typing field), Enter on a button, a link or
 * a select, Space on a button. A learner who reached Back with Tab
 * leaves with Enter instead of typing a wrong key.
 */
export function controlTakes(event: KeyboardEvent): boolean {
  const target = event.target;
  if (!(target instanceof Element)) return false;
  // A field being written in takes every key, Escape included; a field whose keys the page
  // judges as typing says so with data-judged.
  if (isTextField(target)) return !target.hasAttribute('data-judged');
  const control = target.closest('button, a[href], select, summary, [role="button"]');
  if (control === null) return false;
  if (event.key === 'Enter') return true;
  return event.key === ' ' && !(control instanceof HTMLAnchorElement) && !(control instanceof HTMLSelectElement);
}

export interface KeyHandlers {
  /** A key press for the page; `event` is there to cancel its default action. */
  onPress: (press: Press, event: KeyboardEvent) => void;
  /** A key release, composing or not, so that held-key state stays right. */
  onRelease?: (press: Press, event: KeyboardEvent) => void;
}

/** Calls the handlers for window key events while `enabled`. */
export function useKeys(enabled: boolean, handlers: KeyHandlers): void {
  const latest = useRef(handlers);
  latest.current = handlers;
  // A layout effect, so that keys are taken from the first frame that shows the state taking them:
  // an effect would leave that frame's keys to the browser (a quick find over the race's countdown).
  useLayoutEffect(() => {
    watchDocument();
    if (!enabled) return undefined;
    const down = (event: KeyboardEvent) => {
      if (composing || event.isComposing || controlTakes(event)) return;
      noteTyping();
      latest.current.onPress(pressOf(usKeyValue(event), event.timeStamp), event);
    };
    const up = (event: KeyboardEvent) => latest.current.onRelease?.(pressOf(usKeyValue(event), event.timeStamp), event);
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    taking++;
    return () => {
      taking--;
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
    };
  }, [enabled]);
}
