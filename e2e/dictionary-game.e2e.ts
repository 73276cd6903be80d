// The dictionary typing game in the real program, driven by real key events.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, test } from 'vitest';
import { ROOT, open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';
import { press, typeText } from './keys';
import { markRuns } from '../app/core/markRuns';
import { renderRuns } from '../app/core/testMarks';
import { paintedRuns, readMarks } from './marks';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const meanings = (JSON.parse(readFileSync(join(ROOT, 'assets', 'englishtopwo.json'), 'utf8')) as { meaning?: string }[])
  .map((r) => r.meaning ?? '')
  .filter((m) => m.trim() !== '');

async function textOf(browser: Browser, selector: string): Promise<string> {
  return browser.execute((sel) => document.querySelector(sel)?.textContent ?? '', selector);
}

async function hud(browser: Browser): Promise<Record<string, string>> {
  return browser.execute(() =>
    Object.fromEntries(
      [...document.querySelectorAll('.race-hud-stat')].map((el) => [
        el.querySelector('.race-hud-label')!.textContent,
        el.querySelector('.race-hud-value')!.textContent,
      ]),
    ),
  );
}

async function clickButton(browser: Browser, label: string) {
  await browser.execute((text) => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === text);
    (button as HTMLElement).click();
    (document.activeElement as HTMLElement | null)?.blur();
  }, label);
}

async function shootBothThemes(browser: Browser, name: string) {
  await browser.pause(600);
  await screenshot(browser, `dictionary-${name}-light`);
  await browser.execute(() => (document.querySelector('.theme-toggle') as HTMLElement).click());
  await browser.pause(200);
  await screenshot(browser, `dictionary-${name}-dark`);
  await browser.execute(() => (document.querySelector('.theme-toggle') as HTMLElement).click());
}

describe('dictionary typing game', () => {
  let startedAt = 0;
  let correctKeys = 0;
  beforeAll(() => open(browser, '/game/dictionary/'));

  test('shows the menu with the pool of each difficulty', async () => {
    await browser.waitUntil(async () => (await textOf(browser, '[data-pool]')) !== '');
    for (const [label, maxLen, description] of [
      ['Medium', 8, 'Medium words (1-8 chars), 100 seconds'],
      ['Easy', 4, 'Short words (1-4 chars), 120 seconds'],
    ] as const) {
      await clickButton(browser, label);
      expect(await textOf(browser, '[data-description]')).toBe(description);
      const size = meanings.filter((m) => m.length <= maxLen).length;
      expect(await textOf(browser, '[data-pool]')).toBe(`Word pool: ${size.toLocaleString('en')} words`);
    }
    await shootBothThemes(browser, 'menu');
    await clickButton(browser, 'Hard');
    expect(await textOf(browser, '[data-pool]')).toBe(`Word pool: ${meanings.length} words`);
  });

  test('scores words, counts wrong keys and skips with Escape', async () => {
    await clickButton(browser, 'Start Game');
    startedAt = Date.now();
    expect(await hud(browser)).toEqual({ Time: '80s', Score: '0', Words: '0', Streak: '0x' });

    await press(browser, 'Enter');
    expect(await textOf(browser, '.dict-error-msg')).toBe('Wrong key - try again');
    expect(await browser.execute(() => !!document.querySelector('.dict-game-card-wrong'))).toBe(true);
    expect((await hud(browser)).Streak).toBe('0x');

    let score = 0;
    for (let i = 0; i < 3; i++) {
      const word = await textOf(browser, '[data-word]');
      await typeText(browser, word);
      correctKeys += [...word].length;
      score += 10 + Math.min(5, word.length) + Math.min(5, Math.floor(i / 2));
      await browser.waitUntil(async () => (await hud(browser)).Words === String(i + 1));
    }
    const after = await hud(browser);
    expect([after.Score, after.Streak]).toEqual([String(score), '3x']);
    expect(await textOf(browser, '.race-streak-badge')).toBe('3x Streak!');
    await shootBothThemes(browser, 'playing');

    const skipped = await textOf(browser, '[data-word]');
    await typeText(browser, [...skipped][0]);
    // The typed letter is drawn correct as soon as the shaping lets it (လါ after လ: လ correct, ါ current).
    const marks = await readMarks(browser, '[data-target] > span');
    expect(marks).toEqual({
      text: skipped,
      id: null,
      runs: renderRuns(skipped, markRuns(skipped, [...skipped][0])),
      oneTextNode: true,
      widthAsPlain: true,
    });
    expect(marks.runs).toMatch(/current:/u);
    expect(await paintedRuns(browser, '[data-target] > span', 'dictionary-marks')).toBe(marks.runs);
    correctKeys += 1;
    await press(browser, 'Escape');
    expect(await textOf(browser, '[data-typed]')).toBe('Type the word...');
    expect(await hud(browser)).toMatchObject({ Score: String(score), Words: '3', Streak: '0x' });
  });

  test('ends after the full clock with the results', async () => {
    await browser.waitUntil(async () => (await textOf(browser, '.race-result-card h2')) === "Time's Up!", {
      timeout: 90_000,
      interval: 250,
    });
    expect(Date.now() - startedAt).toBeGreaterThanOrEqual(79_000);
    const stats = await browser.execute(() => [...document.querySelectorAll('.stat-card')].map((el) => el.textContent));
    // Every key typed one character: the correct keys against the one wrong key, not 3 words against it.
    const accuracy = Math.round((correctKeys / (correctKeys + 1)) * 100);
    expect(accuracy).toBeGreaterThan(75);
    expect(stats).toEqual([expect.stringMatching(/^Score\d+$/), 'Words3', 'Best Streak3x', `Accuracy${accuracy}%`]);
    await shootBothThemes(browser, 'results');
    await clickButton(browser, 'Settings');
    expect(await textOf(browser, '[data-description]')).toBe('All words, 80 seconds');
  }, 120_000);
});
