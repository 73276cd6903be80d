// A teacher's files as the office suite keeps them, in the browser edition in Chromium and
// Firefox: the list of an .ods and an .xlsx through the menu's file input, counted by dictionary
// practice; the text of an .odt through the input and of a .docx dropped on the window, typed as
// a lesson; an old .xls named for what it is.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { Page } from 'puppeteer-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { READER_EXERCISE as EXERCISE, WORKBOOK_FIRST_WORD, WORKBOOK_WORDS } from '../test/officeFixtures';
import { BROWSERS, ROOT, openEdition, openPage, saveScreenshot, textOf, typeText, type EditionRun } from './harness';

const FIXTURES = join(ROOT, 'test', 'office');
/** The dialog's text once one with `title` is open (the page may reload on the way). */
async function dialogWith(page: Page, title: string): Promise<string> {
  const found = await page.waitForFunction(
    (t) => {
      const text = document.querySelector('dialog[data-wordlist-dialog]')?.textContent ?? '';
      return text.includes(t) ? text : false;
    },
    { timeout: 15_000 },
    title,
  );
  return (await found.jsonValue()) as string;
}

async function upload(page: Page, kind: 'word-list' | 'text', name: string) {
  await (await page.$(`input[data-import="${kind}"]`))?.uploadFile(join(FIXTURES, name));
}

describe.each(BROWSERS)('a teacher’s office files in the browser edition in %s', (browser) => {
  let run: EditionRun;
  beforeAll(async () => {
    run = await openEdition(browser);
  });
  afterAll(() => run?.close());

  it.each(['words.ods', 'words.xlsx'])('takes the list of %s, which dictionary practice counts', async (name) => {
    const { page, site, errors } = run;
    await openPage(page, `${site.url}dictionary/learn/`);
    await upload(page, 'word-list', name);
    expect(await dialogWith(page, 'Word list imported')).toContain(
      `${name}: ${WORKBOOK_WORDS} words in 4 categories taken in`,
    );
    await saveScreenshot(page, `${browser}-${name}-imported.png`);
    await page.click('dialog [data-action="close"]');
    await page.waitForFunction(
      (words) => document.querySelector('.dict-learn-counter')?.textContent === `1 / ${words} | Done: 0`,
      {},
      WORKBOOK_WORDS,
    );
    await typeText(page, WORKBOOK_FIRST_WORD);
    expect(await textOf(page, '.dict-learn-counter')).toBe(`1 / ${WORKBOOK_WORDS} | Done: 1`);
    expect(errors.splice(0)).toEqual([]);
  });

  it('names an .xls for what it is', async () => {
    const { page, site, errors } = run;
    await openPage(page, site.url);
    await upload(page, 'word-list', 'words.xls');
    expect(await dialogWith(page, 'Word list not imported')).toContain(
      'words.xls is an Excel 97-2003 workbook: save it as .xlsx or as CSV UTF-8',
    );
    await page.click('dialog [data-action="close"]');
    expect(errors.splice(0)).toEqual([]);
  });

  it.each([
    ['reader.odt', 'chosen'],
    ['reader.docx', 'dropped on the window'],
  ])('takes the text of %s, %s, and types it as a lesson', async (name, how) => {
    const { page, site, errors } = run;
    await openPage(page, site.url);
    if (how === 'chosen') {
      await upload(page, 'text', name);
    } else {
      const bytes = [...(await readFile(join(FIXTURES, name)))];
      await page.evaluate(
        (file, data) => {
          const dropped = new DataTransfer();
          dropped.items.add(new File([new Uint8Array(data)], file));
          window.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, cancelable: true }));
        },
        name,
        bytes,
      );
    }
    expect(await dialogWith(page, 'Text imported')).toMatch(/1 exercise from 6 paragraphs/);
    expect(new URL(page.url()).pathname).toBe(new URL('learn/', site.url).pathname);
    await page.click('dialog [data-action="close"]');
    expect(await textOf(page, '.learn-target-text')).toBe(EXERCISE);
    await typeText(page, EXERCISE);
    await page.waitForFunction(() => document.querySelector('.learn-progress-badge')?.textContent === '100%');
    expect(errors.splice(0)).toEqual([]);
  });
});
