// The progress file and the class page in the browser edition, in Chromium and Firefox: a
// learner types a known drill, and the menu's Export Progress… downloads their file (Chromium
// saves it into a folder, as a learner's browser does); the class page reads it with another
// learner's file and a damaged one, opened through its file input, then a file dropped on it,
// and exports the class as a spreadsheet.
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'puppeteer-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { CSV_HEADER, csvCell } from '../app/core/progress/classProgress';
import { progressFileText, readProgressFile, PROGRESS_FILE_SUFFIX } from '../app/core/progress/progressFile';
import { learnerFile, learnerName } from '../test/classFixture';
import { BROWSERS, openEdition, openPage, saveScreenshot, textOf, type EditionRun } from './harness';

// The home-row drill with four wrong presses where D is due: 19 characters of 23 presses.
const MISSING_D = 'f j xxxxd k s l a ; g h';
const NOW = Date.now();

interface Download {
  readonly name: string;
  readonly text: string;
}

/** Keeps what the page downloads from now on, as the page hands it to the browser: its name and bytes as text. */
async function catchDownloads(page: Page) {
  await page.evaluate(() => {
    const caught: Promise<{ name: string; text: string }>[] = [];
    (window as unknown as { caught: typeof caught }).caught = caught;
    const click = Reflect.get<HTMLAnchorElement, 'click'>(HTMLAnchorElement.prototype, 'click');
    HTMLAnchorElement.prototype.click = function (this: HTMLAnchorElement) {
      if (this.download)
        caught.push(
          fetch(this.href).then(async (r) => ({
            name: this.download,
            // As the bytes are: a byte-order mark kept.
            text: new TextDecoder('utf-8', { ignoreBOM: true }).decode(await r.arrayBuffer()),
          })),
        );
      click.call(this);
    };
  });
}

async function downloaded(page: Page): Promise<Download> {
  await page.waitForFunction(() => (window as unknown as { caught: unknown[] }).caught.length > 0);
  return page.evaluate(() => (window as unknown as { caught: Promise<Download>[] }).caught.shift()!);
}

describe.each(BROWSERS)('progress files in the browser edition in %s', (name) => {
  let run: EditionRun;
  let files: string;
  let exported: Download;
  beforeAll(async () => {
    [run, files] = await Promise.all([openEdition(name), mkdtemp(join(tmpdir(), 'velmora-web-class-'))]);
  });
  afterAll(async () => {
    await run?.close();
    await rm(files, { recursive: true, force: true });
  });

  it('downloads the learner’s progress from the menu’s Export Progress…', async () => {
    const { page, site, errors } = run;
    if (name === 'chromium') {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: files });
    }
    await openPage(page, `${site.url}learn/`);
    await page.waitForSelector('html[data-learner-ready]');
    await page.waitForFunction(() => document.querySelectorAll('#learn-exercise-select option').length === 33);
    for (const key of MISSING_D) await page.keyboard.press(key as Parameters<Page['keyboard']['press']>[0]);
    await page.waitForFunction(() => document.querySelector('.learn-progress-badge')?.textContent === '100%');
    await openPage(page, `${site.url}progress/`);
    await page.waitForSelector('.prog-body[data-status="ready"]');
    await catchDownloads(page);
    await page.click('.browser-menu-button');
    await page.waitForSelector('.browser-menu [role="menuitem"]');
    await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('.browser-menu [role="menuitem"]')]
        .find((item) => item.textContent === 'Export Progress\u2026')
        ?.click(),
    );
    exported = await downloaded(page);
    const two = (n: number) => String(n).padStart(2, '0');
    const day = new Date();
    expect(exported.name).toBe(
      `Learner 1 ${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}${PROGRESS_FILE_SUFFIX}`,
    );
    const read = readProgressFile(exported.text);
    expect(read.ok && [read.content.learner.name, read.content.sessions.map((s) => [s.chars, s.accuracy])]).toEqual([
      'Learner 1',
      [[19, 83]],
    ]);
    if (name === 'chromium') {
      const saved = async () => (await readdir(files)).filter((f) => f.endsWith(PROGRESS_FILE_SUFFIX));
      await expect.poll(saved, { timeout: 15_000 }).toEqual([exported.name]);
      expect(await readFile(join(files, exported.name), 'utf8')).toBe(exported.text);
    }
    expect(errors.splice(0)).toEqual([]);
  });

  it('reads opened and dropped files on the class page, refusing a damaged one, and exports the class', async () => {
    const { page, site, errors } = run;
    const mine = join(files, `mine${PROGRESS_FILE_SUFFIX}`);
    const other = join(files, `other${PROGRESS_FILE_SUFFIX}`);
    const damaged = join(files, `damaged${PROGRESS_FILE_SUFFIX}`);
    await writeFile(mine, exported.text);
    await writeFile(other, progressFileText(learnerFile(0, { learners: 1, sessions: 12, now: NOW })));
    await writeFile(damaged, exported.text.replace('"sessions": [', '"sessions": {'));
    await openPage(page, `${site.url}class/`);
    await page.waitForSelector('.class-body[data-status="ready"]');
    expect(await textOf(page, '.class-source')).toContain('Open the progress files the learners exported');
    await (await page.$('input.class-file-input'))?.uploadFile(mine, other, damaged);
    await page.waitForFunction(() => document.querySelector('.class-body')?.getAttribute('data-learners') === '2');
    const rows = () =>
      page.$$eval('.class-table tbody tr', (trs) =>
        trs.map((tr) => [tr.getAttribute('data-learner'), tr.children[4].textContent]),
      );
    expect(await rows()).toEqual([
      ['Learner 1', '1'],
      [learnerName(0), '12'],
    ]);
    expect(await page.$$eval('.class-refused-list li', (lis) => lis.map((li) => li.textContent))).toEqual([
      expect.stringMatching(
        /^damaged\.velmora-progress\.json is damaged at line \d+, column \d+: it is not valid JSON/,
      ),
    ]);
    await saveScreenshot(page, `${name}-class.png`);

    // Dropped on the page: read as progress, not taken for a word list. The file's reads while
    // the drop is handled are counted: a word list's import starts reading it there and then,
    // the class page once the reads before it are done.
    const dropped = progressFileText(learnerFile(1, { learners: 1, sessions: 3, now: NOW }));
    const readsDuringDrop = await page.evaluate((text) => {
      let reads = 0;
      const read = Reflect.get<Blob, 'arrayBuffer'>(Blob.prototype, 'arrayBuffer');
      Blob.prototype.arrayBuffer = function (this: Blob) {
        if (this instanceof File && this.name === 'dropped.json') reads++;
        return read.call(this);
      };
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'dropped.json', { type: 'application/json' }));
      // Where a drop lands: on what is under the pointer, from which it bubbles up to the window.
      document
        .querySelector('.class-table')!
        .dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      return reads;
    }, dropped);
    expect(readsDuringDrop).toBe(0);
    await page.waitForFunction(() => document.querySelector('.class-body')?.getAttribute('data-learners') === '3');
    expect(await page.evaluate(() => document.querySelector('dialog[data-wordlist-dialog]') === null)).toBe(true);

    await catchDownloads(page);
    await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('.class-tools button')]
        .find((b) => b.textContent === 'Export CSV\u2026')
        ?.click(),
    );
    const csv = await downloaded(page);
    expect(csv.name).toMatch(/^Class Progress \d{4}-\d\d-\d\d\.csv$/);
    const lines = csv.text.split('\r\n');
    expect(lines[0]).toBe(`\uFEFF${CSV_HEADER.map(csvCell).join(',')}`);
    expect(lines.slice(1, -1).map((line) => line.split(',')[0])).toEqual(['Learner 1', learnerName(0), learnerName(1)]);
    expect(errors.splice(0)).toEqual([]);
  });
});
