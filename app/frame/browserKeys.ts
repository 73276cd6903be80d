// The browser's own shortcuts that a learner hits while typing, kept for the page. Installed with
// the page's first script, so that no key of a round comes before it.
import { isTextField, typingOnScreen } from '../core/input/useKeys';

/**
 * While a typing target or a game is on screen, the keys a learner hits there stay the page's:
 * "/" and "'" (a browser's quick find), and F5 or Ctrl+R, which would reload and lose the round.
 */
export function browserTakes(event: KeyboardEvent): boolean {
  if (!typingOnScreen()) return false;
  const ctrl = event.ctrlKey || event.metaKey;
  if (event.key === 'F5' || (ctrl && !event.altKey && event.key.toLowerCase() === 'r')) return true;
  return (
    (event.key === '/' || event.key === "'") &&
    !ctrl &&
    !event.altKey &&
    !(event.target instanceof Element && isTextField(event.target))
  );
}

export function keepBrowserKeys(): void {
  window.addEventListener(
    'keydown',
    (event) => {
      if (browserTakes(event)) event.preventDefault();
    },
    true,
  );
}
