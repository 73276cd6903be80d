// The class page of the real program as a teacher uses it, over a class folder of made-up
// learners: a class of 3 with two files that are not what they say, and a class of 60; sorted
// from the keyboard, one learner opened and closed, files dropped on it, the class exported as a
// spreadsheet through the save dialog and printed on one sheet, in both themes; a learner and a
// file named with markup and a direction control shown as the text they are.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { CSV_HEADER, csvCell } from '../app/core/progress/classProgress';
import { progressFileText, PROGRESS_FILE_SUFFIX } from '../app/core/progress/progressFile';
import { learnerFile, learnerName, writeClass } from '../test/classFixture';
import { chooserDrawn } from './chooser';
import {
  animationsSettled,
  ARTIFACTS,
  currentDisplay,
  open,
  screenshot,
  waitFor,
  windowDrawn,
  type Browser,
} from './harness';
import { setTheme } from './keyboard-panel';
import { laidInOrder, madeOfText, NOTHING } from './outside-text';
import { readPng } from './png';
import { sessionPerFile } from './session';
import { WINDOW, x11 } from './window';

const room = mkdtempSync(join(tmpdir(), 'velmora-class-page-'));
const folder = join(room, 'class');
const pdf = join(room, 'class.pdf');
const NOW = Date.now();
const RLO = '\u202E';
writeClass(folder, { learners: 3, sessions: 40, now: NOW });
// A word list saved under a progress file's name, and a learner's file cut short in a copy.
writeFileSync(join(folder, `words${PROGRESS_FILE_SUFFIX}`), '[{"word":"moon","meaning":"လါ"}]');
const cut = progressFileText(learnerFile(7, { learners: 1, sessions: 5, now: NOW }));
writeFileSync(join(folder, `copied${PROGRESS_FILE_SUFFIX}`), cut.slice(0, 900));

// The teacher's computer, its settings naming the class folder.
const home = join(room, 'home');
mkdirSync(join(home, 'config', 'org.velmora.TypingTutor'), { recursive: true });
writeFileSync(join(home, 'config', 'org.velmora.TypingTutor', 'settings.ini'), `[Class]\nFolder=${folder}\n`);

let browser: Browser;
const file = sessionPerFile((started) => (browser = started), { env: { VELMORA_TEST_PRINT_PDF: pdf }, home });
afterAll(() => rmSync(room, { recursive: true, force: true }));

/** Where a text ends, as an editor counts lines and columns. */
const endOf = (text: string) => {
  const lines = text.split('\n');
  return `line ${lines.length}, column ${lines.at(-1)!.length + 1}`;
};

const body = (name: string) =>
  browser.execute((n) => document.querySelector('.class-body')?.getAttribute(n) ?? null, name);
const ready = () => browser.waitUntil(async () => (await body('data-status')) === 'ready', { timeout: 30000 });
const names = () =>
  browser.execute(() =>
    [...document.querySelectorAll('.class-table tbody tr')].map((tr) => tr.getAttribute('data-learner')),
  );
const refused = () =>
  browser.execute(() => [...document.querySelectorAll('.class-refused-list li')].map((li) => li.textContent));

async function shoot(name: string) {
  for (const theme of ['light', 'dark'] as const) {
    await setTheme(browser, theme);
    await animationsSettled(browser);
    await screenshot(browser, `${name}-${theme}`);
  }
  await setTheme(browser, 'light');
}

/**
 * Prints the page through File › Print… (Ctrl+P: the engine prints nothing a page asks for while
 * WebDriver drives it) and gives the sheet's text; keeps the sheet as a picture.
 */
async function printed(name: string) {
  rmSync(pdf, { force: true });
  await setTheme(browser, 'dark');
  // As a teacher prints: the dark theme drawn, not still fading in.
  await animationsSettled(browser);
  await x11('keys', WINDOW, 'Control_L', 'p');
  const text = await waitFor('the printed sheet', () => {
    if (!existsSync(pdf)) return undefined;
    const written = readFileSync(pdf, 'latin1');
    return written.trimEnd().endsWith('%%EOF') ? written : undefined;
  });
  const png = join(ARTIFACTS, name);
  // Every sheet, to be looked at: "-1.png" the first.
  execFileSync('pdftoppm', ['-png', '-r', '100', pdf, png]);
  await setTheme(browser, 'light');
  return { pages: text.match(/\/Type\s*\/Page\b/g)?.length ?? 0, sheet: readPng(`${png}-1.png`) };
}

describe('the class page', () => {
  it('shows a class of 3 from the class folder and lists the files it could not read, each with why', async () => {
    await open(browser, '/class/');
    await ready();
    expect(await names()).toEqual([learnerName(0), learnerName(1), learnerName(2)].sort((a, b) => a.localeCompare(b)));
    expect(await refused()).toEqual([
      `copied${PROGRESS_FILE_SUFFIX} is damaged at ${endOf(cut.slice(0, 900))}: the file ends part-way, so it was not written or copied whole.`,
      `words${PROGRESS_FILE_SUFFIX} is not a Velmora progress file.`,
    ]);
    await shoot('class-3');
  });

  it('sorts by any column from the keyboard, and opens one learner’s figures', async () => {
    const speeds = [0, 1, 2].map((i) => {
      const sessions = learnerFile(i, { learners: 3, sessions: 40, now: NOW }).sessions.filter(
        (s) => s.kind !== 'arcade' && s.activeMs > 0,
      );
      const last = sessions
        .slice(-10)
        .map((s) => s.wpm)
        .sort((a, b) => a - b);
      return { name: learnerName(i), speed: Math.round((last[4] + last[5]) / 2) };
    });
    await browser.$('th[data-column="speed"] button').click();
    const fastest = [...speeds].sort((a, b) => b.speed - a.speed || a.name.localeCompare(b.name)).map((s) => s.name);
    expect(await names()).toEqual(fastest);
    expect(await browser.$('th[data-column="speed"]').getAttribute('aria-sort')).toBe('descending');
    // Enter on the focused heading sorts the other way.
    await browser.keys([Key.Enter]);
    expect(await names()).toEqual([...fastest].reverse());
    expect(
      await browser.execute(() =>
        [...document.querySelectorAll('.class-table td:nth-child(6)')].map((c) => c.textContent),
      ),
    ).toEqual(
      [...speeds].sort((a, b) => a.speed - b.speed || b.name.localeCompare(a.name)).map((s) => String(s.speed)),
    );

    await browser.$(`button=${learnerName(0)}`).click();
    await browser.$('.class-detail').waitForExist();
    expect(await browser.execute(() => document.activeElement?.textContent)).toBe(`Figures of ${learnerName(0)}`);
    expect(await browser.execute(() => document.querySelectorAll('.prog-stat .stat-value')[2]?.textContent)).toBe('40');
    // Read only: no lesson of the learner's weak keys for whoever is in use here, no reset.
    expect(await browser.$('.prog-practise').isExisting()).toBe(false);
    expect(await browser.$('.prog-reset').isExisting()).toBe(false);
    await animationsSettled(browser);
    await screenshot(browser, 'class-learner');
    await browser.$('button=Back to the Class').click();
    await browser.$('.class-table').waitForExist();
  });

  it('offers a drill on the keys the class misses most', async () => {
    const href = await browser.$('a.class-practise').getAttribute('href');
    expect(href).toContain('/learn/?weak=');
    await browser.$('a.class-practise').click();
    await browser.waitUntil(async () => (await browser.execute(() => location.pathname)) === '/learn/');
  });

  it('exports the class as a spreadsheet in UTF-8 with a byte-order mark, Karen names and all', async () => {
    await open(browser, '/class/');
    await ready();
    const saved = join(room, 'class.csv');
    const env = { ...process.env, DISPLAY: currentDisplay() };
    await browser.$('button=Export CSV…').click();
    await chooserDrawn('Export Class Progress');
    await x11('keys', 'Export Class Progress', 'Control_L', 'a');
    await x11('text', 'Export Class Progress', saved);
    await windowDrawn('Export Class Progress', env);
    await x11('type', 'Export Class Progress', 'Return');
    const csv = await waitFor('the spreadsheet', () =>
      existsSync(saved) && readFileSync(saved).length > 100 ? readFileSync(saved) : undefined,
    );
    expect([...csv.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const lines = csv.toString('utf8').slice(1).split('\r\n');
    expect(lines[0]).toBe(CSV_HEADER.map(csvCell).join(','));
    expect(lines.slice(1, -1).map((line) => line.split(',')[0])).toEqual(await names());
    expect(lines.at(-1)).toBe('');
  });

  it('prints the class on one sheet, light while the screen is dark', async () => {
    const { pages, sheet } = await printed('class-3-print');
    expect(pages).toBe(1);
    let light = 0;
    for (let y = 0; y < sheet.height; y += 4)
      for (let x = 0; x < sheet.width; x += 4) {
        const [r, g, b] = sheet.at(x, y);
        if (0.2126 * r + 0.7152 * g + 0.0722 * b > 200) light++;
      }
    expect(light / (Math.ceil(sheet.height / 4) * Math.ceil(sheet.width / 4))).toBeGreaterThan(0.8);
    // Nothing printed in the dark theme's colours: no dark run wider than a stroke of text
    // (a key of the dark keyboard is some 25 dots wide at 100 dots an inch).
    let longest = 0;
    for (let y = 0; y < sheet.height; y++)
      for (let x = 0, run = 0; x < sheet.width; x++) {
        const [r, g, b] = sheet.at(x, y);
        run = 0.2126 * r + 0.7152 * g + 0.0722 * b < 80 ? run + 1 : 0;
        longest = Math.max(longest, run);
      }
    expect(longest).toBeLessThan(20);
  });

  it('adds files dropped on it to those of the folder', async () => {
    const dropped = progressFileText(learnerFile(20, { learners: 1, sessions: 3, now: NOW }));
    await browser.execute((text: string) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'dropped.velmora-progress.json', { type: 'application/json' }));
      transfer.items.add(new File(['not json'], 'notes.velmora-progress.json'));
      const target = document.querySelector('.class-table')!;
      target.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      target.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, dropped);
    await browser.waitUntil(async () => (await names()).length === 4);
    expect(await names()).toContain(learnerName(20));
    expect(await refused()).toContain(
      'notes.velmora-progress.json is damaged at line 1, column 1: it is not valid JSON (a name or text without double quotes around it).',
    );
  });

  it('shows a learner named with markup and a direction control, and a file named so, as the text they are', async () => {
    const name = `${RLO}<img src=x onerror=window.hostile=7>`;
    const hostile = learnerFile(30, { learners: 1, sessions: 4, now: NOW });
    writeFileSync(
      join(folder, `hostile${PROGRESS_FILE_SUFFIX}`),
      progressFileText({ ...hostile, learner: { ...hostile.learner, name } }),
    );
    const fileName = `${RLO}<img src=x onerror=window.hostile=8>${PROGRESS_FILE_SUFFIX}`;
    writeFileSync(join(folder, fileName), '{"format": "velmora-progress", "version": 7}');
    await browser.$('button=Refresh').click();
    await browser.waitUntil(async () => (await names()).includes(name));
    await ready();
    expect(
      await browser.execute(
        (n) => document.querySelector(`.class-table tr[data-learner="${CSS.escape(n)}"] .class-open`)?.textContent,
        name,
      ),
    ).toBe(name);
    const line = (await refused()).find((text) => text?.includes('hostile=8'));
    expect(line?.replace(/[\u2068\u2069]/g, '')).toBe(
      `${fileName} is of a newer format (version 7) than this program reads (version 1): update the program on this computer.`,
    );
    expect(await laidInOrder(browser, '.class-refused-list', ' is of a newer format (version 7) than this')).toBe(true);
    expect(await madeOfText(browser)).toEqual(NOTHING);
    await screenshot(browser, 'class-hostile');
    await browser.$(`button=${name}`).click();
    await browser.$('.class-detail').waitForExist();
    expect(await browser.execute(() => document.activeElement?.textContent)).toBe(`Figures of ${name}`);
    expect(await laidInOrder(browser, '.class-detail', 'Figures of')).toBe(true);
    expect(await madeOfText(browser)).toEqual(NOTHING);
    await browser.$('button=Back to the Class').click();
    await browser.$('.class-table').waitForExist();
  });

  it('shows a class of 60 and prints it on one sheet of A4 or of Letter', async () => {
    rmSync(folder, { recursive: true, force: true });
    writeClass(folder, { learners: 60, sessions: 200, now: NOW });
    await open(browser, '/class/');
    await ready();
    expect(await body('data-learners')).toBe('60');
    await shoot('class-60');
    expect((await printed('class-60-print')).pages).toBe(1);
    await file.relaunch({ home, env: { VELMORA_TEST_PRINT_PDF: pdf, VELMORA_TEST_PRINT_PAPER: 'na_letter' } });
    await open(browser, '/class/');
    await ready();
    expect((await printed('class-60-print-letter')).pages).toBe(1);
  });
});
