// A teacher's files as the office suite keeps them, in the real program: a word list made in
// LibreOffice Calc and saved as .ods and as .xlsx, imported through File › Import Word List…
// and the desktop's file chooser and counted by dictionary practice; a text written in Writer
// and saved as .odt and as .docx, imported through File › Import Text for Practice… and typed as
// a lesson with real keys; an old .xls named for what it is.
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { READER_EXERCISE as EXERCISE } from '../test/officeFixtures';
import { importThroughMenu } from './chooser';
import { closeDialog as closeTheDialog, waitDialog as waitForDialog } from './dialogs';
import { ROOT, open, screenshot, type Browser } from './harness';
import { keysDrawn, typeText } from './keys';
import { sessionPerFile } from './session';

const FIXTURES = join(ROOT, 'test', 'office');
// Each file alone in a folder: the chooser's location field completes "words.xls" to "words.xlsx".
const folders = mkdtempSync(join(tmpdir(), 'velmora-office-'));
afterAll(() => rmSync(folders, { recursive: true, force: true }));
function alone(name: string): string {
  const path = join(mkdtempSync(join(folders, 'f-')), name);
  copyFileSync(join(FIXTURES, name), path);
  return path;
}
const importList = (name: string) => importThroughMenu(0, 'Import Word List', alone(name));
const importText = (name: string) => importThroughMenu(2, 'Import Text for Practice', alone(name));

// The list on the workbook's sheet "Words" is the example list.
const EXAMPLE = readFileSync(join(ROOT, 'examples', 'word-list.csv'), 'utf8')
  .trim()
  .split('\n')
  .slice(1);
// Its first word, "moon" (လါ), typed with V and G.
const FIRST_WORD = EXAMPLE[0].split(',')[1];

let browser: Browser;
sessionPerFile((started) => (browser = started));

const text = (selector: string) => browser.execute((q) => document.querySelector(q)?.textContent ?? null, selector);
const counter = () => text('.dict-learn-counter');
const waitDialog = (title: string) => waitForDialog(browser, title);
const closeDialog = () => closeTheDialog(browser);

describe('a teacher’s workbook', () => {
  it.each(['words.ods', 'words.xlsx'])(
    '%s is imported through the chooser from its sheet with the list, and dictionary practice counts its words',
    async (name) => {
      await open(browser, '/dictionary/learn/');
      await importList(name);
      const confirmation = await waitDialog('Word list imported');
      expect(confirmation).toContain(`${name}: 8 words in 4 categories taken in`);
      expect(confirmation).toContain('The header is row 3; the 2 rows above it were skipped.');
      expect(confirmation).toContain(
        'Read the sheet "Words", the first of 2 sheets that hold a word list; "Animals" was not read.',
      );
      await screenshot(browser, `office-${name}-imported`);
      await closeDialog();

      await browser.waitUntil(async () => (await counter()) === `1 / ${EXAMPLE.length} | Done: 0`);
      expect(await text('.dict-learn-word-pill')).toBe(FIRST_WORD);
      for (const key of ['v', 'g']) await browser.keys([key]);
      await keysDrawn(browser);
      expect(await text('.dict-input-text')).toBe(FIRST_WORD);
      expect(await counter()).toBe(`1 / ${EXAMPLE.length} | Done: 1`);
    },
  );

  it('of Excel 97-2003 is named for what it is, and the list in use stays', async () => {
    await open(browser, '/dictionary/learn/');
    await importList('words.xls');
    const refusal = await waitDialog('Word list not imported');
    expect(refusal).toContain('words.xls is an Excel 97-2003 workbook: save it as .xlsx or as CSV UTF-8');
    // The dialog is modal: the theme is set as the toggle sets it.
    const theme = (name: string) =>
      browser.execute((t) => document.documentElement.setAttribute('data-theme', t), name);
    await theme('dark');
    await screenshot(browser, 'office-xls-refused-dark');
    await theme('light');
    await closeDialog();
    expect(await counter()).toBe(`1 / ${EXAMPLE.length} | Done: 0`);
  });
});

describe('a teacher’s document', () => {
  it.each(['reader.odt', 'reader.docx'])(
    '%s is imported through the chooser paragraph by paragraph and typed as a lesson',
    async (name) => {
      await open(browser, '/');
      await importText(name);
      const summary = await waitDialog('Text imported');
      expect(summary).toMatch(/is kept in My Texts on the lesson page: 1 exercise from 6 paragraphs\./);
      await screenshot(browser, `office-${name}-imported`);
      await closeDialog();

      expect(new URL(await browser.getUrl()).pathname).toBe('/learn/');
      expect(await text('.dict-target-word')).toBe(EXERCISE);
      // The new exercise's key listeners start after the next frame.
      await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
      await typeText(browser, EXERCISE);
      await browser.waitUntil(async () => (await text('.learn-progress-badge')) === '100%');
      expect(await browser.$('.dict-word-card-done').isExisting()).toBe(true);
    },
  );
});
