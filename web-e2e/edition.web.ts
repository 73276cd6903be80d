// The browser edition served from a folder of a static server, in Chromium and Firefox: every
// route, a lesson and a game by real key events, the menu's import, and the keys the browser
// must leave to a learner who is typing.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'puppeteer-core';
import { join } from 'node:path';
import { ROUTES } from '../app/routes';
import { programVersion } from '../tools/version';
import {
  BROWSERS,
  openEdition,
  type EditionRun,
  ROOT,
  openPage,
  saveScreenshot,
  textOf,
  typeText,
  type Site,
} from './harness';
import { mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';

const HOME_ROW_DRILL = '် ြ ိ ု ျ ူ ေ း ါ ့';
const EXAMPLE = join(ROOT, 'examples', 'word-list.csv');
// The version as the build reads it.
const VERSION = programVersion(ROOT);
// "moon" and "shark", a sentence of a teacher's text.
const TEXT = 'လါ ယးကါဝါဲ။';

/** Records, after every page handler, whether each key press was cancelled. */
async function recordCancelled(page: Page) {
  await page.evaluate(() => {
    const seen: [string, boolean][] = [];
    (window as unknown as { cancelled: typeof seen }).cancelled = seen;
    window.addEventListener('keydown', (event) => seen.push([event.key, event.defaultPrevented]));
  });
}
const cancelled = (page: Page) =>
  page.evaluate(() => (window as unknown as { cancelled: [string, boolean][] }).cancelled);

describe.each(BROWSERS)('the browser edition in %s', (name) => {
  let run: EditionRun;
  let site: Site;
  let page: Page;
  let errors: string[];
  beforeAll(async () => ({ site, page, errors } = run = await openEdition(name)));
  afterAll(() => run?.close());

  it('renders and hydrates every route from its folder with no page error', async () => {
    for (const route of ROUTES) {
      await openPage(page, site.url + route.slice(1));
      expect([route, await page.evaluate(() => document.baseURI)]).toEqual([route, site.url]);
      expect(await page.$eval('.app-layout', (el) => el.getAttribute('data-route'))).toBe(route);
    }
    expect(errors.splice(0)).toEqual([]);
  });

  it('shows the styled not-found page at any depth, and sends a route without its slash on', async () => {
    const response = await page.goto(`${site.url}no/such/page/`, { waitUntil: 'load' });
    await page.waitForSelector('html[data-hydrated]');
    expect(response?.status()).toBe(404);
    expect(await textOf(page, '.not-found-message')).toBe('This page could not be found.');
    // Its own sheet came from the edition's folder, not from the address asked for.
    expect(await page.$eval('.not-found-page', (el) => getComputedStyle(el).display)).toBe('flex');
    await page.goto(`${site.url}game/normal`, { waitUntil: 'load' });
    await page.waitForSelector('html[data-hydrated]');
    expect(page.url()).toBe(`${site.url}game/normal/`);
    expect(errors.splice(0)).toEqual([]);
  });

  it('types a lesson with real keys and records it in My Progress', async () => {
    await openPage(page, `${site.url}learn/`);
    await page.waitForFunction(() => document.querySelectorAll('#learn-exercise-select option').length === 33);
    expect(await textOf(page, '.learn-target-text')).toBe(HOME_ROW_DRILL);
    await typeText(page, HOME_ROW_DRILL);
    expect(await textOf(page, '.learn-progress-badge')).toBe('100%');
    expect(await textOf(page, '.dict-complete-msg')).toBe('Well done! Press Enter or Esc for next exercise.');
    await openPage(page, `${site.url}progress/`);
    await page.waitForFunction(() => document.querySelector('.prog-empty') === null);
    expect(await textOf(page, '.app-content')).toContain('Learn Typing');
    expect(errors.splice(0)).toEqual([]);
  });

  it('types an adaptive practice text with real keys, and the next key comes in', async () => {
    await openPage(page, `${site.url}practice/?seed=1`);
    await page.waitForFunction(() => !!document.querySelector('.learn-target-text')?.getAttribute('aria-label'));
    expect(await textOf(page, '.practice-keys-count')).toBe('6 of 94 keys in play');
    const text = await page.$eval('.learn-target-text', (el) => el.getAttribute('aria-label') ?? '');
    await typeText(page, text);
    await page.waitForSelector('.practice-result');
    expect(await textOf(page, '[data-figure="accuracy"]')).toBe('100%');
    expect(await textOf(page, '.practice-keys-count')).toBe('7 of 94 keys in play');
    await saveScreenshot(page, `${name}-practice.png`);
    await openPage(page, `${site.url}progress/`);
    await page.waitForFunction(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready');
    expect(await textOf(page, '.prog-sessions tbody')).toContain('Adaptive Practice');
    expect(errors.splice(0)).toEqual([]);
  });

  it("keeps F5 and quick find from a round of the normal game and the race's countdown, and not from the menus", async () => {
    await openPage(page, `${site.url}game/normal/`);
    await page.click('.normal-game-action');
    await page.waitForFunction(() => document.querySelector('[data-target]')?.textContent !== '');
    const first = (await textOf(page, '[data-target]')) ?? '';
    await typeText(page, first);
    await page.waitForFunction(() => document.querySelectorAll('.normal-game-chip-value')[2]?.textContent === '1');
    await page.evaluate(() => ((window as unknown as { marker: number }).marker = 1));
    await recordCancelled(page);
    await page.keyboard.press('F5');
    await page.keyboard.press('/');
    await page.keyboard.press("'");
    expect(await cancelled(page)).toEqual([
      ['F5', true],
      ['/', true],
      ["'", true],
    ]);
    expect(await page.evaluate(() => (window as unknown as { marker?: number }).marker)).toBe(1);

    // The race's countdown is a game on screen too.
    await openPage(page, `${site.url}game/car/`);
    await page.click('.race-start-btn');
    await page.waitForSelector('.race-countdown-overlay');
    await recordCancelled(page);
    await page.keyboard.press('/');
    expect(await cancelled(page)).toEqual([['/', true]]);

    await openPage(page, site.url);
    await recordCancelled(page);
    await page.keyboard.press('/');
    await page.keyboard.press('Escape');
    expect(await cancelled(page)).toEqual([
      ['/', false],
      ['Escape', false],
    ]);
    expect(errors.splice(0)).toEqual([]);
  });

  it('imports a word list through the menu’s file input and says why a bad one is refused', async () => {
    await openPage(page, site.url);
    const dir = await mkdtemp(join(tmpdir(), 'velmora-list-'));
    const bad = join(dir, 'latin.csv');
    await writeFile(
      bad,
      'English,Karen,Category\nmoon,\u101C\u102B,Space and Universe\nstar,star,Space and Universe\n',
    );
    await page.click('.browser-menu-button');
    await page.waitForSelector('.browser-menu [role="menuitem"]');
    expect(await page.$$eval('.browser-menu [role="menuitem"]', (items) => items.map((i) => i.textContent))).toEqual(
      expect.arrayContaining(['Import Word List\u2026', 'Use Built-in Word List', 'About Velmora Typing Tutor']),
    );
    await saveScreenshot(page, `${name}-menu-light.png`);
    await page.keyboard.press('Escape');
    // The same menu in the dark theme, for a look.
    await page.click('.theme-toggle');
    await page.click('.browser-menu-button');
    await page.waitForSelector('.browser-menu [role="menuitem"]');
    await saveScreenshot(page, `${name}-menu-dark.png`);
    await page.keyboard.press('Escape');
    await page.click('.theme-toggle');
    const input = await page.$('input[data-import="word-list"]');
    await input?.uploadFile(bad);
    await page.waitForSelector('dialog[data-wordlist-dialog="problem"]');
    expect(await textOf(page, '.wordlist-dialog-title')).toBe('Word list not imported');
    expect(await textOf(page, '[data-problems]')).toContain('Row 3');
    await page.click('dialog [data-action="close"]');

    await (await page.$('input[data-import="word-list"]'))?.uploadFile(EXAMPLE);
    // The page reloads with the list in use, so the confirmation is read in one step once it is there.
    const confirmation = await page.waitForFunction(
      () => document.querySelector('dialog[data-wordlist-dialog="ok"]')?.textContent,
      { timeout: 15_000 },
    );
    expect(await confirmation.jsonValue()).toMatch(
      /Word list imported.*word-list\.csv: 8 words in 4 categories taken in/,
    );
    await saveScreenshot(page, `${name}-imported-light.png`);
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
    await saveScreenshot(page, `${name}-imported-dark.png`);
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
    // The first visit's worker is no new version to offer.
    expect(await page.$('.browser-update')).toBeNull();
    await page.click('dialog [data-action="close"]');

    // A file dropped on the window is imported the same way.
    await page.evaluate(() => {
      const dropped = new DataTransfer();
      dropped.items.add(new File(['English,Karen,Category\nstar,star,Space\n'], 'dropped.csv'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, cancelable: true }));
    });
    const refused = await page.waitForSelector('dialog[data-wordlist-dialog="problem"] .wordlist-dialog-file');
    expect(await refused?.evaluate((el) => el.textContent)).toBe('dropped.csv');
    expect(errors.splice(0)).toEqual([]);
  });

  it("imports a text for practice through the menu's file input and opens it as a lesson", async () => {
    await openPage(page, site.url);
    const dir = await mkdtemp(join(tmpdir(), 'velmora-text-'));
    const reader = join(dir, 'reader.txt');
    await writeFile(reader, `${TEXT}\r\n`);
    await (await page.$('input[data-import="text"]'))?.uploadFile(reader);
    await page.waitForFunction(
      () => document.querySelector('.wordlist-dialog-title')?.textContent === 'Text imported',
      {
        timeout: 15_000,
      },
    );
    // The page's own address: the driver's may still name the page before while the new one loads.
    expect(await page.evaluate(() => location.pathname)).toBe(new URL('learn/', site.url).pathname);
    await page.click('dialog [data-action="close"]');
    expect(await textOf(page, '.learn-target-text')).toBe(TEXT);
    expect(errors.splice(0)).toEqual([]);
  });

  it('shows About from the menu, by keys alone, with the version and the way to the notices', async () => {
    await openPage(page, site.url);
    await page.focus('.browser-menu-button');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.getAttribute('role') === 'menuitem');
    // Eight steps down from the first item, Import Word List….
    for (let i = 0; i < 8; i++) await page.keyboard.press('ArrowDown');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('About Velmora Typing Tutor');
    await page.keyboard.press('Enter');
    await page.waitForSelector('dialog[open]');
    expect(await textOf(page, 'dialog .wordlist-dialog-title')).toBe('Velmora Typing Tutor');
    expect(await textOf(page, 'dialog')).toContain(`Version ${VERSION}`);
    const notices = await page.$eval('dialog a', (a) => a.href);
    expect(notices).toBe(`${site.url}help/notices/`);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.querySelector('dialog[open]') === null);
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('browser-menu-button');
    expect(errors.splice(0)).toEqual([]);
  });
});
