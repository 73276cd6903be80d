// Two learners share the browser edition, in Chromium and Firefox, in the site's own storage:
// each types a known lesson with real keys and My Progress shows each their own figures; a
// change of learner part-way keeps the part typed for the learner who typed it; removing a
// learner leaves the other as they were; and after the browser is started again on the same
// profile, the chooser lists the learners most recently active first and Enter goes on as the last.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'puppeteer-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  BROWSERS,
  collectErrors,
  keysDrawn,
  launchBrowser,
  openPage,
  serveEdition,
  textOf,
  type Site,
} from './harness';

const KI = '\u102D'; // D
const YA = '\u103B'; // S
// The home-row drill with four wrong presses where D is due, or where S is: 19 characters of 23 presses.
const MISSING_D = 'f j xxxxd k s l a ; g h';
const MISSING_S = 'f j d k qqqqs l a ; g h';

describe.each(BROWSERS)('learners in the browser edition in %s', (name) => {
  let site: Site;
  let profile: string;
  let browser: Browser;
  let page: Page;
  let errors: string[];

  const start = async () => {
    browser = await launchBrowser(name, { userDataDir: profile });
    page = await browser.newPage();
    errors = collectErrors(page);
  };

  beforeAll(async () => {
    [site, profile] = await Promise.all([serveEdition(), mkdtemp(join(tmpdir(), 'velmora-web-learners-'))]);
    await start();
  });
  afterAll(async () => {
    await browser?.close();
    await site?.close();
    await rm(profile, { recursive: true, force: true });
  });

  /** A page of the edition, once it knows who is practising or asks. */
  async function openRoute(route: string) {
    await openPage(page, site.url + route);
    await page.waitForSelector('html[data-learner-ready]');
  }

  async function typeKeys(keys: string) {
    for (const key of keys) await page.keyboard.press(key as Parameters<Page['keyboard']['press']>[0]);
    await keysDrawn(page);
  }

  async function lesson(keys: string) {
    await openRoute('learn/');
    await page.waitForFunction(() => document.querySelectorAll('#learn-exercise-select option').length === 33);
    await typeKeys(keys);
  }

  /** What My Progress shows that tells learners apart. */
  async function figures() {
    await openRoute('progress/');
    await page.waitForSelector('.prog-body[data-status="ready"]');
    return page.evaluate(() => {
      const chart = [...document.querySelectorAll<HTMLElement>('.prog-chart')].find(
        (c) => c.querySelector('.prog-card-title')?.textContent === 'Accuracy',
      );
      return {
        stats: [...document.querySelectorAll('.prog-stat .stat-value')].slice(1).map((v) => v.textContent),
        note: document.querySelector('.prog-stat-note')?.textContent ?? null,
        accuracy: chart?.querySelector<HTMLElement>('.prog-chart-box')?.dataset.values ?? null,
        weakest: [...document.querySelectorAll<HTMLElement>('.prog-weak-row')].map((row) => row.dataset.output),
      };
    });
  }

  const bar = () => textOf(page, '.learner-button-name');
  const tiles = () =>
    page.$$eval('.learner-chooser .learner-tile .learner-name', (names) => names.map((n) => n.textContent));
  const chooserUp = () => page.waitForSelector('.learner-chooser .learner-choice', { visible: true });

  /** Chooses `learner` on the chooser opened from the top bar, and waits for the page to start again for them. */
  async function changeTo(learner: string) {
    await page.click('.learner-button');
    await chooserUp();
    await page.evaluate((n) => {
      const tile = [...document.querySelectorAll<HTMLElement>('.learner-choice')].find((t) => t.textContent === n);
      tile?.click();
    }, learner);
    await page.waitForFunction((n) => document.querySelector('.learner-button-name')?.textContent === n, {}, learner);
    await page.waitForSelector('html[data-hydrated][data-learner-ready]');
  }

  /** Adds a learner on the open chooser, typing the name and Enter. */
  async function addLearner(learner: string) {
    await page.click('.learner-chooser-actions .button-primary');
    await page.waitForSelector('dialog[open] .learner-field-input', { visible: true });
    await page.type('dialog[open] .learner-field-input', learner);
    await page.keyboard.press('Enter');
    await page.waitForFunction(
      (n) => document.querySelector('.learner-status')?.textContent === `Added ${n}.`,
      {},
      learner,
    );
  }

  it('gives each of two learners their own figures, and a part typed before a change to its learner', async () => {
    await openRoute('');
    expect(await page.$('.learner-chooser')).toBeNull();
    await lesson(MISSING_D);
    expect(await textOf(page, '.learn-progress-badge')).toBe('100%');
    expect(await bar()).toBe('Learner 1');
    await page.click('.learner-button');
    await chooserUp();
    // The focus is on the new learner: Enter goes on as them.
    await addLearner('Naw Paw');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.learner-button-name')?.textContent === 'Naw Paw');
    await lesson(MISSING_S);
    expect(await figures()).toEqual({ stats: ['19', '1'], note: null, accuracy: '83', weakest: [YA] });
    await changeTo('Learner 1');
    expect(await figures()).toEqual({ stats: ['19', '1'], note: null, accuracy: '83', weakest: [KI] });
    // Part-way, and then another learner.
    await lesson('f x');
    expect(await textOf(page, '.learn-progress-badge')).toBe('11%');
    await changeTo('Naw Paw');
    expect(await figures()).toEqual({ stats: ['19', '1'], note: null, accuracy: '83', weakest: [YA] });
    await changeTo('Learner 1');
    const withPart = { stats: ['21', '2'], note: '1 unfinished', accuracy: '83,67', weakest: [KI] };
    expect(await figures()).toEqual(withPart);
    expect(errors.splice(0)).toEqual([]);
  });

  it('removes a learner with their progress and leaves the others as they were', async () => {
    await page.click('.learner-button');
    await chooserUp();
    await addLearner('Saw Htoo');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.learner-button-name')?.textContent === 'Saw Htoo');
    await lesson('f j');
    await figures();
    await page.click('.learner-panel-actions button:nth-child(2)');
    await page.waitForFunction(() =>
      document.querySelector('.learner-remove-question')?.textContent?.includes('1 session'),
    );
    await page.click('dialog[open] button[data-action="remove"]');
    // The run lost its learner: the page asks again.
    await chooserUp();
    expect(await tiles()).toEqual(['Learner 1', 'Naw Paw']);
    await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('.learner-choice')].find((t) => t.textContent === 'Naw Paw')?.click(),
    );
    await page.waitForFunction(() => document.querySelector('.learner-button-name')?.textContent === 'Naw Paw');
    expect(await figures()).toEqual({ stats: ['19', '1'], note: null, accuracy: '83', weakest: [YA] });
    expect(errors.splice(0)).toEqual([]);
  });

  it('after the browser starts again lists both, most recently active first, and Enter goes on as the last', async () => {
    await browser.close();
    await start();
    await openRoute('');
    await chooserUp();
    expect(await tiles()).toEqual(['Naw Paw', 'Learner 1']);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.learner-chooser') === null);
    expect(await figures()).toEqual({ stats: ['19', '1'], note: null, accuracy: '83', weakest: [YA] });
    expect(await bar()).toBe('Naw Paw');
    expect(errors.splice(0)).toEqual([]);
  });
});
