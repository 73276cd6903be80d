// The dictionary typing game in the real program, driven by real key events.
import { beforeAll, describe, expect, test } from 'vitest';
import { open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';
import { press, typeText } from './keys';
import { serialiseWordList, WORD_LIST_STORAGE_KEY, type KeptRecord } from '../app/core/words/wordListStore';
import { paintedRuns, readMarks } from './marks';
import { storedProgress } from './stored-progress';

let browser: Browser;
sessionPerFile((started) => (browser = started));

// A kept word list of six meanings, 2, 4, 5, 8, 9 and 27 UTF-16 units long: one on each
// side of the Easy (4) and Medium (8) limits, and a phrase longer than any built-in one.
const WORDS: readonly KeptRecord[] = [
  ['moon', 'လါ', ''],
  ['', 'နွာဲ', ''],
  ['', 'ကဝ်ဖီ', ''],
  ['radish', 'ၜးထီႋအွာ', ''],
  ['tapioca', 'ၜွယ်ကါင်း', ''],
  ['', 'လါ ၜးထီႋအွာ ကဝ်ဖီ ၜွယ်ကါင်း', ''],
];

/**
 * Makes the page's draws pick the words at `indexes` of the six, in turn: a draw of
 * (i + 0.5) / 6 picks word i of a six-word pool.
 */
async function drawInOrder(browser: Browser, indexes: readonly number[]) {
  await browser.execute(
    (values: number[]) => {
      let next = 0;
      Math.random = () => values[next++ % values.length];
    },
    indexes.map((i) => (i + 0.5) / 6),
  );
}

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
  beforeAll(async () => {
    await open(browser, '/game/dictionary/');
    await browser.execute(
      (key, text) => localStorage.setItem(key, text),
      WORD_LIST_STORAGE_KEY,
      serialiseWordList(WORDS),
    );
    await open(browser, '/game/dictionary/');
  });

  test('shows the menu with the pool of each difficulty', async () => {
    await browser.waitUntil(async () => (await textOf(browser, '[data-pool]')) !== '');
    for (const [label, description, pool] of [
      ['Medium', 'Medium words (1-8 chars), 100 seconds', 'Word pool: 4 words'],
      ['Easy', 'Short words (1-4 chars), 120 seconds', 'Word pool: 2 words'],
    ] as const) {
      await clickButton(browser, label);
      expect(await textOf(browser, '[data-description]')).toBe(description);
      expect(await textOf(browser, '[data-pool]')).toBe(pool);
    }
    await shootBothThemes(browser, 'menu');
    await clickButton(browser, 'Hard');
    expect(await textOf(browser, '[data-pool]')).toBe('Word pool: 6 words');
  });

  test('scores words, counts wrong keys and skips with Escape', async () => {
    await drawInOrder(browser, [0, 3, 1, 2]);
    await clickButton(browser, 'Start Game');
    startedAt = Date.now();
    expect(await hud(browser)).toEqual({ Time: '80s', Score: '0', Words: '0', Streak: '0x' });

    await press(browser, 'Enter');
    expect(await textOf(browser, '.dict-error-msg')).toBe('Wrong key - try again');
    expect(await browser.execute(() => !!document.querySelector('.dict-game-card-wrong'))).toBe(true);
    expect((await hud(browser)).Streak).toBe('0x');

    // 10 a word, its length up to 5, and half the streak before it: the third word gets 1.
    for (const [i, word, score] of [
      [1, 'လါ', '12'],
      [2, 'ၜးထီႋအွာ', '27'],
      [3, 'နွာဲ', '42'],
    ] as const) {
      expect(await textOf(browser, '[data-word]')).toBe(word);
      await typeText(browser, word);
      await browser.waitUntil(async () => (await hud(browser)).Words === String(i));
      expect((await hud(browser)).Score).toBe(score);
    }
    const after = await hud(browser);
    expect([after.Score, after.Streak]).toEqual(['42', '3x']);
    expect(await textOf(browser, '.race-streak-badge')).toBe('3x Streak!');
    await shootBothThemes(browser, 'playing');

    expect(await textOf(browser, '[data-word]')).toBe('ကဝ်ဖီ');
    await typeText(browser, 'က');
    // The typed letter is drawn correct as soon as the shaping lets it: ဝ် is one cluster, current.
    const marks = await readMarks(browser, '[data-target] > span');
    expect(marks).toEqual({
      text: 'ကဝ်ဖီ',
      id: null,
      runs: 'correct:က current:ဝ် rest:ဖီ',
      oneTextNode: true,
      widthAsPlain: true,
    });
    expect(await paintedRuns(browser, '[data-target] > span', 'dictionary-marks')).toBe('correct:က current:ဝ် rest:ဖီ');
    await press(browser, 'Escape');
    expect(await textOf(browser, '[data-typed]')).toBe('Type the word...');
    expect(await hud(browser)).toMatchObject({ Score: '42', Words: '3', Streak: '0x' });
  });

  test('ends after the full clock with the results', async () => {
    await browser.waitUntil(async () => (await textOf(browser, '.race-result-card h2')) === "Time's Up!", {
      timeout: 90_000,
      interval: 250,
    });
    expect(Date.now() - startedAt).toBeGreaterThanOrEqual(79_000);
    const stats = await browser.execute(() => [...document.querySelectorAll('.stat-card')].map((el) => el.textContent));
    // Every key typed one character: 2 + 8 + 4 + 1 correct keys against the one wrong key
    // (15 of 16, 94 %), not 3 words against it (75 %).
    expect(stats).toEqual(['Score42', 'Words3', 'Best Streak3x', 'Accuracy94%']);
    await shootBothThemes(browser, 'results');
    await clickButton(browser, 'Settings');
    expect(await textOf(browser, '[data-description]')).toBe('All words, 80 seconds');
    // The learner's progress keeps the accuracy the card showed.
    const { sessions } = await storedProgress(browser);
    expect(sessions.at(-1)).toMatchObject({ page: '/game/dictionary/', accuracy: 94 });
  }, 120_000);
});
