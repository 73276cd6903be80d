// Real key presses through WebDriver for the game tests and the latency bench.
import { Key } from 'webdriverio';
import type { Browser } from '../e2e/harness';
import { keyPressesFor, type KeyPress } from '../app/game/shared/keyPresses';

// WebDriver takes one code point per key: named keys go by their private-use codes.
const NAMED: Readonly<Record<string, string>> = {
  Shift: Key.Shift,
  Enter: Key.Enter,
  Escape: Key.Escape,
  Backspace: Key.Backspace,
  Tab: Key.Tab,
  ArrowLeft: Key.ArrowLeft,
  ArrowRight: Key.ArrowRight,
};

const code = (key: string) => NAMED[key] ?? key;

/** Sends the presses as one action chain, holding Shift where a press needs it. */
export async function pressKeys(browser: Browser, presses: readonly KeyPress[]): Promise<void> {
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

/**
 * Saves a screenshot. Here WebKitWebDriver's screenshot waits for a fresh
 * frame and hangs on a page that has stopped drawing, so a 1-pixel invisible
 * element is moved every frame while the shot is taken.
 */
export async function saveShot(browser: Browser, path: string): Promise<void> {
  await browser.execute(() => {
    const ticker = document.createElement('div');
    ticker.id = 'e2e-shot-ticker';
    ticker.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0.01;pointer-events:none';
    document.body.append(ticker);
    let shifted = false;
    const tick = () => {
      if (!ticker.isConnected) return;
      shifted = !shifted;
      ticker.style.transform = shifted ? 'translateX(1px)' : 'none';
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  try {
    await browser.saveScreenshot(path);
  } finally {
    await browser.execute(() => document.getElementById('e2e-shot-ticker')?.remove());
  }
}
