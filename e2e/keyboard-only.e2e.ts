// A learner with no mouse: from the home page through a lesson, the games menu and a game,
// and back, with Tab, Shift+Tab, Enter and the typing keys only. Every stop of the focus
// shows a ring.
import { describe, expect, test } from 'vitest';
import { open, pageReady, screenshot, type Browser } from './harness';
import { typeText } from './keys';
import { sessionPerFile } from './session';
import { WINDOW, x11 } from './window';

let browser: Browser;
sessionPerFile((started) => (browser = started));

/** Real key presses on the window, one after another, as a keyboard gives them. */
const keys = (...names: string[]) => x11('type', WINDOW, ...names);

interface Focused {
  text: string;
  href: string | null;
  ring: boolean;
}

const focused = () =>
  browser.execute((): Focused | null => {
    const el = document.activeElement as HTMLElement | null;
    if (!el || el === document.body) return null;
    const style = getComputedStyle(el);
    const ring = (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) || style.boxShadow !== 'none';
    return {
      text: (el.getAttribute('aria-label') ?? el.textContent ?? '').trim(),
      href: el.getAttribute('href'),
      ring,
    };
  });

/** Presses Tab until the focus is on the control whose text holds `label`; every stop shows a ring. */
async function tabTo(label: string, limit = 25): Promise<void> {
  const seen: string[] = [];
  for (let i = 0; i < limit; i++) {
    await keys('Tab');
    const now = await focused();
    if (!now) continue;
    expect(now.ring, `no focus ring on "${now.text}"`).toBe(true);
    seen.push(now.text);
    if (now.text.includes(label)) return;
  }
  throw new Error(`"${label}" never reached with Tab; the focus went ${seen.join(' → ')}`);
}

async function enterTo(path: string) {
  await keys('Return');
  await browser.waitUntil(async () => (await browser.execute(() => location.pathname)) === path, {
    timeoutMsg: `Enter did not lead to ${path}`,
  });
  await pageReady(browser, path);
}

describe('keyboard alone', () => {
  test('home → a lesson typed to the end → back home → a game played → back to the games', async () => {
    await open(browser, '/');
    await tabTo('Learn Typing');
    await enterTo('/learn-typing/');
    await tabTo('Learn Typing');
    await enterTo('/learn/');
    await typeText(browser, '် ြ ိ ု ျ ူ ေ း ါ ့');
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('100%');
    // Tab is passed over by the lesson, and the way back is the first stop.
    await tabTo('Learn');
    await screenshot(browser, 'keyboard-only-back-focused.png');
    await enterTo('/learn-typing/');
    await tabTo('Home');
    await enterTo('/');

    await tabTo('Typing Game');
    await enterTo('/game/');
    await tabTo('Racing Car Typing');
    await enterTo('/game/car/');
    await tabTo('Start Race');
    await keys('Return');
    const phase = () => browser.execute(() => document.querySelector('[data-phase]')?.getAttribute('data-phase'));
    await browser.waitUntil(async () => (await phase()) === 'playing', {
      timeout: 10_000,
      timeoutMsg: 'the race never started from the keyboard',
    });
    const target = () =>
      browser.execute(() => document.querySelector('[data-testid="race-target"]')?.textContent ?? '');
    const first = await target();
    await typeText(browser, first);
    const feedback = () =>
      browser.execute(() => document.querySelector('[data-feedback]')?.getAttribute('data-feedback'));
    await browser.waitUntil(async () => (await feedback()) !== 'none', { timeoutMsg: 'the key typed nothing' });
    expect(await feedback()).toBe('correct');
    await tabTo('Games');
    await enterTo('/game/');
  });
});
