// The one place that knows which edition the pages run in. In the desktop program the host's
// menus call the commands hostBridge.ts installs; in a browser (`npm run build:web`) the frame
// shows a menu of its own, a service worker keeps the pages offline, and every page links
// relative to the folder the edition was published in (its <base> names that folder).
import type { MenuCommands } from '../core/words/wordListGaps';
import { keepBrowserKeys } from './browserKeys';

export const BROWSER_EDITION = import.meta.env.MODE === 'web';

/** A page, file or picture of the program, named root-absolute as the route table does, as a URL the pages use. */
export function pageHref(path: string): string {
  return BROWSER_EDITION ? `.${path}` : path;
}

/** The commands' items, in the host's File menu and in the browser edition's menu alike. */
export const MENU_ITEMS: MenuCommands & { readonly exportProgress: string } = {
  importList: 'Import Word List\u2026',
  builtIn: 'Use Built-in Word List',
  importText: 'Import Text for Practice\u2026',
  exportProgress: 'Export Progress\u2026',
};

const MENU = BROWSER_EDITION ? 'the menu' : 'File';

/** Where the import and list commands live, as messages name them. */
export const MENU_COMMANDS: MenuCommands = {
  importList: `${MENU} \u203A ${MENU_ITEMS.importList}`,
  builtIn: `${MENU} \u203A ${MENU_ITEMS.builtIn}`,
  importText: `${MENU} \u203A ${MENU_ITEMS.importText}`,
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
