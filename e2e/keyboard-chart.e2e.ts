// The Help menu's pages in the real program, and the keyboard chart: every key with both of its outputs, the drawn
// keyboard, the page in both themes, and the light theme it gives way to while printing.
import { describe, expect, test } from 'vitest';
import { open, pageReady, screenshot, type Browser } from './harness';
import { karenFontLoaded } from './fonts';
import { setTheme } from './keyboard-panel';
import { sessionPerFile } from './session';
import { helpMenu } from './window';

let browser: Browser;
sessionPerFile((started) => (browser = started));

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
    [2, '/help/notices/', 'Licences and Notices'],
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
});
