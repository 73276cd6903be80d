// The Help menu's pages in the real program, and the keyboard chart: every key with both of its outputs, the drawn
// keyboard, the page in both themes, and the light theme it gives way to while printing.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, test } from 'vitest';
import { ARTIFACTS, open, pageReady, screenshot, waitFor, type Browser } from './harness';
import { karenFontLoaded } from './fonts';
import { setTheme } from './keyboard-panel';
import { readPng } from './png';
import { sessionPerFile } from './session';
import { helpMenu, WINDOW, x11 } from './window';

let browser: Browser;
const file = sessionPerFile((started) => (browser = started));
const papers = mkdtempSync(join(tmpdir(), 'velmora-print-'));
afterAll(() => rmSync(papers, { recursive: true, force: true }));

const rows = () =>
  browser.execute(() =>
    [...document.querySelectorAll('.chart-table tbody tr')].map((tr) =>
      [...tr.children].map((cell) => cell.textContent ?? ''),
    ),
  );

describe('Help menu', () => {
  // Help's items in order, each opening its page from wherever the learner is.
  test.each([
    [0, '/help/keyboard-chart/', 'Velmora Keyboard Chart'],
    [1, '/help/word-list/', 'Word List Format'],
    [2, '/class/', 'Class Progress'],
    [3, '/help/progress-file/', 'Progress File Format'],
    [4, '/help/notices/', 'Licences and Notices'],
  ])('item %i opens %s, titled "%s"', async (index, path, title) => {
    await open(browser, '/game/');
    await helpMenu(index);
    await browser.waitUntil(async () => (await browser.execute(() => location.pathname)) === path, {
      timeoutMsg: `Help item ${index} did not open ${path}`,
    });
    await pageReady(browser, path);
    expect(await browser.execute(() => document.querySelector('h1')?.textContent)).toBe(title);
  });
});

describe('keyboard chart', () => {
  test('lists all 47 keys with what each types alone and with Shift, Shift+Y giving two signs', async () => {
    await open(browser, '/help/keyboard-chart/');
    const table = await rows();
    expect(table).toHaveLength(47);
    // Written out from the mapping the lessons teach, one key of each row and the odd ones.
    const byKey = new Map(table.map(([key, ...outputs]) => [key, outputs]));
    expect(Object.fromEntries(['1', 'Y', 'F', 'A', ';', ',', '.', ']'].map((k) => [k, byKey.get(k)]))).toEqual({
      '1': ['၁', 'ဠ'],
      Y: ['ပ', '\u102B\u1032'],
      F: ['\u103A', '\u1039'],
      A: ['\u1031', 'ဗ'],
      ';': ['\u1038', 'ဂ'],
      ',': [',', '၊'],
      '.': ['\u108B', '။'],
      ']': ['☆', 'ၰ'],
    });
    expect(await browser.execute(() => document.querySelectorAll('.chart-keyboard .osk-key').length)).toBeGreaterThan(
      47,
    );
    expect(await karenFontLoaded(browser)).toBe(true);
  });

  test('shows in both themes and prints light', async () => {
    await open(browser, '/help/keyboard-chart/');
    for (const theme of ['light', 'dark'] as const) {
      await setTheme(browser, theme);
      await screenshot(browser, `keyboard-chart-${theme}.png`);
    }
    const themes = await browser.execute(() => {
      const root = document.documentElement;
      const seen = [root.getAttribute('data-theme')];
      window.dispatchEvent(new Event('beforeprint'));
      seen.push(root.getAttribute('data-theme'));
      window.dispatchEvent(new Event('afterprint'));
      seen.push(root.getAttribute('data-theme'));
      return seen;
    });
    expect(themes).toEqual(['dark', 'light', 'dark']);
    await setTheme(browser, 'light');
  });

  // The test build prints into a file where the program opens the print dialog.
  test.each([
    ['A4', 'iso_a4', [595, 842]],
    ['Letter', 'na_letter', [612, 792]],
  ])('prints on one %s sheet, light while the screen is dark', async (name, paper, [width, height]) => {
    const pdf = join(papers, `chart-${name}.pdf`);
    await file.relaunch({ env: { VELMORA_TEST_PRINT_PDF: pdf, VELMORA_TEST_PRINT_PAPER: paper } });
    await open(browser, '/help/keyboard-chart/');
    await setTheme(browser, 'dark');
    // File › Print… by its shortcut.
    await x11('keys', WINDOW, 'Control_L', 'p');
    const text = await waitFor(`the printed ${name} file`, () => {
      if (!existsSync(pdf)) return undefined;
      const written = readFileSync(pdf, 'latin1');
      return written.trimEnd().endsWith('%%EOF') ? written : undefined;
    });
    expect(text.match(/\/Type\s*\/Page\b/g)).toHaveLength(1);
    // In points, as the PDF gives them: A4 rounded to whole points.
    const box = /\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/.exec(text);
    expect([Number(box?.[1]), Number(box?.[2])]).toEqual([width, height]);
    // The sheet as an image, kept to be looked at: white paper with the drawn keyboard on it.
    const png = join(ARTIFACTS, `keyboard-chart-print-${name}`);
    execFileSync('pdftoppm', ['-png', '-r', '50', '-singlefile', pdf, png]);
    const sheet = readPng(`${png}.png`);
    let light = 0;
    let dark = 0;
    for (let y = 0; y < sheet.height; y += 4)
      for (let x = 0; x < sheet.width; x += 4) {
        const [r, g, b] = sheet.at(x, y);
        const luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        if (luma > 200) light++;
        if (luma < 100) dark++;
      }
    const samples = Math.ceil(sheet.height / 4) * Math.ceil(sheet.width / 4);
    expect(light / samples).toBeGreaterThan(0.8);
    expect(dark).toBeGreaterThan(0);
    await setTheme(browser, 'light');
  });
});
