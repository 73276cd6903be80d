// The one place that knows which edition the pages run in. In the desktop program the host's
// menus call the commands installed on window; in a browser (`npm run build:web`) the frame
// shows a menu of its own, a service worker keeps the pages offline, and every page links
// relative to the folder the edition was published in (its <base> names that folder).
import type { MenuCommands } from '../core/words/wordListGaps';
import { keepBrowserKeys } from './browserKeys';

export const BROWSER_EDITION = import.meta.env.MODE === 'web';

/** A page, file or picture of the program, named root-absolute as the route table does, as a URL the pages use. */
export function pageHref(path: string): string {
  return BROWSER_EDITION ? `.${path}` : path;
}

/** Where the import and list commands live, as messages name them. */
export const MENU_COMMANDS: MenuCommands = BROWSER_EDITION
  ? {
      importList: 'the menu \u203A Import Word List\u2026',
      builtIn: 'the menu \u203A Use Built-in Word List',
      importText: 'the menu \u203A Import Text for Practice\u2026',
    }
  : {
      importList: 'File \u203A Import Word List\u2026',
      builtIn: 'File \u203A Use Built-in Word List',
      importText: 'File \u203A Import Text for Practice\u2026',
    };

/** Sets up what the edition gives every page: the host's entry points, or the browser's worker and storage. */
export function installEdition(installHostCommands: () => void): void {
  if (!BROWSER_EDITION) {
    installHostCommands();
    return;
  }
  keepBrowserKeys();
  // Loaded apart, so the page's own script is not held up by it.
  void import('./browserEdition').then(({ startBrowserEdition }) => startBrowserEdition());
}
