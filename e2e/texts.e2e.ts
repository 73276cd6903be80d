// A teacher's text in the real program: imported through File › Import Text for Practice… and
// the desktop's file chooser, cut into numbered exercises on the lesson page's My Texts level,
// typed with real keys and recorded as progress, kept across a restart and removed on request;
// refused with its problems named, put into typing order, pasted into "Your Text", and drawn
// by the normal game.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { importThroughMenu } from './chooser';
import { closeDialog as closeTheDialog, waitDialog as waitForDialog } from './dialogs';
import { open, pageReady, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';
import { setTheme } from './keyboard-panel';
import { typeText } from './keys';
import { openMyTexts, storedProgress, storedSince } from './stored-progress';
import { formatDuration } from '../app/core/progress/analysis';
import { progressPercent } from '../app/shared/practice/progress';
import { MY_TEXTS_ACTIVITY } from '../app/routes';

const CHOOSER = 'Import Text for Practice';
const importText = (path: string) => importThroughMenu(2, CHOOSER, path);

// Words of the example list, by length: 2, 7, 7, 14 and 9 characters.
const MOON = 'လါ';
const SHARK = 'ယးကါဝါဲ';
const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const WALNUT_NORMALISED = '\u101E\u1031\u101D\u1037\u103A\u101E\u1038';
const ARROW = 'ဟာလေဝ်လောဝ်ထီႋ';
const TAPIOCA = 'ၜွယ်ကါင်း';

const TITLE = `${MOON} ${SHARK}။`; // 10 characters
const FIRST = `${WALNUT} ${ARROW} ${TAPIOCA}။ ${SHARK} ${WALNUT} ${ARROW}။`; // 66
const LONG = `${Array<string>(10).fill(ARROW).join(' ')}။`; // 150
// Four paragraphs, as a word processor saves them.
const READER = [TITLE, '', FIRST, '', LONG, '', TITLE, ''].join('\r\n');
// The short title runs on into the first paragraph; the last title does not fit beside the long one.
const EXERCISES = [`${TITLE} ${FIRST}`, LONG, TITLE];

const files = mkdtempSync(join(tmpdir(), 'velmora-text-files-'));
let browser: Browser;
const file = sessionPerFile((started) => (browser = started), { keptHome: 'velmora-texts-' });
afterAll(() => {
  rmSync(files, { recursive: true, force: true });
});

const text = (selector: string) => browser.execute((q) => document.querySelector(q)?.textContent ?? null, selector);
const exerciseText = () => text('.dict-target-word');
const options = (id: string) =>
  browser.execute((q) => [...document.querySelectorAll(`#${q} option`)].map((o) => o.textContent), id);

const waitDialog = (title: string) => waitForDialog(browser, title);
const closeDialog = () => closeTheDialog(browser);

function writeFile(name: string, content: string) {
  const path = join(files, name);
  writeFileSync(path, content);
  return path;
}

describe('a teacher’s text', () => {
  it('is imported through the File menu and the chooser, and opens as numbered exercises', async () => {
    await open(browser, '/');
    await importText(writeFile('Reader 1.txt', READER));
    const summary = await waitDialog('Text imported');
    expect(summary).toContain('Reader 1 is kept in My Texts on the lesson page: 3 exercises from 4 lines.');
    await screenshot(browser, 'text-imported');
    await closeDialog();

    expect(new URL(await browser.getUrl()).pathname).toBe('/learn/');
    expect(await browser.$('#learn-level-select').getValue()).toBe('texts');
    expect(await options('learn-text-select')).toEqual(['Reader 1']);
    expect(await options('learn-exercise-select')).toEqual(['Exercise 1', 'Exercise 2', 'Exercise 3']);
    expect(await exerciseText()).toBe(EXERCISES[0]);
    for (const [index, exercise] of EXERCISES.entries()) {
      await browser.$('#learn-exercise-select').selectByIndex(index);
      expect(await exerciseText()).toBe(exercise);
    }
  });

  it('is typed to the end with real keys and recorded in My Progress', async () => {
    const before = await storedProgress(browser);
    await openMyTexts(browser);
    // The new exercise's key listeners start after the next frame.
    await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
    await typeText(browser, EXERCISES[0]);
    await browser.waitUntil(async () => (await text('.learn-progress-badge')) === '100%');
    expect(await browser.$('.dict-word-card-done').isExisting()).toBe(true);
    await screenshot(browser, 'text-exercise-done');

    const stored = storedSince(before, await storedProgress(browser));
    expect(stored.sessions).toHaveLength(1);
    expect(stored.sessions[0]).toMatchObject({ page: MY_TEXTS_ACTIVITY.page, finished: true, accuracy: 100 });
    expect(Object.values(stored.keys).reduce((sum, tally) => sum + tally.refused, 0)).toBe(0);
  });

  it('has figures of its own on My Progress that agree with what was typed, the top bar’s badge with it', async () => {
    const before = await storedProgress(browser);
    await openMyTexts(browser);
    await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
    // The title and its space, then the rest: the badge follows the text typed.
    const [exercise, part] = [EXERCISES[0], `${TITLE} `];
    await typeText(browser, part);
    const partWay = `${progressPercent(exercise, part)}%`;
    await browser.waitUntil(async () => (await text('.learn-progress-badge')) === partWay);
    await typeText(browser, exercise.slice(part.length));
    await browser.waitUntil(async () => (await text('.learn-progress-badge')) === '100%');
    // The short title as fast as the keys go: well under a second of typing.
    await browser.$('#learn-exercise-select').selectByIndex(2);
    await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
    await typeText(browser, TITLE);
    await browser.waitUntil(async () => (await text('.learn-progress-badge')) === '100%');

    const all = await storedProgress(browser);
    const [typed, quick] = storedSince(before, all).sessions;
    expect([typed, quick].map((s) => [s.page, s.chars, s.accuracy, s.finished])).toEqual([
      [MY_TEXTS_ACTIVITY.page, exercise.length, 100, true],
      [MY_TEXTS_ACTIVITY.page, TITLE.length, 100, true],
    ]);
    await browser.$('#prog-activity').selectByVisibleText('My Texts');
    const mine = all.sessions.filter((s) => s.page === MY_TEXTS_ACTIVITY.page);
    const shown = await browser.execute(() => ({
      stats: [...document.querySelectorAll('.prog-stat .stat-value')].map((v) => v.textContent),
      rows: [...document.querySelectorAll('.prog-sessions tbody tr')].map((r) =>
        [...r.querySelectorAll('td')].map((c) => c.textContent),
      ),
    }));
    expect(shown.stats).toEqual([
      formatDuration(mine.reduce((sum, s) => sum + s.activeMs, 0)),
      String(mine.reduce((sum, s) => sum + s.chars, 0)),
      String(mine.length),
    ]);
    // Newest first: the title, then the exercise, and only sessions of My Texts.
    expect(shown.rows).toEqual(
      [quick, typed, ...mine.slice(0, -2).reverse()].map((s) => [
        'My Texts',
        formatDuration(s.activeMs),
        String(s.wpm),
        '100%',
        'Finished',
      ]),
    );
    // A session of a fraction of a second shows its tenths beside its speed, never "0 s".
    expect(shown.rows[0][1]).not.toBe('0 s');
    await screenshot(browser, 'progress-my-texts');
  });

  it('is there after a restart, and is removed on request', async () => {
    await file.relaunch({ home: file.home });
    await openMyTexts(browser);
    expect(await options('learn-text-select')).toEqual(['Reader 1']);
    expect(await exerciseText()).toBe(EXERCISES[0]);

    await browser.$('button=Remove…').click();
    expect(await text('[aria-label="Remove text"]')).toContain('Remove Reader 1 and its 3 exercises?');
    await browser.$('[aria-label="Remove text"]').$('button=Remove').click();
    await browser.waitUntil(async () => browser.$('.learn-text-entry').isExisting());
    await openMyTexts(browser);
    expect(await browser.$('.learn-text-entry').isExisting()).toBe(true);
  });

  it.each([
    [
      'a character no key types is named by line and column',
      'notes.txt',
      `${MOON}\n${MOON} A`,
      'Text not imported',
      'Line 2: the line has U+0041 "A" at column 4, which no key types',
    ],
    [
      'a text in storage order is put into the typing order',
      'stored.txt',
      `${WALNUT_NORMALISED} ${MOON}။`,
      'Text imported',
      '1 line was in Unicode’s storage order and was put into the typing order the lessons teach.',
    ],
  ])('%s', async (_, name, content, title, message) => {
    await open(browser, '/learn/');
    await importText(writeFile(name, content));
    expect(await waitDialog(title)).toContain(message);
    await closeDialog();
  });

  it('works the same when pasted into "Your Text"', async () => {
    await openMyTexts(browser);
    // With texts kept, "Your Text…" opens the entry; with none, it is open already.
    const add = browser.$('button=Your Text…');
    if (await add.isExisting()) await add.click();
    await browser.$('#learn-text-name').setValue('Song');
    // Written in the field, then cut and pasted back with the editing keys.
    const body = browser.$('#learn-text-body');
    await body.setValue(`${SHARK} ${MOON}။`);
    // Enter in the field is a line break, not the lesson's next exercise.
    await browser.keys(Key.Enter);
    await browser.keys(Key.Enter);
    await body.addValue(WALNUT_NORMALISED);
    await browser.keys([Key.Ctrl, 'a']);
    await browser.keys([Key.Ctrl, 'x']);
    expect(await body.getValue()).toBe('');
    await browser.keys([Key.Ctrl, 'v']);
    expect(await body.getValue()).toBe(`${SHARK} ${MOON}။\n\n${WALNUT_NORMALISED}`);
    await screenshot(browser, 'text-pasted');
    await setTheme(browser, 'dark');
    await screenshot(browser, 'text-pasted-dark');
    await setTheme(browser, 'light');
    await browser.$('button=Add Text').click();
    await browser.waitUntil(async () => (await options('learn-text-select')).includes('Song'));
    expect(await exerciseText()).toBe(`${SHARK} ${MOON}။ ${WALNUT}`);
    await setTheme(browser, 'dark');
    await screenshot(browser, 'text-kept-dark');
    await setTheme(browser, 'light');
    await pageReady(browser);
  });

  it('gives the normal game its exercises when chosen on the idle screen', async () => {
    await open(browser, '/game/normal/');
    const source = browser.$('#normal-text-source');
    await source.waitForExist();
    await source.selectByVisibleText('Song');
    await browser.$('button*=Start Game').click();
    expect(await text('[data-target]')).toBe(`${SHARK} ${MOON}။ ${WALNUT}`);
    await typeText(browser, `${SHARK} ${MOON}။ ${WALNUT}`);
    // Completed and counted: the chips are Time, Score, Completed.
    await browser.waitUntil(async () =>
      browser.execute(() => document.querySelectorAll('.normal-game-chip-value')[2]?.textContent === '1'),
    );
  });
});
