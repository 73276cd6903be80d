// The bird game in the real program: start, birds flying, real key presses, the on-screen Shift of
// both lane games, a full game to its results, and screenshots of every screen in both themes and
// two sizes.
import { describe, expect, test } from 'vitest';
import {
  expectFlash,
  legend,
  litKey,
  playRoundToTheEnd,
  positions,
  press,
  setTheme,
  setViewport,
  waitForLeftward,
} from './keyboard-panel';
import { open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const birds = () => positions(browser, '[data-bird]');
const results = () => browser.$('[data-testid="bird-results"]');
const shot = (name: string) => screenshot(browser, `bird-${name}`);

async function start(difficulty: 'Easy' | 'Hard' = 'Easy', count = 1) {
  await browser.$(`button=${difficulty}`).click();
  await browser.$('button=Start Bird Typing').click();
  // The first bird comes once the page has been open for the time between two birds.
  await browser.waitUntil(async () => (await birds()).length >= count, { timeout: 15_000 });
}

describe('bird game', () => {
  test('starts, flies birds, clears them with real keys and counts a wrong key', async () => {
    await open(browser, '/game/bird/');
    const menu = browser.$('[data-testid="bird-menu"]');
    await menu.waitForExist();
    expect(await menu.getText()).toMatch(/Ready tokens: \d+/);
    await start('Hard');

    await waitForLeftward(browser, '[data-bird]');

    const lit = await litKey(browser);
    expect(lit).not.toBeNull();
    await expectFlash(browser, lit!.key, 'matched', () => press(browser, lit!));

    // No pool holds the backquote, so it clears nothing.
    await expectFlash(browser, '`', 'missed', () => browser.keys(['`']));
  });

  test('a game played to the end by pressing the lit keys shows "Time Up!"', async () => {
    const text = await playRoundToTheEnd(browser, '/game/bird/', () => start(), 'bird-results');
    expect(text).toContain('Time Up!');
    expect(text).toContain('Your bird typing result');
    await shot('results-played');
  });

  test.each([
    [800, 600],
    [1280, 800],
  ])('screenshots at %i x %i in both themes', async (width, height) => {
    await open(browser, '/game/bird/');
    await setViewport(browser, width, height);
    for (const theme of ['light', 'dark'] as const) {
      await open(browser, '/game/bird/');
      await setTheme(browser, theme);
      const tag = `${width}x${height}-${theme}`;
      await shot(`menu-${tag}`);
      await start('Hard', 2);
      expect(await browser.$('[data-testid="status-strip"]').isDisplayed()).toBe(width >= 1280);
      await shot(`playing-${tag}`);
      // Let the birds go: the hearts run out and the results read "Game Over!".
      await browser.waitUntil(async () => results().isExisting(), { timeout: 60_000, interval: 500 });
      expect(await results().getText()).toContain('Game Over!');
      await shot(`results-${tag}`);
    }
  });
});

describe('the on-screen Shift of both lane games', () => {
  // Key, legend, legend with Shift latched.
  const LEGENDS = [
    ['q', 'ဆ', 'ဈ'],
    ['4', '၄', '$'],
    ['1', '၁', 'ဠ'],
  ];
  const legends = async () => Promise.all(LEGENDS.map(([key]) => legend(browser, key)));

  test.each([
    ['/game/bird/', 'Start Bird Typing'],
    ['/game/underwater/', 'Start Sea Animal Typing'],
  ])('on %s toggles the legends', async (route, startLabel) => {
    await open(browser, route);
    const startButton = browser.$(`button=${startLabel}`);
    await browser.waitUntil(async () => startButton.isEnabled());
    await startButton.click();
    const shift = browser.$('button[data-key="Shift"]');
    await shift.waitForExist();
    expect(await legends()).toEqual(LEGENDS.map(([, plain]) => plain));
    await shift.click();
    expect(await shift.getAttribute('aria-pressed')).toBe('true');
    expect(await legends()).toEqual(LEGENDS.map(([, , shifted]) => shifted));
    await shift.click();
    expect(await legends()).toEqual(LEGENDS.map(([, plain]) => plain));
  });
});
