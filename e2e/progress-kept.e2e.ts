// What is typed is kept however the practice ends: the window quit or closed part-way
// (Control+Q, Control+W, the window manager's close), the program killed, a dictionary
// run left by Back; a long pause does not lower the speed; and what the releases before
// kept opens as it was. Each test starts the program on a fresh data home and reads My
// Progress after a restart.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { SAVE_INTERVAL_MS } from '../app/core/progress/progressRecorder';
import { launch, open, shutdown, untilEnded, type Browser, type Session } from './harness';
import { WINDOW as TITLE, x11 as onWindow } from './window';
import { keysDrawn, typeText } from './keys';
import { programProcesses } from './procs';
import { openLesson, storedProgress, writeVersion2Store } from './stored-progress';
import { FIXTURE_ENV, homeWithStoreV3, shownByThatRelease } from './fixtures/store-v3';
import { learnerInBar, learnerSettled } from './learners';
import { practiceShown, progressShown } from './progress-shown';
import { PROGRESS_DB } from '../app/core/progress/progressStore';
import { PRACTICE_STORAGE_KEY, type KeptPractice } from '../app/core/practice/practiceStore';

const homes: string[] = [];
afterAll(async () => {
  await shutdown();
  for (const home of homes) rmSync(home, { recursive: true, force: true });
});

function freshHome(): string {
  const home = mkdtempSync(join(tmpdir(), 'velmora-kept-'));
  homes.push(home);
  return home;
}

async function press(browser: Browser, ...keys: string[]) {
  for (const key of keys) await browser.keys([key]);
  await keysDrawn(browser);
}

/** The lesson page with the home-row drill "f j d k s l a ; g h" ready for keys. */
/** Ten presses of the drill, three of them wrong: seven characters typed, 70 % accuracy. */
const TEN_PRESSES = ['f', ' ', 'j', ' ', 'x', 'x', 'd', ' ', 'q', 'k'];

async function typeTenPresses(browser: Browser) {
  await press(browser, ...TEN_PRESSES);
  expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('37%');
}

/**
 * Holds back the page's once-a-second save, so that what it typed can reach the store
 * only through the closing of the window.
 */
async function holdBackSaves(browser: Browser) {
  await browser.execute((interval: number) => {
    const real = window.setTimeout.bind(window);
    window.setTimeout = ((run: () => void, ms?: number) => (ms === interval ? 0 : real(run, ms))) as typeof setTimeout;
  }, SAVE_INTERVAL_MS);
}

function hostOf(session: Session): number {
  const { host } = programProcesses(session.driver.pid!);
  if (!host) throw new Error('no program under the driver');
  return host;
}

const ended = (pid: number) => untilEnded([pid], 10_000);

interface Shown {
  stats: (string | null)[];
  note: string | null;
  meaning: string | null;
  charts: Record<string, string | undefined>;
  /** The recent sessions and the key figures, each row without its first cell. */
  sessions: string[][];
  keyFigures: string[][];
}

/** My Progress in a new run on the same data home. */
async function progressAfterRestart(home: string): Promise<Shown> {
  const next = await launch({ home });
  try {
    await open(next.browser, '/progress/');
    await next.browser.waitUntil(async () =>
      next.browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
    );
    return (await next.browser.execute(() => ({
      stats: [...document.querySelectorAll('.prog-stat .stat-value')].map((v) => v.textContent),
      note: document.querySelector('.prog-stat-note')?.textContent ?? null,
      meaning: document.querySelector('.prog-meaning')?.textContent ?? null,
      charts: Object.fromEntries(
        [...document.querySelectorAll<HTMLElement>('.prog-chart')].map((c) => [
          c.querySelector('.prog-card-title')?.textContent ?? '',
          c.querySelector<HTMLElement>('.prog-chart-box')?.dataset.values,
        ]),
      ),
      ...Object.fromEntries(
        (['sessions', 'keyFigures'] as const).map((name) => [
          name,
          [...document.querySelectorAll(`.${name === 'sessions' ? 'prog-sessions' : 'prog-keyfig'} tbody tr`)].map(
            (tr) => [...tr.children].slice(1).map((cell) => cell.textContent ?? ''),
          ),
        ]),
      ),
    }))) as Shown;
  } finally {
    await next.close();
  }
}

describe('a lesson cut short by closing the window', () => {
  it.each([
    ['Quit (Control+Q)', ['keys', TITLE, 'Control_L', 'q']],
    ['Close Window (Control+W)', ['keys', TITLE, 'Control_L', 'w']],
    ["the window manager's close", ['close', TITLE]],
  ])('%s keeps every press, as an unfinished session', async (_how, x11) => {
    const home = freshHome();
    const session = await launch({ home });
    const host = hostOf(session);
    await openLesson(session.browser);
    await holdBackSaves(session.browser);
    await typeTenPresses(session.browser);
    await onWindow(...x11);
    await ended(host);
    await session.close();
    const shown = await progressAfterRestart(home);
    expect([shown.stats[1], shown.stats[2], shown.note]).toEqual(['7', '1', '1 unfinished']);
    expect(shown.charts.Accuracy).toBe('70');
  });
});

describe('a page that does not answer', () => {
  it('does not keep the program from quitting', async () => {
    const session = await launch({ home: freshHome() });
    const host = hostOf(session);
    await open(session.browser, '/learn/');
    // The page's script runs on and on from a moment after the call has returned.
    await session.browser.execute(() => {
      setTimeout(() => {
        for (;;) performance.now();
      }, 50);
    });
    await onWindow('keys', TITLE, 'Control_L', 'q');
    await ended(host);
    await session.close();
  });
});

describe('the program killed part-way', () => {
  it('keeps everything typed up to the last save before the kill', async () => {
    const home = freshHome();
    const session = await launch({ home });
    const host = hostOf(session);
    await openLesson(session.browser);
    await typeTenPresses(session.browser);
    // Saves come once a second while there is something to save: the open session is
    // in the store within two seconds of the last press, with no page event to prompt it.
    await session.browser.waitUntil(
      async () =>
        session.browser
          .executeAsync((done: (chars: number) => void) => {
            const request = indexedDB.open('velmora-progress');
            // Not made yet: it is left for the page to make, and nothing is stored.
            request.onupgradeneeded = () => request.transaction!.abort();
            request.onerror = () => done(0);
            request.onsuccess = () => {
              const db = request.result;
              const all = db.transaction('sessions').objectStore('sessions').getAll();
              all.onsuccess = () => {
                db.close();
                done((all.result as { chars: number }[]).reduce((sum, s) => sum + s.chars, 0));
              };
            };
          })
          .then((chars) => chars === 7),
      { timeout: 2500, interval: 100, timeoutMsg: 'the typing was not in the store two seconds after it' },
    );
    process.kill(host, 'SIGKILL');
    await ended(host);
    await session.close();
    const shown = await progressAfterRestart(home);
    expect([shown.stats[1], shown.stats[2], shown.note]).toEqual(['7', '1', '1 unfinished']);
    expect(shown.charts.Accuracy).toBe('70');
  });
});

describe('adaptive practice killed part-way', () => {
  const keptPractice = (browser: Browser) =>
    browser.execute(
      (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null') as KeptPractice | null,
      PRACTICE_STORAGE_KEY,
    );
  const shownText = (browser: Browser) =>
    browser.execute(() => document.querySelector('.learn-target-text')?.getAttribute('aria-label') ?? '');

  it('keeps the keys in play, and the presses of the text being typed count at the next start', async () => {
    const home = freshHome();
    const session = await launch({ home });
    const host = hostOf(session);
    const { browser } = session;
    await open(browser, '/practice/?seed=1');
    await browser.waitUntil(async () => (await shownText(browser)) !== '');
    await typeText(browser, await shownText(browser));
    await browser.$('.practice-result').waitForExist();
    await press(browser, Key.Enter);
    await browser.waitUntil(async () => !(await browser.$('.practice-result').isExisting()));
    const second = await shownText(browser);
    await typeText(browser, second.slice(0, 10));
    // Kept part-way within two seconds of the last press, with no page event to prompt it.
    await browser.waitUntil(
      async () =>
        Object.values((await keptPractice(browser))?.open?.presses ?? {}).join('').length ===
        10 - [...second.slice(0, 10)].filter((c) => c === ' ').length,
      { timeout: 2500, interval: 100, timeoutMsg: 'the text part-way was not kept two seconds after its presses' },
    );
    const before = (await keptPractice(browser))!;
    process.kill(host, 'SIGKILL');
    await ended(host);
    await session.close();

    const next = await launch({ home });
    try {
      await open(next.browser, '/practice/');
      await next.browser.waitUntil(async () => (await shownText(next.browser)) !== '');
      expect(await next.browser.execute(() => document.querySelector('.practice-keys-count')?.textContent)).toBe(
        '7 of 94 keys in play',
      );
      const after = (await keptPractice(next.browser))!;
      expect([after.state.inPlay, after.open]).toEqual([before.state.inPlay, null]);
      // Each output pressed part-way has those presses at the end of its recent ones.
      for (const [output, presses] of Object.entries(before.open!.presses)) {
        expect(after.state.figures[output].recent.endsWith(presses)).toBe(true);
      }
      const { sessions } = await storedProgress(next.browser);
      expect(sessions.map((s) => [s.page, s.kind, s.finished])).toEqual([
        ['/practice/', 'adaptive', true],
        ['/practice/', 'adaptive', false],
      ]);
    } finally {
      await next.close();
    }
  });
});

describe('sessions left by Back', () => {
  it('counts a dictionary run left after four words in the totals', async () => {
    const home = freshHome();
    const session = await launch({ home });
    const { browser } = session;
    await open(browser, '/dictionary/learn/');
    const word = () => browser.execute(() => document.querySelector('.dict-learn-word-pill')?.textContent ?? '');
    // The shipped list's first four words: 14, 9, 21 and 8 characters.
    for (const expected of ['ဟာလေဝ်လောဝ်ထီႋ', 'ၜွယ်ကါင်း', 'ဏဲဃွှာထီႋ၊ ဏဲစဃွှာထီႋ', 'ၜးထီႋအွာ']) {
      await browser.waitUntil(async () => (await word()) === expected);
      await typeText(browser, expected);
      await press(browser, Key.Enter); // the next word
    }
    await browser.waitUntil(async () => (await word()) === 'ၰူးထီႋ');
    expect(await browser.execute(() => document.querySelector('.dict-learn-counter')?.textContent)).toBe(
      '5 / 39 | Done: 4',
    );
    await browser.$('.back-button').click();
    await browser.waitUntil(async () => (await browser.getUrl()).endsWith('/learn-typing/'));
    await session.close();
    const shown = await progressAfterRestart(home);
    expect([shown.stats[1], shown.stats[2], shown.note]).toEqual(['52', '1', '1 unfinished']);
    expect(shown.charts.Accuracy).toBe('100');
    expect(shown.meaning).toContain('a run of 5 words in dictionary practice');
  });
});

describe('a long pause', () => {
  it('counts neither as practice time nor against the speed', async () => {
    const home = freshHome();
    const session = await launch({ home });
    const { browser } = session;
    await openLesson(browser);
    // A test clock for key events: each key press comes 400 ms after the one before, and
    // the clock can jump, so that a 150 s pause takes no time to run.
    await browser.execute(() => {
      const stamps = new WeakMap<Event, number>();
      const clock = { now: 1000 };
      (window as unknown as { testClock: typeof clock }).testClock = clock;
      Object.defineProperty(KeyboardEvent.prototype, 'timeStamp', {
        configurable: true,
        get(this: KeyboardEvent) {
          if (!stamps.has(this)) stamps.set(this, this.type === 'keydown' ? (clock.now += 400) : clock.now);
          return stamps.get(this);
        },
      });
    });
    await press(browser, 'f', ' ', 'j', ' ', 'd', ' ');
    await browser.execute(() => void ((window as unknown as { testClock: { now: number } }).testClock.now += 150_000));
    await press(browser, 'k', ' ', 's', ' ', 'l', ' ', 'a', ' ', ';', ' ', 'g', ' ', 'h');
    expect(await browser.execute(() => document.querySelector('.learn-progress-badge')?.textContent)).toBe('100%');
    await session.close();
    const shown = await progressAfterRestart(home);
    // 19 characters over 17 gaps of 400 ms: 6.8 s of typing, 34 words a minute.
    expect(shown.stats).toEqual(['6.8 s', '19', '1']);
    expect(shown.note).toBeNull();
    expect(shown.charts).toEqual({ 'Words per Minute': '34', Accuracy: '100' });
  });
});

describe('a store written by the release before records had kinds', () => {
  const HOUR = 3_600_000;
  const at = (hours: number) => Date.UTC(2026, 10, 2, 9) + hours * HOUR;
  const round = (id: string, page: string, hours: number, ms: [number, number], finished: boolean) => ({
    id,
    page,
    startedAt: at(hours),
    durationMs: ms[0],
    activeMs: ms[1],
    finished,
  });

  it('opens with every figure of My Progress as that release showed it', async () => {
    const home = freshHome();
    const session = await launch({ home });
    await writeVersion2Store(session.browser, {
      keys: { '\u102D': { accepted: 4, refused: 1, timed: 3, timeMs: 1500 } },
      sessions: [
        // Kept by the first version and carried over: no id, active time or finished mark.
        { page: '/learn/', startedAt: at(0), durationMs: 90_000, chars: 40, accuracy: 95, wpm: 5 },
        { ...round('l', '/learn/', 1, [20_000, 15_000], true), chars: 19, accuracy: 70, wpm: 15 },
        { ...round('d', '/dictionary/learn/', 2, [40_000, 31_000], false), chars: 52, accuracy: 100, wpm: 20 },
        { ...round('n', '/game/normal/', 3, [60_000, 58_000], true), chars: 80, accuracy: 96, wpm: 17 },
        { ...round('g', '/game/dictionary/', 4, [80_000, 75_000], true), chars: 45, accuracy: 94, wpm: 7 },
        { ...round('c', '/game/car/', 5, [30_000, 29_000], true), chars: 24, accuracy: 92, wpm: 10 },
        // The arcade rounds kept their hits as characters.
        { ...round('b', '/game/bird/', 6, [60_000, 52_000], true), chars: 7, accuracy: 78, wpm: 2 },
        { ...round('f', '/game/fruit-ninja/', 7, [20_000, 12_000], false), chars: 3, accuracy: 60, wpm: 3 },
        { ...round('u', '/game/underwater/', 8, [60_000, 60_000], true), chars: 11, accuracy: 100, wpm: 2 },
      ],
    });
    await session.close();
    const shown = await progressAfterRestart(home);
    expect([shown.stats, shown.note]).toEqual([['7 min 2 s', '281', '9'], '2 unfinished']);
    expect(shown.charts).toEqual({
      'Words per Minute': '5,15,20,17,7,10',
      Accuracy: '95,70,100,96,94,92',
      'Arcade Hits': '7,3,11',
      'Arcade Accuracy': '78,60,100',
    });
    expect(shown.sessions).toEqual([
      ['Underwater Sea Animal Typing', '1 min', '–', '100%', 'Finished'],
      ['Fruit Ninja Typing', '12 s', '–', '60%', 'Unfinished'],
      ['Bird Typing', '52 s', '–', '78%', 'Finished'],
      ['Racing Car Typing', '29 s', '10', '92%', 'Finished'],
      ['Dictionary Typing Game', '1 min 15 s', '7', '94%', 'Finished'],
      ['Normal Typing Game', '58 s', '17', '96%', 'Finished'],
      ['Dictionary Typing', '31 s', '20', '100%', 'Unfinished'],
      ['Learn Typing', '15 s', '15', '70%', 'Finished'],
      ['Learn Typing', '1 min 30 s', '5', '95%', 'Finished'],
    ]);
    expect(shown.keyFigures).toEqual([['\u102D', '5', '1', '20%', '0.50 s']]);
    // Each record now says what it is, and an arcade round its hits.
    const again = await launch({ home });
    try {
      const { sessions } = await storedProgress(again.browser);
      expect(sessions.map((s) => [s.page, s.kind, s.kind === 'arcade' ? s.hits : null])).toEqual([
        ['/learn/', 'typing', null],
        ['/learn/', 'typing', null],
        ['/dictionary/learn/', 'typing', null],
        ['/game/normal/', 'typing', null],
        ['/game/dictionary/', 'typing', null],
        ['/game/car/', 'typing', null],
        ['/game/bird/', 'arcade', 7],
        ['/game/fruit-ninja/', 'arcade', 3],
        ['/game/underwater/', 'arcade', 11],
      ]);
    } finally {
      await again.close();
    }
  });
});

describe('the storage the release before learners left after real typing', () => {
  it('opens as Learner 1, on the home page, with every figure of My Progress as that release showed it', async () => {
    const home = homeWithStoreV3();
    homes.push(home);
    const session = await launch({ home, env: FIXTURE_ENV });
    try {
      const { browser } = session;
      await learnerSettled(browser);
      expect(await browser.$('.learner-chooser').isExisting()).toBe(false);
      // The lesson's figures, the one left part-way, the practice text and the dictionary run
      // that waited in the spill; and the keys adaptive practice had in play.
      const { practice, ...progress } = shownByThatRelease();
      expect(await progressShown(browser)).toEqual(progress);
      expect(await practiceShown(browser)).toEqual(practice);
      expect(await learnerInBar(browser)).toBe('Learner 1');
      const store = await browser.executeAsync((name: string, done: (found: [number, string[]]) => void) => {
        const request = indexedDB.open(name);
        request.onsuccess = () => {
          const db = request.result;
          done([db.version, [...db.objectStoreNames].sort()]);
          db.close();
        };
      }, PROGRESS_DB);
      expect(store).toEqual([4, ['applied', 'learners', 'sessions', 'tallies']]);
    } finally {
      await session.close();
    }
  });
});
