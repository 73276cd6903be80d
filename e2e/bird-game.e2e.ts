// The bird game in the real program: start, birds flying, real key presses, the on-screen Shift,
// a full game to its results, and screenshots of every screen in both themes and two sizes.
import { describe, expect, test } from 'vitest';
import { keyState, legend, litKey, playUntil, positions, press, setTheme, setViewport } from './keyboard-panel';
import { open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const birds = () => positions(browser, '[data-bird]');
const results = () => browser.$('[data-testid="bird-results"]');
const shot = (name: string) => screenshot(browser, `bird-${name}`);

async function start(difficulty: 'Easy' | 'Hard' = 'Easy') {
  await browser.$(`button=${difficulty}`).click();
  await browser.$('button=Start Bird Typing').click();
  await browser.waitUntil(async () => (await birds()).length > 0, { timeout: 5000 });
}

describe('bird game', () => {
  test('starts, flies birds, clears them with real keys and counts a wrong key', async () => {
    await open(browser, '/game/bird/');
    const menu = browser.$('[data-testid="bird-menu"]');
    await menu.waitForExist();
    expect(await menu.getText()).toMatch(/Ready tokens: \d+/);
    await start('Hard');

    const before = await birds();
    await browser.pause(400);
    expect((await birds())[0]).toBeLessThan(before[0]);

    const lit = await litKey(browser);
    expect(lit).not.toBeNull();
    await press(browser, lit!);
    await browser.waitUntil(async () => (await keyState(browser, lit!.key)) === 'matched', { timeout: 2000 });

    // No pool holds the backquote, so it clears nothing.
    await browser.keys(['`']);
    await browser.waitUntil(async () => (await keyState(browser, '`')) === 'missed', { timeout: 2000 });
  });

  test('the on-screen Shift toggles the legends', async () => {
    const shift = browser.$('button[data-key="Shift"]');
    expect(await legend(browser, 'q')).toBe('ဆ');
    await shift.click();
    expect(await legend(browser, 'q')).toBe('ဈ');
    expect(await legend(browser, '4')).toBe('$');
    await shift.click();
    expect(await legend(browser, 'q')).toBe('ဆ');
  });

  test('a game played to the end by pressing the lit keys shows "Time Up!"', async () => {
    await open(browser, '/game/bird/');
    await start();
    await playUntil(browser, async () => results().isExisting(), 75_000);
    const text = await results().getText();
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
      await start('Hard');
      await browser.pause(2500);
      expect(await browser.$('[data-testid="status-strip"]').isDisplayed()).toBe(width >= 1280);
      await shot(`playing-${tag}`);
      // Let the birds go: the hearts run out and the results read "Game Over!".
      await browser.waitUntil(async () => results().isExisting(), { timeout: 60_000, interval: 500 });
      expect(await results().getText()).toContain('Game Over!');
      await shot(`results-${tag}`);
    }
  });
});
