// The desktop's file chooser, opened from a File menu item and driven by real X key events.
import { currentDisplay, waitFor, windowDrawn } from './harness';
import { menuItem, x11 } from './window';

const env = () => ({ ...process.env, DISPLAY: currentDisplay() });

/** File › the item at `index` (separators not counted). */
export const fileMenu = (index: number) => menuItem(1, index);

/** Whether the chooser titled `title` is on the screen (a hidden one keeps its title). */
const chooserShown = (title: string) =>
  x11('shown', title).then(
    () => true,
    () => false,
  );

/** Waits until the chooser is up and drawn, so that it takes keys. */
export async function chooserDrawn(title: string) {
  await waitFor('the file chooser', async () => ((await chooserShown(title)) ? true : undefined));
  await windowDrawn(title, env());
}

export async function chooserGone(title: string) {
  await waitFor('the file chooser to close', async () => ((await chooserShown(title)) ? undefined : true));
}

/** File › the item at `menuIndex`, then the chooser's location field (Ctrl+L) takes the path. */
export async function importThroughMenu(menuIndex: number, title: string, path: string) {
  await fileMenu(menuIndex);
  await chooserDrawn(title);
  await x11('keys', title, 'Control_L', 'l');
  await x11('text', title, path);
  // Return counts once the entry has settled on the typed path: the chooser drawn and still.
  await windowDrawn(title, env());
  await x11('type', title, 'Return');
  await chooserGone(title);
}
