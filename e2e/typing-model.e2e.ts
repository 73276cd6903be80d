// One typing model in the real program: which presses a lesson judges and
// charges, what a focused control keeps, signs no key types, the normal game's
// field, and what the learner's progress records of each.
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { serialiseWordList, WORD_LIST_STORAGE_KEY } from '../app/core/words/wordListStore';
import { BUILD, currentDisplay, open, type Browser } from './harness';
import { keysDrawn, typeText } from './keys';
import { sessionPerFile } from './session';
import { storedProgress, storedSince, type StoredProgress } from './stored-progress';

let browser: Browser;
sessionPerFile((started) => (browser = started), { keptHome: 'velmora-typing-' });

const run = promisify(execFile);
/** Real X key presses, one after another, for keys WebDriver cannot send (Caps Lock, Home, F5). */
const xkeys = (...keysyms: string[]) =>
  run(join(BUILD, 'x11-window'), ['type', 'Velmora Typing Tutor', ...keysyms], {
    env: { ...process.env, DISPLAY: currentDisplay() },
  });

const text = (selector: string) => browser.execute((s) => document.querySelector(s)?.textContent ?? null, selector);
const progress = () => text('.learn-progress-badge');
const mark = () => text('.dict-error-msg');

async function press(...keys: string[]) {
  for (const key of keys) await browser.keys([key]);
  await keysDrawn(browser);
}

/** The lesson page with the word list's exercises in place and its keys listened to. */
async function openLesson() {
  await open(browser, '/learn/');
  await browser.waitUntil(
    async () => (await browser.execute(() => document.querySelectorAll('#learn-exercise-select option').length)) === 33,
  );
  await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
}

async function choose(level: string, exercise: string) {
  await browser.$('#learn-level-select').selectByVisibleText(level);
  await browser.$('#learn-exercise-select').selectByVisibleText(exercise);
}

// The home-row drill, 19 characters: ် ြ ိ ု ျ ူ ေ း ါ ့ with spaces between.
const DRILL_KEYS = ['f', ' ', 'j', ' ', 'd', ' ', 'k', ' ', 's', ' ', 'l', ' ', 'a', ' ', ';', ' ', 'g', ' ', 'h'];

let before: StoredProgress;

describe('a lesson judges character keys only', () => {
  it('marks the card for Enter, Escape, arrows and Home, passes Caps Lock and F5, and charges none of them', async () => {
    before = await storedProgress(browser);
    await openLesson();
    await press('f', Key.Enter);
    expect(await mark()).toBe('Wrong key - try again');
    await press(' ', Key.Escape);
    expect(await mark()).toBe('Wrong key - try again');
    await press('j', Key.ArrowLeft);
    expect(await mark()).toBe('Wrong key - try again');
    await press(' ');
    expect(await mark()).toBeNull();
    // Caps Lock on and off and F5 leave no mark; Home, pressed after them, does.
    await xkeys('Caps_Lock', 'Caps_Lock', 'F5', 'Home');
    await browser.waitUntil(async () => (await mark()) !== null);
    await press(...DRILL_KEYS.slice(4));
    expect(await progress()).toBe('100%');

    const stored = storedSince(before, await storedProgress(browser));
    expect(stored.sessions).toMatchObject([{ page: '/learn/', chars: 19, accuracy: 100 }]);
    expect(Object.values(stored.keys).map((tally) => tally.refused)).toEqual(Array(10).fill(0));
  });

  it('counts characters taken back with Backspace and typed again once', async () => {
    before = await storedProgress(browser);
    await openLesson();
    await choose('Beginner', 'Exercise 2');
    expect(await text('.learn-target-text')).toBe('မ က န င တ သ ဆ စ အ ပ');
    await press('r', ' ', 'u', Key.Backspace, 'u');
    await typeText(browser, ' န င တ သ ဆ စ အ ပ');
    expect(await progress()).toBe('100%');
    const stored = storedSince(before, await storedProgress(browser));
    expect(stored.sessions).toMatchObject([{ page: '/learn/', chars: 19, accuracy: 100 }]);
  });
});

describe('a focused control keeps Enter', () => {
  it('leaves the lesson from Back reached with Tab', async () => {
    await openLesson();
    for (let i = 0; i < 10; i++) {
      if (await browser.execute(() => document.activeElement?.classList.contains('back-button') ?? false)) break;
      await press(Key.Tab);
    }
    expect(await browser.execute(() => document.activeElement?.textContent?.trim())).toBe('Learn Back');
    await press(Key.Enter);
    await browser.waitUntil(async () => (await browser.getUrl()).endsWith('/learn-typing/'));
  });
});

describe('a sign no key types is given', () => {
  // A list with no long words, so the advanced and expert levels keep their built-in exercises.
  beforeAll(async () => {
    await open(browser, '/learn/');
    const list = serialiseWordList([['moon', 'လါ', '']]);
    await browser.execute((key, value) => localStorage.setItem(key, value), WORD_LIST_STORAGE_KEY, list);
  });
  afterAll(async () => {
    await browser.execute((key) => localStorage.removeItem(key), WORD_LIST_STORAGE_KEY);
  });

  it.each([
    ['Advanced', 'Exercise 4'],
    ['Expert', 'Exercise 1'],
  ])('%s %s can be typed to the end on the keyboard', async (level, exercise) => {
    await open(browser, '/learn/');
    // The list is in place once the beginner level has its two word exercises added to the four drills.
    await browser.waitUntil(
      async () =>
        (await browser.execute(() => document.querySelectorAll('#learn-exercise-select option').length)) === 6,
    );
    await choose(level, exercise);
    const target = (await text('.learn-target-text'))!;
    expect(target).toContain('\u104F');
    await typeText(browser, target.replaceAll('\u104F', ''));
    expect(await progress()).toBe('100%');
    expect(await text('.dict-complete-msg')).toBe('Well done! Press Enter or Esc for next exercise.');
  });
});

describe("the normal game's text field is judged", () => {
  it('counts Shift+Y typed in the field where another character is due as two errors, not as typing', async () => {
    before = await storedProgress(browser);
    await open(browser, '/game/normal/');
    await browser.$('button*=Start Game').click();
    const target = (await text('[data-target]'))!;
    expect(target.startsWith('\u102B')).toBe(false);
    await browser.$('#input-box').click();
    await browser.action('key').down(Key.Shift).down('Y').up('Y').down('Y').up('Y').up(Key.Shift).perform();
    expect(await text('[data-figure="errors"]')).toBe('2 errors');
    expect(await text('[data-figure="accuracy"]')).toBe('0%');
    expect(await browser.$('#input-box').getValue()).toBe('');

    const stored = storedSince(before, await storedProgress(browser));
    expect(stored.keys['\u102B\u1032']).toBeUndefined();
    expect(Object.values(stored.keys).map(({ accepted, refused }) => [accepted, refused])).toEqual([[0, 2]]);
  });
});
