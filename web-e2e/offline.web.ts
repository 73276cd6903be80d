// The browser edition after one visit: every route, typing and a game with the server stopped, a
// new version offered where no round is under way and taken, and persistent storage asked for.
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import type { Page } from 'puppeteer-core';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { ROUTES } from '../app/routes';
import {
  BROWSERS,
  openEdition,
  type EditionRun,
  openPage,
  textOf,
  typeText,
  workerControls,
  type Site,
} from './harness';

/** Publishes a new version: the home page changed, and the worker with its new revision. */
async function publishNewVersion(site: Site) {
  const home = join(site.dir, 'index.html');
  await writeFile(
    home,
    (await readFile(home, 'utf8')).replace('</head>', '<meta name="velmora-test" content="2" /></head>'),
  );
  const worker = join(site.dir, 'sw.js');
  const text = await readFile(worker, 'utf8');
  const changed = text.replace(/"revision":"([^"]+)","url":"index\.html"/, '"revision":"$1-2","url":"index.html"');
  if (changed === text) throw new Error('the worker names no revision of index.html');
  await writeFile(worker, changed);
}

const testVersion = (page: Page) =>
  page.evaluate(() => document.querySelector('meta[name="velmora-test"]')?.getAttribute('content') ?? '1');

describe.each(BROWSERS)('the browser edition offline in %s', (name) => {
  let run: EditionRun;
  let site: Site;
  let page: Page;
  let errors: string[];
  // Both browsers grant a request to keep the storage, so it is kept only if the page asked.
  beforeAll(async () => ({ site, page, errors } = run = await openEdition(name, { grantStorage: true })));
  afterAll(() => run?.close());

  it('asks the browser to keep its storage', async () => {
    await openPage(page, site.url);
    await workerControls(page);
    await vi.waitUntil(() => page.evaluate(() => navigator.storage.persisted()), { timeout: 15_000, interval: 200 });
  });

  it('works with the server stopped after one visit: every route, a lesson, a game', async () => {
    await site.stop();
    for (const route of ROUTES) {
      await openPage(page, site.url + route.slice(1));
      expect(await page.$eval('.app-layout', (el) => el.getAttribute('data-route'))).toBe(route);
    }
    const notFound = await page.goto(`${site.url}no/such/page/`, { waitUntil: 'load' });
    await page.waitForSelector('html[data-hydrated]');
    expect([notFound?.status(), await textOf(page, '.not-found-message')]).toEqual([
      404,
      'This page could not be found.',
    ]);
    // A weak-key lesson's address carries its choice; the worker answers with the lesson page.
    await openPage(page, `${site.url}learn/?weak=%E1%80%AB&w=1000&seed=7`);
    await page.goto(`${site.url}learn`, { waitUntil: 'load' });
    await page.waitForSelector('html[data-hydrated]');
    expect(page.url()).toBe(`${site.url}learn/`);
    await page.waitForFunction(() => document.querySelectorAll('#learn-exercise-select option').length === 33);
    await typeText(page, '် ြ');
    expect(await textOf(page, '.learn-progress-badge')).toBe('16%');

    await openPage(page, `${site.url}game/normal/`);
    await page.click('.normal-game-action');
    await page.waitForFunction(() => document.querySelector('[data-target]')?.textContent !== '');
    await typeText(page, (await textOf(page, '[data-target]')) ?? '');
    await page.waitForFunction(() => document.querySelectorAll('.normal-game-chip-value')[2]?.textContent === '1');
    expect(errors.splice(0)).toEqual([]);
  });

  it('offers a new version only where no round is under way, and takes it on Reload', async () => {
    await publishNewVersion(site);
    await site.start();
    // The browser looks for a new worker on each visit; on the lesson page it waits unoffered.
    await openPage(page, `${site.url}learn/`);
    await page.waitForSelector('.browser-menu-button[data-update]', { timeout: 30_000 });
    expect(await page.$('.browser-update')).toBeNull();
    expect(await testVersion(page)).toBe('1');

    await openPage(page, site.url);
    await page.waitForSelector('.browser-update', { timeout: 30_000 });
    expect(await textOf(page, '.browser-update span')).toBe('A new version of Velmora Typing Tutor is ready.');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('.browser-update .button-primary')]);
    await page.waitForSelector('html[data-hydrated]');
    expect(await testVersion(page)).toBe('2');
    // Offered once: after the reload the new version is the one in use.
    expect(await page.$('.browser-update')).toBeNull();
    expect(errors.splice(0)).toEqual([]);
  });
});
