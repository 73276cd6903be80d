// Drives the bird and underwater games in the real program: reads the lit key of the drawn
// keyboard and presses it, and sizes the window. Shared by their end-to-end tests and the
// latency benchmark.
import { shiftedValue } from '../app/core/keyboard/keymap';
import type { KeyPress } from '../app/shared/game/keyPresses';
import { open, type Browser } from './harness';
import { pressKeys } from './keys';

export interface LitKey {
  key: string;
  shift: boolean;
}

/** The key the panel lights for the next target, if any. */
export async function litKey(browser: Browser): Promise<LitKey | null> {
  return browser.execute(() => {
    const lit = [...document.querySelectorAll('[data-state="lit"]')].map((el) => el.getAttribute('data-key') ?? '');
    const key = lit.find((name) => name !== 'Shift');
    return key === undefined ? null : { key, shift: lit.includes('Shift') };
  });
}

/** The press of a lit key: its shifted form with Shift held where the panel lights Shift. */
export function litPress({ key, shift }: LitKey): KeyPress {
  return { key: shift ? (shiftedValue(key) ?? key) : key, shift };
}

/** Presses a key as real key events, holding Shift around its shifted form when asked. */
export function press(browser: Browser, lit: LitKey): Promise<void> {
  return pressKeys(browser, [litPress(lit)]);
}

/**
 * Runs `act`, then waits until the element `selector` has shown `wanted` since just before it:
 * the value of its `attribute`, or its text when `attribute` is null. A key's flash or the
 * last typed character lasts about 300 ms, less than one round trip to a loaded machine may
 * take, so the page records every value the element takes rather than the test reading it
 * afterwards.
 */
export async function expectShown(
  browser: Browser,
  selector: string,
  attribute: string | null,
  wanted: string,
  act: () => Promise<void>,
) {
  await browser.execute(
    (q, a) => {
      const seen: string[] = [];
      (window as unknown as { velmoraShown: string[] }).velmoraShown = seen;
      const read = () => {
        const element = document.querySelector(q);
        if (element) seen.push((a === null ? element.textContent : element.getAttribute(a)) ?? '');
      };
      new MutationObserver(read).observe(document.body, {
        subtree: true,
        childList: true,
        characterData: true,
        attributes: true,
      });
    },
    selector,
    attribute,
  );
  await act();
  await browser.waitUntil(
    () => browser.execute((w) => (window as unknown as { velmoraShown: string[] }).velmoraShown.includes(w), wanted),
    { timeout: 5000, timeoutMsg: `${selector} never showed "${wanted}"` },
  );
}

/** Runs `press` and waits until the drawn key `name` has flashed `state` ("matched", "missed"). */
export function expectFlash(browser: Browser, name: string, state: string, press: () => Promise<void>) {
  return expectShown(browser, `[data-key="${name.replace(/["\\]/g, '\\$&')}"]`, 'data-state', state, press);
}

export async function legend(browser: Browser, name: string): Promise<string> {
  return browser.execute((n) => document.querySelector(`[data-key="${CSS.escape(n)}"] span`)?.textContent ?? '', name);
}

/** Horizontal positions of the moving objects matching `selector`, from their transforms. */
export async function positions(browser: Browser, selector: string): Promise<number[]> {
  return browser.execute(
    (s) =>
      [...document.querySelectorAll<HTMLElement>(s)].map((el) => new DOMMatrix(getComputedStyle(el).transform).m41),
    selector,
  );
}

/** Horizontal positions of the moving objects matching `selector` by their data-id, from their transforms. */
export async function positionsById(browser: Browser, selector: string): Promise<Record<string, number>> {
  return browser.execute(
    (s) =>
      Object.fromEntries(
        [...document.querySelectorAll<HTMLElement>(s)].map((el) => [
          el.dataset.id ?? '',
          new DOMMatrix(getComputedStyle(el).transform).m41,
        ]),
      ),
    selector,
  );
}

/** Waits until some object seen at first has moved left, the same object compared by its id. */
export async function waitForLeftward(browser: Browser, selector: string): Promise<void> {
  const before = await positionsById(browser, selector);
  await browser.waitUntil(
    async () => {
      const now = await positionsById(browser, selector);
      return Object.entries(before).some(([id, x]) => id in now && now[id] < x);
    },
    { timeout: 5000, timeoutMsg: 'no object moved left' },
  );
}

/** Stops (or lets go) the targets of a lane game, for a pixel check of a field that stands still. */
export async function holdFrames(browser: Browser, held: boolean): Promise<void> {
  await browser.execute((h) => {
    if (h) document.documentElement.setAttribute('data-hold-frames', '');
    else document.documentElement.removeAttribute('data-hold-frames');
  }, held);
}

/**
 * Plays a lane game's round to its end by pressing the lit keys, at a test pace of one target
 * every 8 s so that the round ends alike however slowly the driver answers; gives the text of
 * the result card (its test id `results`).
 */
export async function playRoundToTheEnd(
  browser: Browser,
  route: string,
  start: () => Promise<void>,
  results: string,
): Promise<string> {
  await open(browser, `${route}?spawn=8000`);
  await start();
  const card = browser.$(`[data-testid="${results}"]`);
  await playUntil(browser, async () => card.isExisting(), 75_000);
  return card.getText();
}

/** Sizes the window so that the web view inside it is `width` x `height`. */
export async function setViewport(browser: Browser, width: number, height: number): Promise<void> {
  await browser.setWindowSize(width, height);
  const [innerWidth, innerHeight] = await browser.execute(() => [window.innerWidth, window.innerHeight]);
  if (innerWidth !== width || innerHeight !== height) {
    await browser.setWindowSize(width * 2 - innerWidth, height * 2 - innerHeight);
  }
}

export async function setTheme(browser: Browser, theme: 'light' | 'dark'): Promise<void> {
  const current = await browser.execute(() => document.documentElement.getAttribute('data-theme'));
  if (current !== theme) await browser.$('.theme-toggle').click();
}

/** Presses the lit key again and again until `done` holds or the time runs out. */
export async function playUntil(
  browser: Browser,
  done: () => Promise<boolean>,
  ms: number,
  gapMs = 150,
): Promise<number> {
  const end = Date.now() + ms;
  let presses = 0;
  while (Date.now() < end && !(await done())) {
    const lit = await litKey(browser);
    if (lit) {
      await press(browser, lit);
      presses += 1;
    }
    await browser.pause(gapMs);
  }
  return presses;
}
