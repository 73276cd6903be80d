// The racing car game in the real program: menu, countdown, keys judged from
// real key events, and races run to the results screen.
import { describe, expect, test } from 'vitest';
import { KEY_MAP } from '../app/core/keyboard/keymap';
import { screenshot as saveArtifact, open, type Browser } from './harness';
import { sessionPerFile } from './session';

const ROUTE = '/game/car/';
let browser: Browser;
sessionPerFile((started) => (browser = started));

/** The key value that types `text`. */
function keyFor(text: string): string {
  return Object.keys(KEY_MAP).find((key) => KEY_MAP[key] === text)!;
}

async function phase(): Promise<string> {
  return browser.execute(() => document.querySelector('[data-phase]')?.getAttribute('data-phase') ?? '');
}

async function hud(label: string): Promise<string> {
  return browser.execute((wanted: string) => {
    for (const stat of document.querySelectorAll('.race-hud-stat')) {
      if (stat.querySelector('.race-hud-label')?.textContent === wanted)
        return stat.querySelector('.race-hud-value')?.textContent ?? '';
    }
    return '';
  }, label);
}

async function prompt(): Promise<{ target: string; feedback: string }> {
  return browser.execute(() => ({
    target: document.querySelector('[data-testid="race-target"]')?.textContent ?? '',
    feedback: document.querySelector('.race-prompt')?.getAttribute('data-feedback') ?? '',
  }));
}

/** How far the game overflows its area (0 when it fits the window without scrolling). */
async function overflow(): Promise<number> {
  return browser.execute(() => {
    const root = document.querySelector('[data-phase]')!;
    return Math.max(0, root.scrollHeight - root.clientHeight);
  });
}

/** Records every flash of the prompt from now on, so a short one is not missed between polls. */
async function recordFeedback() {
  await browser.execute(() => {
    const el = document.querySelector('.race-prompt')!;
    const seen: string[] = [];
    (window as unknown as { seenFeedback: string[] }).seenFeedback = seen;
    new MutationObserver(() => seen.push(el.getAttribute('data-feedback') ?? '')).observe(el, { attributes: true });
  });
}

async function seenFeedback(): Promise<string[]> {
  return browser.execute(() => (window as unknown as { seenFeedback: string[] }).seenFeedback);
}

async function click(text: string) {
  await browser.$(`button=${text}`).click();
}

const shot = (name: string) => saveArtifact(browser, name);

async function openGame(theme: 'light' | 'dark') {
  await open(browser, ROUTE);
  const dark = await browser.execute(() => document.documentElement.dataset.theme === 'dark');
  if (dark !== (theme === 'dark')) await browser.$('.theme-toggle').click();
  await browser.execute(() => document.fonts.ready.then(() => undefined));
  await browser.waitUntil(async () => (await phase()) === 'menu');
}

/** Watches the countdown until the race starts and returns the numbers shown. */
async function watchCountdown(): Promise<string[]> {
  const shown: string[] = [];
  while ((await phase()) !== 'playing') {
    const text = await browser.execute(() => document.querySelector('.race-countdown-number')?.textContent ?? '');
    if (text !== '' && shown.at(-1) !== text) shown.push(text);
  }
  return shown;
}

describe('racing car game', () => {
  test('countdown, a correct and a wrong key, and a race won by typing', async () => {
    await openGame('light');
    expect(await browser.execute(() => [window.innerWidth, window.innerHeight])).toEqual([800, 600]);
    expect(await overflow()).toBe(0);
    await shot('car-menu-light');

    await click('Start Race');
    await browser.keys(['u']); // not judged during the countdown
    expect(await watchCountdown()).toEqual(['3', '2', '1']);
    expect([await hud('Score'), await hud('Errors'), await hud('Time')]).toEqual(['0', '0', '75s']);

    await recordFeedback();
    const first = (await prompt()).target;
    await browser.keys([keyFor(first)]);
    await browser.waitUntil(async () => (await hud('Score')) === '10', { timeout: 2000 });
    expect((await prompt()).target).not.toBe(first);
    await browser.waitUntil(async () => (await prompt()).feedback === 'none', { timeout: 2000, interval: 50 });

    const { target } = await prompt();
    await browser.keys(['`']);
    await browser.waitUntil(async () => (await hud('Errors')) === '1', { timeout: 2000 });
    expect([(await prompt()).target, await hud('Streak'), await hud('Score')]).toEqual([target, '0x', '10']);
    await browser.waitUntil(async () => (await prompt()).feedback === 'none', { timeout: 2000 });
    // Each judged key flashes the prompt, and the flash clears on its own.
    expect((await seenFeedback()).filter((f, i, all) => f !== all[i - 1])).toEqual([
      'correct',
      'none',
      'wrong',
      'none',
    ]);
    expect(await overflow()).toBe(0);
    await shot('car-playing-light');

    let presses = 0;
    while ((await phase()) === 'playing') {
      await browser.keys([keyFor((await prompt()).target)]);
      presses += 1;
    }
    expect(await browser.$('.race-result-card h2').getText()).toBe('Victory!');
    expect(await browser.$('.race-result-card p').getText()).toBe('You crossed the finish line!');
    // 1 + 9 correct keys, the last nine a streak worth 108: the score over 10 would say 12.
    expect(presses).toBe(9);
    const stats = await browser.execute(() => [...document.querySelectorAll('.stat-card')].map((el) => el.textContent));
    expect(stats).toEqual(['Score118', 'Streak9x', 'Correct10', 'Errors1']);
    await browser.pause(600);
    expect(await overflow()).toBe(0);
    await shot('car-results-light');
  });

  test('left alone on Hard, the AI wins in real time', async () => {
    await openGame('dark');
    await browser.$('button*=Hard').click();
    await shot('car-menu-dark');
    await click('Start Race');
    await browser.waitUntil(async () => (await phase()) === 'playing', { timeout: 5000 });
    await browser.keys([keyFor((await prompt()).target)]);
    await browser.pause(3000);
    await shot('car-playing-dark');

    await browser.waitUntil(async () => (await phase()) === 'finished', { timeout: 40_000, interval: 250 });
    expect(await browser.$('.race-result-card h2').getText()).toBe('Defeat');
    expect(await browser.$('.race-result-card p').getText()).toBe('AI won this round!');
    await browser.pause(600);
    await shot('car-results-dark');

    await click('Change Difficulty');
    const pressed = await browser.execute(
      () => document.querySelector('.race-diff-btn[aria-pressed="true"]')?.textContent,
    );
    expect(pressed).toContain('Hard');
  }, 60_000);
});
