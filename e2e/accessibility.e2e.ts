// An accessibility check in the real engine: axe-core on every page in both themes, and on the
// states the games and the practice pages reach while used. A rule left failing is listed below
// with its reason; anything else serious or critical fails. In those states the legends of every
// lit key, in both themes, and every Karen text with its panel, in the dark theme, read at 4.5:1.
import { describe, expect, test } from 'vitest';
import { ROUTES } from '../app/routes';
import { seriousInBothThemes } from './axe';
import { animationsSettled, open, type Browser } from './harness';
import { holdFrames, setTheme } from './keyboard-panel';
import { pressKeys } from './keys';
import { keyPressesFor } from '../app/shared/game/keyPresses';
import { sessionPerFile } from './session';
import { CONTRAST_CHECKS, lowContrast, restingKeyEdge, type LowContrast } from './contrast';
import { openMyTexts } from './stored-progress';

let browser: Browser;
sessionPerFile((started) => (browser = started));

/** The texts below 4.5:1 of each check, each in its themes. */
async function contrastFaults(): Promise<LowContrast[]> {
  const faults: LowContrast[] = [];
  for (const { what, selector, themes, ground } of CONTRAST_CHECKS) {
    for (const theme of themes) {
      await setTheme(browser, theme);
      await animationsSettled(browser);
      const low = await lowContrast(browser, selector, ground);
      faults.push(...low.map((found) => ({ what: `${what}, ${theme}`, ...found })));
    }
  }
  // Resting keys keep a visible edge on the dark ground, where their shadow is lost.
  await setTheme(browser, 'dark');
  await animationsSettled(browser);
  const edge = await restingKeyEdge(browser);
  if (edge !== null && edge < 3)
    faults.push({ what: 'resting key edge, dark', text: '.osk-key', colours: '', ratio: edge });
  await setTheme(browser, 'light');
  return faults;
}

const bothThemes = () => seriousInBothThemes(browser);

/**
 * Lets the test tick the page's one-second game clocks as well as the page does: a round then
 * runs out at once instead of in a minute or more. Set before the round starts its clock.
 */
async function takeClocks() {
  await browser.execute(() => {
    const ticks = new Map<number, () => void>();
    const set = window.setInterval.bind(window);
    const clear = window.clearInterval.bind(window);
    window.setInterval = ((fn: TimerHandler, ms?: number, ...args: unknown[]) => {
      const id = set(fn, ms, ...args);
      if (ms === 1000 && typeof fn === 'function') ticks.set(id, () => (fn as (...a: unknown[]) => void)(...args));
      return id;
    }) as typeof window.setInterval;
    window.clearInterval = ((id?: number) => {
      if (id !== undefined) ticks.delete(id);
      clear(id);
    }) as typeof window.clearInterval;
    (window as unknown as { tickClocks: () => void }).tickClocks = () => ticks.forEach((tick) => tick());
  });
}

/** Ticks the clocks until `ended` holds: each tick once, the page rendering in between. */
async function runOut(ended: () => Promise<boolean>) {
  await browser.waitUntil(
    async () => {
      await browser.executeAsync((done: () => void) => {
        (window as unknown as { tickClocks: () => void }).tickClocks();
        setTimeout(done, 0);
      });
      return ended();
    },
    { timeout: 60_000, interval: 0 },
  );
}

const exists = (selector: string) => browser.$(selector).isExisting();
const attribute = (selector: string, name: string) =>
  browser.execute((s, n) => document.querySelector(s)?.getAttribute(n) ?? null, selector, name);
const textOf = (selector: string) => browser.execute((s) => document.querySelector(s)?.textContent ?? '', selector);

async function click(label: string) {
  const button = browser.$(`button=${label}`);
  await button.waitForEnabled();
  await button.click();
}

interface Game {
  route: string;
  /** Opens the page and starts a round; resolves once it is playing. */
  start: () => Promise<void>;
  ended: () => Promise<boolean>;
  /** The result text a screen reader should read out unasked. */
  result: string;
}

const GAMES: Record<string, Game> = {
  normal: {
    route: '/game/normal/',
    start: async () => {
      await browser.$('.normal-game-action').click();
      await browser.waitUntil(async () => (await textOf('[data-target]')) !== '');
    },
    ended: async () => (await textOf('[data-status]')).startsWith('Round finished'),
    result: '[data-status]',
  },
  dictionary: {
    route: '/game/dictionary/',
    start: async () => {
      await browser.waitUntil(async () => (await textOf('[data-pool]')) !== '');
      await click('Start Game');
      await browser.waitUntil(async () => (await textOf('[data-word]')) !== '');
    },
    ended: () => exists('.race-result-card'),
    result: '.race-result-card h2',
  },
  car: {
    route: '/game/car/',
    start: async () => {
      await click('Start Race');
      await browser.waitUntil(async () => (await attribute('[data-phase]', 'data-phase')) === 'playing');
    },
    ended: async () => (await attribute('[data-phase]', 'data-phase')) === 'finished',
    result: '.race-result-card h2',
  },
  fruit: {
    route: '/game/fruit-ninja/',
    start: async () => {
      await click('Start Game');
      await browser.waitUntil(async () => exists('.fn-word'), { timeout: 10_000 });
    },
    ended: async () => (await attribute('[data-game-state]', 'data-game-state')) === 'finished',
    result: '.race-result-card h2',
  },
  bird: {
    route: '/game/bird/',
    start: async () => {
      await click('Start Bird Typing');
      await browser.waitUntil(async () => exists('[data-bird]'), { timeout: 15_000 });
    },
    ended: () => exists('[data-testid="bird-results"]'),
    result: '.race-result-card h2',
  },
  underwater: {
    route: '/game/underwater/',
    start: async () => {
      await click('Start Sea Animal Typing');
      await browser.waitUntil(async () => exists('[data-creature]'), { timeout: 15_000 });
    },
    ended: () => exists('[data-testid="sea-results"]'),
    result: '.race-result-card h2',
  },
};

/** Opens a game with the test's hand on its clock and plays it to its results. */
async function playToResults(game: Game) {
  await open(browser, game.route);
  await takeClocks();
  await game.start();
  await runOut(game.ended);
}

// Keys that type the first lesson exercise and the first word of the shipped list.
const FIRST_EXERCISE_KEYS = [
  'f',
  ' ',
  'j',
  ' ',
  'd',
  ' ',
  'k',
  ' ',
  's',
  ' ',
  'l',
  ' ',
  'a',
  ' ',
  ';',
  ' ',
  'g',
  ' ',
  'h',
];
const FIRST_WORD = 'ဟာလေဝ်လောဝ်ထီႋ';
const FIRST_WORD_KEYS = ['[', 'm', 'v', 'a', 'W', 'f', 'v', 'a', 'm', 'W', 'f', 'x', 'D', '.'];

async function typeKeys(keys: readonly string[]) {
  await pressKeys(
    browser,
    keys.map((key) => ({ key, shift: false })),
  );
}

interface State {
  route: string;
  reach: () => Promise<void>;
  /** The text in this state that a live region should announce, if any. */
  announced: string | null;
}

const STATES: [string, State][] = [
  ...Object.entries(GAMES).flatMap(([name, game]): [string, State][] => [
    [
      `${name} game playing`,
      {
        route: game.route,
        reach: async () => {
          await open(browser, game.route);
          await game.start();
          // Targets still, so that nothing moves under the contrast check.
          await holdFrames(browser, true);
        },
        announced: null,
      },
    ],
    [`${name} game results`, { route: game.route, reach: () => playToResults(game), announced: game.result }],
  ]),
  [
    'adaptive practice text finished',
    {
      route: '/practice/',
      reach: async () => {
        await open(browser, '/practice/');
        await browser.$('.learn-target-text[aria-label]').waitForExist();
        const text = await browser.execute(
          () => document.querySelector('.learn-target-text')?.getAttribute('aria-label') ?? '',
        );
        await pressKeys(browser, keyPressesFor(text));
        await browser.$('.practice-result').waitForExist();
      },
      announced: '.practice-result',
    },
  ],
  [
    'lesson exercise finished',
    {
      route: '/learn/',
      reach: async () => {
        await open(browser, '/learn/');
        await browser.waitUntil(async () => (await browser.$$('#learn-exercise-select option').length) === 33);
        await typeKeys(FIRST_EXERCISE_KEYS);
        await browser.$('.dict-complete-msg').waitForExist();
      },
      announced: '.dict-complete-msg',
    },
  ],
  [
    // The lit Shift key's label, on the lit key's pale ground.
    'lesson with a shifted character due, Shift lit',
    {
      route: '/learn/',
      reach: async () => {
        await open(browser, '/learn/');
        await browser.waitUntil(async () => (await browser.$$('#learn-exercise-select option').length) === 33);
        await browser.$('#learn-exercise-select').selectByVisibleText('Exercise 6');
        await browser.waitUntil(() =>
          browser.execute(() => document.querySelector('[data-key="left-shift"].osk-key-lit') !== null),
        );
      },
      announced: null,
    },
  ],
  [
    'lesson My Texts, a pasted text refused',
    {
      route: '/learn/',
      reach: async () => {
        await openMyTexts(browser);
        await browser.$('#learn-text-body').setValue('A');
        await click('Add Text');
        await browser.$('.learn-text-refusal').waitForExist({ timeout: 10_000 });
      },
      announced: null,
    },
  ],
  [
    'lesson My Texts, a kept text',
    {
      route: '/learn/',
      reach: async () => {
        await openMyTexts(browser);
        const add = browser.$('button=Your Text…');
        if (await add.isExisting()) await add.click();
        await browser.$('#learn-text-body').setValue(FIRST_WORD);
        await click('Add Text');
        await browser.$('#learn-text-select').waitForExist({ timeout: 10_000 });
      },
      announced: null,
    },
  ],
  [
    'lesson part-way, the next key lit',
    {
      route: '/learn/',
      reach: async () => {
        await open(browser, '/learn/');
        await browser.waitUntil(async () => (await browser.$$('#learn-exercise-select option').length) === 33);
        await typeKeys(FIRST_EXERCISE_KEYS.slice(0, 3));
        await browser.waitUntil(async () => (await textOf('.learn-progress-badge')) !== '0%');
      },
      announced: null,
    },
  ],
  [
    'dictionary practice part-way',
    {
      route: '/dictionary/learn/',
      reach: async () => {
        await open(browser, '/dictionary/learn/');
        await browser.waitUntil(async () => (await textOf('.dict-learn-word-pill')) === FIRST_WORD);
        await typeKeys(FIRST_WORD_KEYS.slice(0, 3));
        await browser.$('.dict-input-text').waitForExist();
      },
      announced: null,
    },
  ],
  [
    'dictionary practice word done',
    {
      route: '/dictionary/learn/',
      reach: async () => {
        await open(browser, '/dictionary/learn/');
        await browser.waitUntil(async () => (await textOf('.dict-learn-word-pill')) === FIRST_WORD);
        await typeKeys(FIRST_WORD_KEYS);
        await browser.$('.dict-complete-msg').waitForExist();
      },
      announced: '.dict-complete-msg',
    },
  ],
];

describe('accessibility', () => {
  test.each(ROUTES)('%s in both themes', async (route) => {
    await open(browser, route);
    expect(await bothThemes()).toEqual({ light: [], dark: [] });
  });

  test.each(STATES)(
    '%s in both themes',
    async (_name, { reach, announced }) => {
      try {
        await reach();
        const politely =
          announced === null
            ? null
            : await browser.execute(
                (s) => !!document.querySelector(s)?.closest('[role="status"], [aria-live="polite"]'),
                announced,
              );
        expect({ politely, ...(await bothThemes()), contrast: await contrastFaults() }).toEqual({
          politely: announced === null ? null : true,
          light: [],
          dark: [],
          contrast: [],
        });
      } finally {
        await holdFrames(browser, false);
      }
    },
    120_000,
  );
});
