// The pages the latency benchmark types on: how each is readied and started, and which key a
// player would press next. Games are played on their busiest difficulty.
import { keyPressFor, keyPressesFor, type KeyPress } from '../../app/shared/game/keyPresses';
import type { Browser } from '../../e2e/harness';
import { litKey, litPress } from '../../e2e/keyboard-panel';

export interface LatencyPage {
  name: string;
  route: string;
  /** The reference: the probe answers every key with a trivial change; the page sees none. */
  trivial?: boolean;
  /** When the page can be typed on: its word list loaded. */
  ready?: Readiness;
  /** Buttons to click, by label, to start typing (menus, then the start button). */
  start?: readonly string[];
  /** Where the page shows the typed character: the first answer the probe times apart. */
  typed?: string;
  /** Present while a round is in play: the frame rate is recorded then. Animated games only. */
  playing?: string;
  /** The button that starts another round once one is over. */
  again?: string;
  /** Play before the keys start, so the play area fills. */
  warmupMs?: number;
  /** A fresh chooser of the next key; it answers null when there is nothing to type yet. */
  keys(): (browser: Browser) => Promise<KeyPress | null>;
}

/** An element (whose text's first number reaches `atLeast`), or time for the word list to load. */
export type Readiness = { selector: string; atLeast?: number } | 'word-list';

const TARGET_WAIT_MS = 2000;

/** A key that types nothing the games want: a miss. */
const MISS: KeyPress = { key: '`', shift: false };

/** An element's text, or one of its attributes; empty where there is none. */
export const textOf = (browser: Browser, selector: string, attribute?: string) =>
  browser.execute(
    (s, a) => {
      const el = document.querySelector(s);
      return (a ? el?.getAttribute(a) : el?.textContent) ?? '';
    },
    selector,
    attribute ?? '',
  );

/**
 * Types each text shown at `selector` key by key, then `then` (Enter moves a practice page on).
 * Without `then` the page moves on by itself; a text shown again is typed again after a while.
 */
function typeTexts(selector: string, options: { attribute?: string; then?: KeyPress } = {}) {
  return () => {
    let queue: KeyPress[] = [];
    let last = '';
    let sameSince = 0;
    return async (browser: Browser) => {
      if (queue.length === 0) {
        const text = await textOf(browser, selector, options.attribute);
        if (text === '') return null;
        if (!options.then && text === last) {
          sameSince ||= Date.now();
          if (Date.now() - sameSince < 1500) return null;
        }
        last = text;
        sameSince = 0;
        queue = [...keyPressesFor(text), ...(options.then ? [options.then] : [])];
      }
      return queue.shift() ?? null;
    };
  };
}

/**
 * Presses what `pick` reads from the page, with a miss every `missEvery` keys. With nothing to
 * hit (a player faster than the game sends targets), it waits a moment for the next target.
 */
function pickEach(pick: (browser: Browser) => Promise<KeyPress | null>, missEvery = 0) {
  return () => {
    let n = 0;
    return async (browser: Browser) => {
      n++;
      if (missEvery > 0 && n % missEvery === 0) return MISS;
      const end = Date.now() + TARGET_WAIT_MS;
      for (;;) {
        const press = await pick(browser);
        if (press || Date.now() > end) return press ?? MISS;
        await browser.pause(50);
      }
    };
  };
}

const ENTER: KeyPress = { key: 'Enter', shift: false };

/** The key the game's keyboard panel lights, with a miss one key in four. */
const LIT_KEYS = pickEach(async (browser) => {
  const lit = await litKey(browser);
  return lit && litPress(lit);
}, 4);

/** The bird and underwater games: the same menu, readiness and keyboard panel, played by its lit key. */
function keyboardPanelGame(name: string, route: string, startLabel: string, playingTestId: string): LatencyPage {
  return {
    name,
    route,
    ready: { selector: '[data-testid="ready-count"]', atLeast: 1 },
    start: ['Hard', startLabel],
    playing: `[data-testid="${playingTestId}"]`,
    again: 'Play Again',
    warmupMs: 9000,
    keys: LIT_KEYS,
  };
}

export const PAGES: readonly LatencyPage[] = [
  {
    name: 'reference',
    route: '/',
    trivial: true,
    keys: () => {
      let n = 0;
      return () => Promise.resolve({ key: 'asdfjkl'[n++ % 7], shift: false });
    },
  },
  {
    name: 'learn',
    route: '/learn/',
    // The word list's drills follow the four built-in exercises.
    ready: { selector: '#learn-exercise-select option:nth-child(5)' },
    typed: '.learn-target-text',
    keys: typeTexts('.learn-target-text', { attribute: 'aria-label', then: ENTER }),
  },
  {
    name: 'practice',
    route: '/practice/',
    ready: { selector: '.learn-target-text[aria-label]' },
    typed: '.learn-target-text',
    keys: typeTexts('.learn-target-text', { attribute: 'aria-label', then: ENTER }),
  },
  {
    name: 'dictionary-learn',
    route: '/dictionary/learn/',
    ready: { selector: '.dict-learn-word-pill' },
    typed: '.dict-target-word-alt, .dict-input-display',
    keys: typeTexts('.dict-learn-word-pill', { then: ENTER }),
  },
  {
    name: 'normal',
    route: '/game/normal/',
    ready: 'word-list',
    typed: '#input-box, #typing-help',
    start: ['Start Game'],
    again: 'Play Again',
    keys: typeTexts('[data-target]'),
  },
  {
    name: 'dictionary',
    route: '/game/dictionary/',
    ready: { selector: '[data-pool]', atLeast: 1 },
    typed: '.dict-game-target, .dict-game-typed',
    start: ['Hard', 'Start Game'],
    again: 'Play Again',
    keys: typeTexts('[data-word]'),
  },
  {
    name: 'fruit',
    route: '/game/fruit-ninja/',
    ready: 'word-list',
    start: ['Hard', 'Very Fast', 'Start Game'],
    playing: '[data-game-state="playing"]',
    again: 'Play Again',
    warmupMs: 3000,
    // The lowest tile, the one about to fall out.
    keys: pickEach(async (browser) => {
      const char = await browser.execute(
        () =>
          [...document.querySelectorAll<HTMLElement>('.fn-word')]
            .map((el) => ({ char: el.dataset.char ?? '', y: new DOMMatrix(getComputedStyle(el).transform).m42 }))
            .sort((a, b) => b.y - a.y)[0]?.char ?? '',
      );
      return keyPressFor(char) ?? null;
    }),
  },
  {
    name: 'car',
    route: '/game/car/',
    ready: 'word-list',
    start: ['Hard', 'Start Race'],
    playing: '[data-phase="playing"]',
    again: 'Race Again',
    // Mostly right keys, one wrong in four, so both answers are timed and the race lasts.
    keys: pickEach(async (browser) => keyPressFor(await textOf(browser, '.race-prompt-char')) ?? null, 4),
  },
  keyboardPanelGame('bird', '/game/bird/', 'Start Bird Typing', 'bird-playing'),
  keyboardPanelGame('underwater', '/game/underwater/', 'Start Sea Animal Typing', 'sea-playing'),
];
