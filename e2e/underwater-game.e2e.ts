// The underwater game in the real program: start, animals swimming, real key presses advancing and
// catching them, a wrong key, Escape, the failed word-list load, a full round to its results, and
// screenshots of every screen in both themes and two sizes. The on-screen Shift of both lane games
// is checked in bird-game.e2e.ts.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, test } from 'vitest';
import {
  holdFrames,
  expectFlash,
  litKey,
  playRoundToTheEnd,
  playUntil,
  positions,
  press,
  setTheme,
  setViewport,
  waitForLeftward,
} from './keyboard-panel';
import { BUILD, open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';
import { paintedRuns, readAllMarks, readMarks } from './marks';
import { WORD_LIST_STORAGE_KEY, serialiseWordList } from '../app/core/words/wordListStore';

// A test build whose asset table lacks the word list.
const NO_WORD_LIST_BINARY = join(BUILD, 'velmora-typing-tutor-test-nowordlist');

let browser: Browser;
const program = sessionPerFile((started) => (browser = started));

const animals = () => positions(browser, '[data-creature]');
const results = () => browser.$('[data-testid="sea-results"]');
const shot = (name: string) => screenshot(browser, `underwater-${name}`);

/** Id and progress of the highlighted (leftmost) animal. */
async function target(): Promise<{ id: string; progress: number } | null> {
  return browser.execute(() => {
    const el = document.querySelector('[data-target]')?.closest<HTMLElement>('[data-id]');
    return el ? { id: el.dataset.id ?? '', progress: Number(el.dataset.progress) } : null;
  });
}

async function ids(): Promise<string[]> {
  return browser.execute(() =>
    [...document.querySelectorAll<HTMLElement>('[data-id]')].map((el) => el.dataset.id ?? ''),
  );
}

async function openMenu() {
  await open(browser, '/game/underwater/');
  const menu = browser.$('[data-testid="sea-menu"]');
  await menu.waitForExist();
  await browser.waitUntil(
    async () => (await menu.getText()).includes('Ready words:') && !(await menu.getText()).includes('Loading'),
  );
  return menu;
}

async function start(difficulty: 'Easy' | 'Hard' = 'Easy') {
  await browser.waitUntil(async () => browser.$('button=Start Sea Animal Typing').isEnabled());
  await browser.$(`button=${difficulty}`).click();
  await browser.$('button=Start Sea Animal Typing').click();
  // The first animal comes once the page has been open for the time between two animals.
  await browser.waitUntil(async () => (await animals()).length > 0, { timeout: 15_000 });
}

describe('underwater game', () => {
  test('starts with the loaded words, and the animals swim', async () => {
    const menu = await openMenu();
    expect(Number((await menu.getText()).match(/Ready words: (\d+)/)?.[1])).toBeGreaterThan(0);
    await start('Hard');
    await waitForLeftward(browser, '[data-creature]');
  });

  test('real keys advance the target and catch it; a wrong key is a mistake', async () => {
    // Held still, so that the animal waits for the keys however slowly the driver answers.
    await holdFrames(browser, true);
    try {
      const first = await target();
      expect(first).not.toBeNull();
      await press(browser, (await litKey(browser))!);
      await browser.waitUntil(async () => ((await target())?.progress ?? 0) > 0 || !(await ids()).includes(first!.id));
      await playUntil(browser, async () => !(await ids()).includes(first!.id), 30_000);
      expect(await ids()).not.toContain(first!.id);
      // Caught, not ended with the round.
      expect(await browser.$('[data-testid="sea-playing"]').isExisting()).toBe(true);
    } finally {
      await holdFrames(browser, false);
    }

    await expectFlash(browser, '`', 'missed', () => browser.keys(['`']));
  });

  // Two words of plain consonants, each its own token and its own drawn cluster: the runs of
  // each progress are known by hand.
  const RUNS: Record<string, string[]> = {
    ကခ: ['current:က rest:ခ', 'correct:က current:ခ'],
    ဂငစ: ['current:ဂ rest:ငစ', 'correct:ဂ current:င rest:စ', 'correct:ဂင current:စ'],
  };

  test('each animal’s word is coloured by its own progress, in one text node', async () => {
    const kept = serialiseWordList(Object.keys(RUNS).map((meaning) => ['', meaning, ''] as const));
    await browser.execute((key: string, text: string) => localStorage.setItem(key, text), WORD_LIST_STORAGE_KEY, kept);
    try {
      await openMenu();
      expect(await browser.$('[data-testid="ready-count"]').getText()).toBe('2');
      await start();
      // The paint is read on an animal whose bubble no other animal covers (the creature box is
      // not selectable, and the web view paints no highlight over text that cannot be selected).
      const clear = () =>
        browser.execute(() => {
          const boxes = [...document.querySelectorAll<HTMLElement>('[data-id]')].map((el) =>
            el.getBoundingClientRect(),
          );
          return [...document.querySelectorAll<HTMLElement>('[data-id]')]
            .filter((el, i) => {
              const word = el.querySelector('.sea-word')!.getBoundingClientRect();
              const inField = word.left >= 40 && word.right <= innerWidth - 40;
              return inField && boxes.every((box, j) => j === i || box.right < word.left || box.left > word.right);
            })
            .map((el) => el.dataset.id!);
        });
      await browser.waitUntil(async () => (await ids()).length >= 2 && (await clear()).length > 0, {
        timeout: 15_000,
        interval: 200,
      });
      await press(browser, (await litKey(browser))!);
      await browser.waitUntil(async () => ((await target())?.progress ?? 0) > 0);
      // Still from here on, with an animal clear of the others: the screenshot and the ranges
      // read back show the same places.
      await browser.waitUntil(
        async () => {
          await holdFrames(browser, true);
          if ((await clear()).length > 0) return true;
          await holdFrames(browser, false);
          return false;
        },
        { timeout: 15_000, interval: 200 },
      );
      const progress = new Map(
        await browser.execute(() =>
          [...document.querySelectorAll<HTMLElement>('[data-id]')].map(
            (el) => [el.dataset.id!, Number(el.dataset.progress)] as const,
          ),
        ),
      );
      const drawn = await readAllMarks(browser, '[data-id] .sea-word');
      expect(drawn.length).toBeGreaterThanOrEqual(2);
      expect([...progress.values()].some((p) => p > 0)).toBe(true);
      for (const { text, id, ...marks } of drawn) {
        expect(marks).toEqual({ runs: RUNS[text][progress.get(id!)!], oneTextNode: true, widthAsPlain: true });
      }
      const [id] = await clear();
      expect(id).toBeDefined();
      const word = `[data-id="${id}"] .sea-word`;
      expect(await paintedRuns(browser, word, 'underwater-marks')).toBe((await readMarks(browser, word)).runs);
    } finally {
      await holdFrames(browser, false);
      await browser.execute((key: string) => localStorage.removeItem(key), WORD_LIST_STORAGE_KEY);
    }
  });

  test('Escape lets the leftmost animal go', async () => {
    await openMenu();
    await start();
    await browser.waitUntil(async () => (await target()) !== null, { timeout: 5000 });
    const skipped = (await target())!.id;
    await browser.keys(['Escape']);
    await browser.waitUntil(async () => !(await ids()).includes(skipped), { timeout: 2000 });
  });

  test('a round played to the end by pressing the lit keys shows "Time Up!"', async () => {
    const text = await playRoundToTheEnd(browser, '/game/underwater/', () => start(), 'sea-results');
    expect(text).toContain('Time Up!');
    expect(text).toContain('Your underwater typing result');
    await shot('results-played');
  });

  test.each([
    [800, 600],
    [1280, 800],
  ])('screenshots at %i x %i in both themes', async (width, height) => {
    await open(browser, '/game/underwater/');
    await setViewport(browser, width, height);
    for (const theme of ['light', 'dark'] as const) {
      await openMenu();
      await setTheme(browser, theme);
      const tag = `${width}x${height}-${theme}`;
      await shot(`menu-${tag}`);
      await start('Hard');
      await browser.waitUntil(async () => (await litKey(browser)) !== null, { timeout: 5000 });
      await press(browser, (await litKey(browser))!);
      expect(await browser.$('[data-testid="status-strip"]').isDisplayed()).toBe(width >= 1280);
      await shot(`playing-${tag}`);
      // Skip the animals: each Escape costs a heart, and the round ends with "Game Over!".
      for (let i = 0; i < 8 && !(await results().isExisting()); i++) {
        await browser.waitUntil(async () => (await target()) !== null || (await results().isExisting()), {
          timeout: 5000,
        });
        const skipped = (await target())?.id;
        await browser.keys(['Escape']);
        await browser.waitUntil(async () => (await results().isExisting()) || !(await ids()).includes(skipped ?? ''), {
          timeout: 2000,
        });
      }
      expect(await results().getText()).toContain('Game Over!');
      await shot(`results-${tag}`);
    }
  });

  // Last: it replaces the session with one of the build that lacks the word list.
  test.skipIf(!existsSync(NO_WORD_LIST_BINARY))('a failed word-list load shows the error in the menu', async () => {
    await program.relaunch({ binary: NO_WORD_LIST_BINARY });
    await setViewport(browser, 800, 600);
    await open(browser, '/game/underwater/');
    const error = browser.$('[data-testid="load-error"]');
    await error.waitForExist({ timeout: 5000 });
    expect(await error.getText()).not.toBe('');
    expect(await browser.$('[data-testid="ready-count"]').getText()).toBe('0');
    expect(await browser.$('button=Start Sea Animal Typing').isEnabled()).toBe(false);
    await shot('menu-load-failed');
  });
});
