// The frame's dialog about an imported word list or text, as the end-to-end tests read it.
import type { Browser } from './harness';

export const dialogText = (browser: Browser) =>
  browser.execute(() => document.querySelector('[data-wordlist-dialog]')?.textContent ?? null);

/** The dialog's text once it shows `title` (the page may reload on the way). */
export async function waitDialog(browser: Browser, title: string): Promise<string> {
  await browser.waitUntil(async () => (await dialogText(browser))?.includes(title) ?? false, { timeout: 15000 });
  return (await dialogText(browser))!;
}

/** Escape closes it, once it holds the focus: before, the key goes to the page. */
export async function closeDialog(browser: Browser) {
  await browser.waitUntil(() =>
    browser.execute(() => document.activeElement?.closest('[data-wordlist-dialog]') != null),
  );
  await browser.keys(['Escape']);
  await browser.waitUntil(async () => (await dialogText(browser)) === null);
}
