// My Progress read and worked from the keyboard in the real program: a lesson typed with
// real keys shows in the recent-sessions table with its figures, the key figures and
// the charts are reached with Tab, the reset confirmation holds the focus, and at
// 800 x 600 the keyboard is drawn near its full size and the theme button covers no card.
import { describe, expect, it } from 'vitest';
import { seriousInBothThemes } from './axe';
import { open, screenshot, type Browser } from './harness';
import { setTheme, setViewport } from './keyboard-panel';
import { sessionPerFile } from './session';
import { openLesson, storedProgress } from './stored-progress';
import { WINDOW, x11 } from './window';
import { formatDuration } from '../app/core/progress/analysis';
import { keysDrawn } from './keys';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const KI = '\u102D'; // d
const YA = '\u103B'; // s
const II = '\u102E'; // Shift + D

/** Real key presses on the window, one after another. */
const keys = (...names: string[]) => x11('type', WINDOW, ...names);

async function press(...names: string[]) {
  for (const name of names) await browser.keys([name]);
  await keysDrawn(browser);
}

async function openProgress() {
  await open(browser, '/progress/');
  await browser.waitUntil(async () =>
    browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
  );
}

const focused = () =>
  browser.execute(() => {
    const el = document.activeElement as HTMLElement | null;
    return el && el !== document.body
      ? {
          text: (el.getAttribute('aria-label') ?? el.textContent ?? '').trim(),
          cls: el.className,
          section: el.closest('section')?.className ?? '',
        }
      : null;
  });

/** Waits for the focus to be on the control of that text, and fails naming where it is. */
async function focusOn(text: string) {
  await browser
    .waitUntil(async () => (await focused())?.text === text, { timeout: 3000 })
    .catch(async () => expect((await focused())?.text).toBe(text));
}

/** Presses Tab until the focused element matches, and says what it went past. */
async function tabUntil(matches: (f: { text: string; cls: string; section: string }) => boolean, limit = 30) {
  const seen: string[] = [];
  const mark = () =>
    browser.execute(() => void ((window as unknown as { lastFocus: unknown }).lastFocus = document.activeElement));
  const moved = () =>
    browser.execute(() => document.activeElement !== (window as unknown as { lastFocus: unknown }).lastFocus);
  for (let i = 0; i < limit; i++) {
    await mark();
    await keys('Tab');
    // The X event reaches the page a moment later: wait for the focus to move.
    await browser.waitUntil(moved, { timeout: 3000 });
    const now = await focused();
    if (!now) continue;
    seen.push(now.text.slice(0, 30));
    if (matches(now)) return seen;
  }
  throw new Error(`never reached with Tab; the focus went ${seen.join(' → ')}`);
}

const tableRows = (selector: string) =>
  browser.execute(
    (sel: string) =>
      [...document.querySelectorAll(`${sel} tbody tr`)].map((tr) =>
        [...tr.children].map((cell) => cell.textContent ?? ''),
      ),
    selector,
  );

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
/** A start time as the table writes it, "17 Dec 2026, 09:05", in this machine's zone. */
const written = (ms: number) => {
  const d = new Date(ms);
  const two = (n: number) => String(n).padStart(2, '0');
  return `${d.getDate()} ${MONTHS[d.getMonth()]} ${d.getFullYear()}, ${two(d.getHours())}:${two(d.getMinutes())}`;
};

describe('My Progress from the keyboard', () => {
  let typedFrom = 0;
  let typedTo = 0;

  it('lists a typed lesson and one left part-way in the recent sessions, newest first, with their figures', async () => {
    await openLesson(browser);
    typedFrom = Date.now();
    // The drill with four wrong presses before D and before S: 19 characters of 27 presses.
    await press('f', ' ', 'j', ' ', 'x', 'x', 'x', 'x', 'd', ' ', 'k', ' ', 'q', 'q', 'q', 'q', 's', ' ');
    await press('l', ' ', 'a', ' ', ';', ' ', 'g', ' ', 'h');
    typedTo = Date.now();
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('100%');
    // A second one, left after two characters and a wrong press.
    await openLesson(browser);
    await press('f', ' ', 'x');
    await openProgress();

    const stored = (await storedProgress(browser)).sessions.sort((a, b) => a.startedAt - b.startedAt);
    expect(stored.map((s) => [s.chars, s.finished])).toEqual([
      [19, true],
      [2, false],
    ]);
    const lesson = stored[0];
    expect(lesson.startedAt).toBeGreaterThanOrEqual(typedFrom - 1000);
    expect(lesson.startedAt).toBeLessThanOrEqual(typedTo);
    // Typed by WebDriver in a second or two: well under a minute of active time.
    expect(lesson.activeMs).toBeLessThan(59_500);
    const rows = await tableRows('.prog-sessions');
    expect(rows).toEqual([
      [
        written(stored[1].startedAt),
        'Learn Typing',
        expect.stringMatching(/^\d+(\.\d)? s$/),
        expect.any(String),
        '67%',
        'Unfinished',
      ],
      [
        written(lesson.startedAt),
        'Learn Typing',
        formatDuration(lesson.activeMs),
        String(lesson.wpm),
        '70%',
        'Finished',
      ],
    ]);
  });

  it('passes axe-core with its tables and charts filled, in both themes', async () => {
    expect(await seriousInBothThemes(browser)).toEqual({ light: [], dark: [] });
  });

  it('says there is no arcade round yet, and names the last values of a chart to the keyboard', async () => {
    expect(await browser.execute(() => document.querySelector('.prog-chart-none-text')?.textContent)).toBe(
      'No fruit, bird or underwater game round yet.',
    );
    await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await tabUntil((f) => f.cls.includes('prog-chart-box'));
    const label = (await focused())!.text;
    const stored = (await storedProgress(browser)).sessions.sort((a, b) => a.startedAt - b.startedAt);
    expect(label).toBe(
      `Words per minute, 2 sessions. Latest 2, oldest first: ${written(stored[0].startedAt)}: ${stored[0].wpm}; ` +
        `${written(stored[1].startedAt)}: ${stored[1].wpm}.`,
    );
    expect(await browser.execute(() => document.querySelectorAll('.prog-chart-box canvas').length)).toBe(2);
  });

  it('reaches the key figures with Tab, most often wrong first', async () => {
    await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await tabUntil((f) => f.cls.includes('prog-table-box') && f.section.includes('prog-keyfig'));
    const rows = await tableRows('.prog-keyfig');
    // D and S missed 4 of 5, in an order their times decide; J missed once in 2, in the part-way lesson.
    expect(
      rows
        .slice(0, 2)
        .map((r) => r.slice(0, 5))
        .sort((a, b) => a[0].localeCompare(b[0])),
    ).toEqual([
      ['D', KI, '5', '4', '80%'],
      ['S', YA, '5', '4', '80%'],
    ]);
    expect(rows[2].slice(0, 5)).toEqual(['J', '\u103C', '2', '1', '50%']);
    expect(rows.at(-1)?.slice(3, 5)).toEqual(['0', '0%']);
  });

  it('moves the focus into the reset confirmation, keeps Tab there, and Escape gives it back', async () => {
    await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await tabUntil((f) => f.text === 'Reset progress');
    await keys('Return');
    await browser.$('.prog-confirm').waitForExist();
    // X events reach the page a moment after they are sent: wait for the focus to move.
    await focusOn('Cancel');
    await keys('Tab');
    await focusOn('Reset');
    await keys('Tab');
    await focusOn('Cancel');
    await x11('keys', WINDOW, 'Shift_L', 'Tab');
    await focusOn('Reset');
    await keys('Escape');
    await browser.waitUntil(async () => !(await browser.$('.prog-confirm').isExisting()));
    await focusOn('Reset progress');
    // Nothing was reset.
    expect(await tableRows('.prog-sessions')).toHaveLength(2);
  });

  it('at 800 x 600 draws the keyboard near full size, keeps Shift + D on one line and the theme button off every card', async () => {
    // A key only a shifted press types, missed often enough to be listed.
    await browser.execute(
      (output: string) =>
        localStorage.setItem(
          'velmora-progress-spill',
          JSON.stringify([
            { id: 'shift-d', keys: { [output]: { accepted: 1, refused: 5, timed: 0, timeMs: 0 } }, sessions: [] },
          ]),
        ),
      II,
    );
    for (const [width, height] of [
      [800, 600],
      [1280, 800],
    ]) {
      await setViewport(browser, width, height);
      await openProgress();
      const layout = await browser.execute(() => {
        const osk = document.querySelector('.prog-heat .osk')!.getBoundingClientRect();
        const row = [...document.querySelectorAll<HTMLElement>('.prog-weak-row')].find(
          (r) => r.querySelector('.prog-weak-key')?.textContent === 'Shift + D',
        );
        const key = row?.querySelector<HTMLElement>('.prog-weak-key');
        return {
          keyboardWidth: osk.width,
          // One line is about 1.2 font sizes high, two are 2.4.
          shiftDHeight: key ? key.getBoundingClientRect().height / parseFloat(getComputedStyle(key).fontSize) : null,
          shiftDClipped: key ? key.scrollWidth > key.clientWidth : null,
        };
      });
      // Drawn at 686 px wide; below 0.9 of that its labels shrink past reading.
      expect(layout.keyboardWidth).toBeGreaterThan(0.9 * 686);
      expect(layout.shiftDHeight).toBeLessThan(1.8);
      expect(layout.shiftDClipped).toBe(false);

      const body = await browser.execute(() => {
        const b = document.querySelector('.prog-body')!;
        return b.scrollHeight - b.clientHeight;
      });
      for (let top = 0; top <= body + 100; top += 100) {
        const hits = await browser.execute((y: number) => {
          document.querySelector('.prog-body')!.scrollTo(0, y);
          const button = document.querySelector('.theme-toggle')!.getBoundingClientRect();
          const view = document.querySelector('.prog-body')!.getBoundingClientRect();
          return [...document.querySelectorAll<HTMLElement>('.prog-card, .prog-stat, .prog-meaning, .prog-foot button')]
            .map((el) => ({ name: el.className, r: el.getBoundingClientRect() }))
            .filter(({ r }) => r.bottom > view.top && r.top < view.bottom)
            .filter(
              ({ r }) =>
                r.left < button.right && r.right > button.left && r.top < button.bottom && r.bottom > button.top,
            )
            .map(({ name }) => name);
        }, top);
        expect(hits, `at ${width} x ${height} scrolled to ${top}`).toEqual([]);
      }

      for (const theme of ['light', 'dark'] as const) {
        await setTheme(browser, theme);
        await browser.pause(400); // the theme's colour transitions
        await browser.execute(() => document.querySelector('.prog-body')!.scrollTo(0, 0));
        await screenshot(browser, `progress-page-${width}x${height}-${theme}`);
        await browser.execute(() => document.querySelector('.prog-weak')!.scrollIntoView({ block: 'center' }));
        await screenshot(browser, `progress-page-${width}x${height}-${theme}-weak`);
        await browser.execute(() => document.querySelector('.prog-body')!.scrollTo(0, 10_000));
        await screenshot(browser, `progress-page-${width}x${height}-${theme}-end`);
      }
      await setTheme(browser, 'light');
    }
    await setViewport(browser, 800, 600);
  });

  it('after a reset puts the focus on what is left', async () => {
    await openProgress();
    await browser.$('button=Reset progress').click();
    await browser.$('.prog-reset-confirm').click();
    await focusOn('No practice yet');
  });
});
