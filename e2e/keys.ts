// Real key presses through WebDriver, for the end-to-end tests and the latency benchmark.
import { Key } from 'webdriverio';
import type { Browser } from './harness';
import { keyPressesFor, type KeyPress } from '../app/shared/game/keyPresses';

// WebDriver takes one code point per key: named keys go by their private-use codes.
export const NAMED_KEYS: Readonly<Record<string, string>> = {
  Shift: Key.Shift,
  Enter: Key.Enter,
  Escape: Key.Escape,
  Backspace: Key.Backspace,
  Tab: Key.Tab,
  ArrowLeft: Key.ArrowLeft,
  ArrowRight: Key.ArrowRight,
};

const code = (key: string) => NAMED_KEYS[key] ?? key;

/**
 * Resolves once the frame after the keys' own frame is drawn. A typing page shows the typed
 * character in the key's frame and the rest (its figures, the next lit key) in the one after,
 * so a test reading the page as soon as the keys are sent may find them half drawn.
 */
export async function keysDrawn(browser: Browser): Promise<void> {
  await browser.execute(async () => {
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    for (let i = 0; i < 3; i++) await frame();
  });
}

/** Sends the presses as one action chain, holding Shift where a press needs it, and waits until they are drawn. */
export async function pressKeys(browser: Browser, presses: readonly KeyPress[]): Promise<void> {
  await sendKeys(browser, presses);
  await keysDrawn(browser);
}

/** Sends the presses as one action chain, holding Shift where a press needs it, and returns at once. */
export async function sendKeys(browser: Browser, presses: readonly KeyPress[]): Promise<void> {
  if (presses.length === 0) return;
  const chain = browser.action('key');
  for (const { key, shift } of presses) {
    if (shift) chain.down(Key.Shift);
    chain.down(code(key)).up(code(key));
    if (shift) chain.up(Key.Shift);
  }
  await chain.perform();
}

/** Types a Karen text key by key. */
export function typeText(browser: Browser, text: string): Promise<void> {
  return pressKeys(browser, keyPressesFor(text));
}

/** One named or plain key (Enter, Escape, Backspace, a wrong letter). */
export function press(browser: Browser, key: string, shift = false): Promise<void> {
  return pressKeys(browser, [{ key, shift }]);
}
