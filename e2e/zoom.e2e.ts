// The View menu's zoom in the real program: the shortcuts and the wheel as a user gives
// them, the zoom kept for the next run, and a lesson typed at the largest zoom.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, test } from 'vitest';
import { open, screenshot, type Browser } from './harness';
import { setViewport } from './keyboard-panel';
import { typeText } from './keys';
import { sessionPerFile } from './session';
import { WINDOW, x11 } from './window';

let browser: Browser;
const file = sessionPerFile((started) => (browser = started), { keptHome: 'velmora-zoom-' });

const chord = (...keys: string[]) => x11('keys', WINDOW, ...keys);

/** The page's width in CSS pixels: the 800-pixel view divided by the zoom. */
const width = () => browser.execute(() => innerWidth);

async function widthBecomes(expected: number, what: string) {
  await browser.waitUntil(async () => (await width()) === expected, {
    timeoutMsg: `${what}: the page is ${await width()} px wide, not ${expected}`,
  });
}

describe('zoom', () => {
  test('Control with = and - steps the zoom, Control+0 is actual size, and the zoom outlives the run', async () => {
    await open(browser, '/learn/');
    expect(await width()).toBe(800);
    await chord('Control_L', 'equal');
    await widthBecomes(727, '110 %');
    await chord('Control_L', 'equal');
    await widthBecomes(640, '125 %');
    await chord('Control_L', 'minus');
    await widthBecomes(727, 'back to 110 %');

    await file.relaunch({ home: file.home });
    await open(browser, '/learn/');
    expect(await width()).toBe(727);
    await chord('Control_L', '0');
    await widthBecomes(800, 'actual size');
  });

  test('a settings file written over with nonsense between runs is set aside, not lost, and the zoom starts afresh', async () => {
    const settings = join(file.home!, 'config', 'org.velmora.TypingTutor', 'settings.ini');
    const nonsense = Buffer.from([0x5b, 0x56, 0x69, 0x65, 0x77, 0x0a, 0xff, 0x00, 0xfe, 0x5a, 0x6f, 0x6f, 0x6d, 0x3d]);
    await file.relaunch({ home: file.home });
    writeFileSync(settings, nonsense);
    await file.relaunch({ home: file.home });
    await open(browser, '/learn/');
    expect(await width()).toBe(800);
    await chord('Control_L', 'equal');
    await widthBecomes(727, '110 % from a fresh file');
    expect(readFileSync(`${settings}.unreadable`)).toEqual(nonsense);
    expect(readFileSync(settings, 'utf8')).toMatch(/^\[View\]\nZoom=1\.1/m);
    await chord('Control_L', '0');
    await widthBecomes(800, 'actual size');
  });

  test('Control with the wheel zooms in and out, never below 80 %', async () => {
    await x11('wheel', WINDOW, 'up');
    await widthBecomes(727, 'wheel up');
    await x11('wheel', WINDOW, 'down');
    await widthBecomes(800, 'wheel down');
    await x11('wheel', WINDOW, 'down');
    await widthBecomes(888, '90 %');
    for (let i = 0; i < 3; i++) await x11('wheel', WINDOW, 'down');
    await widthBecomes(1000, '80 %, the smallest');
    await chord('Control_L', '0');
    await widthBecomes(800, 'actual size');
  });

  test('a lesson is typed to the end at 200 %, with the keys and the target in view', async () => {
    await open(browser, '/learn/');
    for (let i = 0; i < 6; i++) await chord('Control_L', 'equal');
    await widthBecomes(400, '200 %, the largest');
    await screenshot(browser, 'zoom-200-learn-800x600.png');
    const layout = () =>
      browser.execute(() => {
        // What does not fit is scrolled to, never cut off.
        const inView = (selector: string) => {
          const element = document.querySelector(selector);
          element?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
          const box = element?.getBoundingClientRect();
          if (!box || box.width === 0) return false;
          // Edges to the pixel: the scaled keyboard's boxes end at fractions of one.
          const [left, right, top, bottom] = [box.left, box.right, box.top, box.bottom].map(Math.round);
          return left >= 0 && right <= innerWidth && top >= 0 && bottom <= innerHeight;
        };
        return {
          overflow: document.documentElement.scrollWidth > innerWidth,
          target: inView('.learn-target-text'),
          keyboard: inView('.osk-key-lit'),
        };
      });
    expect(await layout()).toEqual({ overflow: false, target: true, keyboard: true });
    await typeText(browser, '် ြ ိ ု ျ ူ ေ း ါ ့');
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('100%');
    await chord('Control_L', '0');
    await widthBecomes(800, 'actual size');
  });

  // The pages a learner spends the most time on, and the widest ones.
  const PAGES = [
    '/',
    '/learn-typing/',
    '/learn/',
    '/dictionary/learn/',
    '/practice/',
    '/progress/',
    '/game/',
    '/game/normal/',
    '/help/keyboard-chart/',
  ];

  test.each([
    ['80 %', 800, 600, ['minus', 'minus'], 1000],
    ['200 %', 800, 600, Array<string>(6).fill('equal'), 400],
    ['80 %', 1280, 800, ['minus', 'minus'], 1600],
    ['200 %', 1280, 800, Array<string>(6).fill('equal'), 640],
  ])('at %s in a %i x %i window every page keeps to its width in both themes', async (name, w, h, keys, expected) => {
    await open(browser, '/');
    await chord('Control_L', '0');
    await widthBecomes(800, 'actual size');
    await setViewport(browser, w, h);
    for (const key of keys) await chord('Control_L', key);
    await widthBecomes(expected, name);
    for (const theme of ['light', 'dark']) {
      // Stored before the pages open, so each is drawn in it from its first frame.
      await browser.execute((t) => localStorage.setItem('velmora-theme', t), theme);
      for (const page of PAGES) {
        await open(browser, page);
        // Wider than the view by a whole pixel or more; a zoomed width may round one down.
        const overflow = await browser.execute(() => Math.max(0, document.documentElement.scrollWidth - innerWidth));
        // What does not fit scrolls from the page's top: its first line is never above the view.
        const cutAtTop = await browser.execute(() =>
          [...document.querySelectorAll('.page-top-bar, .menu-page-inner > :first-child')].some(
            (e) => e.getBoundingClientRect().top < 0,
          ),
        );
        expect({ page, theme, overflow, cutAtTop }).toEqual({ page, theme, overflow: 0, cutAtTop: false });
        await screenshot(browser, `zoom-${parseInt(name)}-${theme}${page.replace(/\//g, '-')}${w}x${h}.png`);
      }
    }
    await browser.execute(() => localStorage.setItem('velmora-theme', 'light'));
    await chord('Control_L', '0');
    await widthBecomes(w, 'actual size');
    await setViewport(browser, 800, 600);
  });
});
