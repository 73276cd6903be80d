// Learner progress in the real program: a lesson typed with wrong keys shows on
// the progress page (keyboard heat map, weakest keys, charts), one left part-way
// counts as an unfinished session, it all survives a restart, opens a weak-key lesson, resets, and a store that cannot be read
// gives a one-time notice and an empty page.
import { describe, expect, it } from 'vitest';
import { KEY_OF_OUTPUT } from '../app/core/keyboard/keymap';
import { KEY_MAP } from '../app/core/keyboard/keymap';
import { open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';
import { openLesson } from './stored-progress';
import { keysDrawn } from './keys';

let browser: Browser;
const file = sessionPerFile((started) => (browser = started), { keptHome: 'velmora-progress-' });

const YA = '\u103B'; // s
const KI = '\u102D'; // d

async function press(...keys: string[]) {
  for (const key of keys) await browser.keys([key]);
  await keysDrawn(browser);
}

/** Follows a link by its text, as a click, and waits for the next page. */
async function follow(selector: string, text: string) {
  const before = await browser.getUrl();
  await browser.$(`${selector}*=${text}`).click();
  await browser.waitUntil(
    async () =>
      (await browser.getUrl()) !== before && (await browser.execute(() => document.readyState)) === 'complete',
  );
}

/** The progress page once it has read the store. */
async function openProgress() {
  await open(browser, '/progress/');
  await waitReady();
}

async function waitReady() {
  await browser.waitUntil(async () =>
    browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
  );
}

const view = () =>
  browser.execute(() => ({
    empty: document.querySelector('.prog-empty-title')?.textContent ?? null,
    notice: document.querySelector('.prog-notice')?.textContent ?? null,
    tints: Object.fromEntries(
      [...document.querySelectorAll<HTMLElement>('.osk-key-tinted')].map((k) => [k.dataset.key, k.dataset.tint]),
    ) as Record<string, string | undefined>,
    weakest: [...document.querySelectorAll<HTMLElement>('.prog-weak-row')].map((r) => r.dataset.output),
    stats: [...document.querySelectorAll('.prog-stat .stat-value')].map((v) => v.textContent),
    charts: [...document.querySelectorAll<HTMLElement>('.prog-chart-box')].map((c) => ({
      points: c.dataset.points,
      canvas: c.querySelector('canvas') !== null,
    })),
  }));

const weakReasons = () =>
  browser.execute(() => [...document.querySelectorAll('.prog-weak-row .prog-weak-figure')].map((r) => r.textContent));

describe('learner progress', () => {
  it('shows "No practice yet" with a link to the lessons before anything is typed', async () => {
    await open(browser, '/learn-typing/');
    await follow('.menu-card', 'My Progress');
    await waitReady();
    expect((await view()).empty).toBe('No practice yet');
    expect(await browser.execute(() => document.querySelector('.prog-empty a')?.getAttribute('href'))).toBe('/learn/');
  });

  it('colours the keys typed wrong, lists them first and charts the session', async () => {
    await openLesson(browser);
    // The home-row drill: f j d k s l a ; g h, with four wrong presses for D and for S, so
    // that each has the five presses a key needs before its errors count.
    await press(
      'f',
      ' ',
      'j',
      ' ',
      'x',
      'x',
      'x',
      'x',
      'd',
      ' ',
      'k',
      ' ',
      'q',
      'q',
      'q',
      'q',
      's',
      ' ',
      'l',
      ' ',
      'a',
      ' ',
      ';',
      ' ',
      'g',
      ' ',
    );
    await press('h');
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('100%');
    await follow('.back-button', 'Learn Back');
    await follow('.menu-card', 'My Progress');
    await waitReady();
    const shown = await view();
    expect(shown.empty).toBeNull();
    expect([shown.tints.d, shown.tints.s, shown.tints.f, shown.tints.u]).toEqual([
      'errors-4',
      'errors-4',
      'errors-0',
      undefined,
    ]);
    // Both missed 4 of 5; equal, so by code point.
    expect(shown.weakest).toEqual([KI, YA]);
    expect(await weakReasons()).toEqual(['4 wrong of 5', '4 wrong of 5']);
    expect(shown.stats[1]).toBe('19');
    expect(shown.stats[2]).toBe('1');
    await browser.waitUntil(async () => (await view()).charts.every((c) => c.canvas));
    expect(shown.charts.map((c) => c.points)).toEqual(['1', '1']);
    const scrollTo = (top: number) => browser.execute((y) => document.querySelector('.prog-body')!.scrollTo(0, y), top);
    await screenshot(browser, 'progress-light-800x600.png');
    await scrollTo(10_000);
    await screenshot(browser, 'progress-light-charts-800x600.png');
    await browser.$('.theme-toggle').click();
    await browser.pause(400);
    await screenshot(browser, 'progress-dark-charts-800x600.png');
    await scrollTo(0);
    await screenshot(browser, 'progress-dark-800x600.png');
    await browser.$('.theme-toggle').click();
  });

  it('colours by speed on the switch', async () => {
    await browser.$('button=Speed').click();
    const tints = (await view()).tints;
    expect(Object.keys(tints).sort()).toEqual([';', 'a', 'd', 'g', 'h', 'j', 'k', 'l', 's']);
    expect(Object.values(tints).every((t) => String(t).startsWith('speed-'))).toBe(true);
  });

  it('keeps the keys of an exercise left unfinished', async () => {
    await openLesson(browser);
    // Wrong where J is due, then away before the end.
    await press('f', ' ', 'x', 'x', 'x');
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('11%');
    await follow('.back-button', 'Learn Back');
    await follow('.menu-card', 'My Progress');
    await waitReady();
    const shown = await view();
    expect(shown.tints.j).toBe('errors-4');
    // It is a session of its own, in the totals: 19 + 2 characters, two sessions.
    expect(shown.stats.slice(1)).toEqual(['21', '2']);
    expect(await browser.execute(() => document.querySelector('.prog-stat-note')?.textContent)).toBe('1 unfinished');
    expect(shown.charts.map((c) => c.points)).toEqual(['2', '2']);
  });

  it('is all still there after a restart', async () => {
    const before = await view();
    await file.relaunch({ home: file.home });
    await openProgress();
    const after = await view();
    expect({ ...after, charts: after.charts.map((c) => c.points) }).toEqual({
      ...before,
      charts: before.charts.map((c) => c.points),
    });
  });

  it('opens a lesson on the weakest keys', async () => {
    await follow('.prog-practise', 'Practise weak keys');
    await browser.waitUntil(async () =>
      browser.execute(() => (document.getElementById('learn-level-select') as HTMLSelectElement).value === 'weak'),
    );
    await browser.waitUntil(
      async () =>
        (await browser.execute(() => document.querySelectorAll('#learn-exercise-select option').length)) === 4,
    );
    // Every listed key, and only a listed key was missed, comes up in every exercise.
    const exercises: string[] = [];
    for (let i = 0; i < 4; i++) {
      await browser.$('#learn-exercise-select').selectByIndex(i);
      exercises.push(await browser.execute(() => document.querySelector('.learn-target-text')?.textContent ?? ''));
    }
    for (const exercise of exercises) expect([exercise.includes(KI), exercise.includes(YA)]).toEqual([true, true]);
    await screenshot(browser, 'progress-weak-lesson-800x600.png');
  });

  it('empties on Reset progress after a confirmation', async () => {
    await openProgress();
    await browser.$('button=Reset progress').click();
    await browser.$('button=Cancel').click();
    expect((await view()).empty).toBeNull();
    await browser.$('button=Reset progress').click();
    await browser.$('.prog-reset-confirm').click();
    await browser.waitUntil(async () => (await view()).empty === 'No practice yet');
    await openProgress();
    expect((await view()).empty).toBe('No practice yet');
  });
});

describe('a game round', () => {
  const phase = () => browser.execute(() => document.querySelector('[data-phase]')?.getAttribute('data-phase'));
  const target = () => browser.execute(() => document.querySelector('[data-testid="race-target"]')?.textContent ?? '');
  const keyFor = (text: string) => Object.keys(KEY_MAP).find((key) => KEY_MAP[key] === text)!;

  it('records a race: its key missed once, and the round as a session', async () => {
    await open(browser, '/game/car/');
    await browser.waitUntil(async () => (await phase()) === 'menu');
    await browser.$('button=Start Race').click();
    await browser.waitUntil(async () => (await phase()) === 'playing', { timeout: 6000 });
    const missed = await target();
    await browser.keys(['`']);
    while ((await phase()) === 'playing') await browser.keys([keyFor(await target())]);
    await openProgress();
    const shown = await view();
    expect(shown.stats[2]).toBe('1');
    expect(shown.tints[KEY_OF_OUTPUT.get(missed)!.key]).toBe('errors-4');
    // One miss in two presses is too few to call a key weak.
    expect(shown.weakest).toEqual([]);
  });

  it('records a bird round with mistakes only and no hit as a session', async () => {
    await openProgress();
    const sessions = Number((await view()).stats[2] ?? 0);
    await open(browser, '/game/bird/');
    await browser.$('button=Hard').click();
    await browser.$('button=Start Bird Typing').click();
    await browser.$('[data-testid="bird-playing"]').waitForExist();
    // No pool holds the backquote: three presses, three mistakes, no bird cleared.
    for (let i = 0; i < 3; i++) await browser.keys(['`']);
    // The birds fly out and the hearts run out.
    const results = browser.$('[data-testid="bird-results"]');
    await results.waitForExist({ timeout: 60_000, interval: 500 });
    const figures = await browser.$$('[data-testid="bird-results"] .stat-value').map((v) => v.getText());
    expect(figures[0]).toBe('0');
    expect(figures[3]).toBe('3');
    await openProgress();
    expect((await view()).stats[2]).toBe(String(sessions + 1));
  });
});

describe('the arcade games', () => {
  const chartValues = () =>
    browser.execute(() =>
      Object.fromEntries(
        [...document.querySelectorAll<HTMLElement>('.prog-chart')].map((c) => [
          c.querySelector('.prog-card-title')?.textContent ?? '',
          c.querySelector<HTMLElement>('.prog-chart-box')?.dataset.values,
        ]),
      ),
    );

  it('count wrong fruit presses against accuracy, and chart apart from the typing pages', async () => {
    await openProgress();
    expect(await chartValues()).toMatchObject({ 'Arcade Accuracy': '0' });
    await open(browser, '/game/fruit-ninja/');
    await browser.$('button=Start Game').click();
    const tiles = () =>
      browser.execute(() =>
        [...document.querySelectorAll<HTMLElement>('.fn-word')]
          .map((el) => ({ char: el.dataset.char ?? '', y: new DOMMatrix(getComputedStyle(el).transform).m42 }))
          .sort((a, b) => b.y - a.y)
          .map((t) => t.char),
      );
    await browser.waitUntil(async () => (await tiles()).length > 0, { timeout: 5000 });
    const [lowest] = await tiles();
    const keyFor = (text: string) => Object.keys(KEY_MAP).find((key) => KEY_MAP[key] === text)!;
    // One slice, then two presses of "`", which no tile holds.
    await browser.keys([keyFor(lowest)]);
    await browser.keys(['`']);
    await browser.keys(['`']);
    await browser.waitUntil(async () =>
      browser.execute(() => document.querySelector('[data-game-state]')?.getAttribute('data-game-state') === 'playing'),
    );
    // Left mid-round: an unfinished round of 1 hit in 3 presses, after the bird round's 0 in 3;
    // the typing charts hold the race alone.
    await openProgress();
    expect(await chartValues()).toEqual({
      'Words per Minute': expect.stringMatching(/^\d+$/) as unknown,
      Accuracy: expect.stringMatching(/^\d+$/) as unknown,
      'Arcade Hits': '0,1',
      'Arcade Accuracy': '0,33',
    });
    await screenshot(browser, 'progress-arcade-800x600.png');
    await browser.execute(() => document.querySelector('.prog-body')!.scrollTo(0, 10_000));
    await screenshot(browser, 'progress-arcade-charts-800x600.png');
  });
});

describe('a store that cannot be read', () => {
  /** Makes the program's database in a given state, as a damaged profile or a newer program would leave it. */
  const rawOpen = (version: number, store: string | null, anew = false) =>
    browser.executeAsync(
      (v: number, name: string | null, fresh: boolean, done: (r: string) => void) => {
        const make = () => {
          const request = indexedDB.open('velmora-progress', v);
          request.onupgradeneeded = () => {
            const db = request.result;
            for (const existing of [...db.objectStoreNames]) db.deleteObjectStore(existing);
            if (name) db.createObjectStore(name);
          };
          request.onsuccess = () => {
            request.result.close();
            done('ok');
          };
          request.onerror = () => done(String(request.error));
          request.onblocked = () => done('blocked');
        };
        if (!fresh) return make();
        // Deleted first: the pages before may have made the store already.
        const cleared = indexedDB.deleteDatabase('velmora-progress');
        cleared.onblocked = () => done('blocked');
        cleared.onerror = () => done(String(cleared.error));
        cleared.onsuccess = make;
      },
      version,
      store,
      anew,
    );

  it('gives the notice once and an empty page when the store has lost its tables', async () => {
    await file.relaunch({});
    // A menu, which holds the store open nowhere; the home page before it may have made it.
    await open(browser, '/game/');
    expect(await rawOpen(1, null, true)).toBe('ok');
    await openProgress();
    expect(await view()).toMatchObject({
      empty: 'No practice yet',
      notice: expect.stringContaining('could not be read') as unknown,
    });
    await openProgress();
    expect(await view()).toMatchObject({ empty: 'No practice yet', notice: null });
  });

  it('gives the notice once for a store of a newer version, and typing still works', async () => {
    await open(browser, '/');
    expect(await rawOpen(9, 'future')).toBe('ok');
    await openProgress();
    expect((await view()).notice).toContain('could not be read');
    await openLesson(browser);
    await press('f', ' ', 'j');
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('16%');
    await openProgress();
    expect(await view()).toMatchObject({ empty: 'No practice yet', notice: null });
  });
});
