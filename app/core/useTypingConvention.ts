// Window keyboard wiring for the practice pages: feeds key and composition
// events to applyTypingEvent and keeps its state.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { INITIAL_TYPING_STATE, applyTypingEvent, resetTyping } from './typing/typing';
import type { TypingEvent, TypingState } from './typing/typing';
import { usKeyValue } from './input/usKey';

export interface TypingConventionOptions {
  /** The text to type. */
  target: string;
  /** Listeners are attached only while true (say, while there is a target). */
  enabled?: boolean;
  /** Enter or Escape pressed once the target is complete. */
  onAdvance?: () => void;
  /** A key press has just completed the target. */
  onComplete?: () => void;
}

export interface TypingConvention extends TypingState {
  /** Starts the target over: nothing typed, no wrong-key mark, not done. */
  reset: () => void;
}

export function useTypingConvention(options: TypingConventionOptions): TypingConvention {
  const { enabled = true } = options;
  const [state, setState] = useState<TypingState>(INITIAL_TYPING_STATE);
  // The latest state, ahead of rendering: each event is judged against the
  // outcome of the one before, even when both arrive before a redraw, and the
  // listener must know at once whether to cancel the default action.
  const latest = useRef(state);
  const opts = useRef(options);
  opts.current = options;

  const commit = useCallback((next: TypingState) => {
    if (next === latest.current) return;
    latest.current = next;
    setState(next);
  }, []);

  const reset = useCallback(() => commit(resetTyping(latest.current)), [commit]);

  useEffect(() => {
    if (!enabled) return undefined;
    const handle = (event: Event, typingEvent: TypingEvent) => {
      const { target, onAdvance, onComplete } = opts.current;
      const result = applyTypingEvent(latest.current, target, typingEvent);
      if (result.cancelDefault) event.preventDefault();
      commit(result.state);
      if (result.completed) onComplete?.();
      if (result.advance) onAdvance?.();
    };
    const onKeyDown = (e: KeyboardEvent) => handle(e, { type: 'keydown', key: usKeyValue(e) });
    const onKeyUp = (e: KeyboardEvent) => handle(e, { type: 'keyup', key: usKeyValue(e) });
    const onCompositionStart = (e: CompositionEvent) => handle(e, { type: 'compositionstart' });
    const onCompositionEnd = (e: CompositionEvent) => handle(e, { type: 'compositionend' });
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('compositionstart', onCompositionStart);
    window.addEventListener('compositionend', onCompositionEnd);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('keyup', onKeyUp);
      window.removeEventListener('compositionstart', onCompositionStart);
      window.removeEventListener('compositionend', onCompositionEnd);
    };
  }, [enabled, commit]);

  return { ...state, reset };
}
