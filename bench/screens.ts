// Screenshots of the pages that take typing, each in a set state, in the light and the dark
// theme, from this build and from another (a saved earlier one), and how far each pair differs:
// a change meant to leave the look alone is checked by it, and the pictures are looked at side
// by side. The random source of the page is seeded before each state is reached, so that the
// same words and tiles come; what moves or counts time (tiles, clocks, speeds) still differs.
//
//   npx tsx bench/screens.ts --binary path/to/before/velmora-typing-tutor-test [--out dir] [--pages learn,fruit]
import { mkdirSync, renameSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import {
  ARTIFACTS,
  BUILD,
  TEST_BINARY,
  animationsSettled,
  launch,
  open,
  screenshot,
  shutdown,
  type Browser,
} from '../e2e/harness';
import { pressKeys, typeText } from '../e2e/keys';
import { readPng } from '../e2e/png';
import { textOf } from './latency/pages';

const { values } = parseArgs({
  options: { binary: { type: 'string' }, out: { type: 'string' }, pages: { type: 'string' } },
});

interface Screen {
  name: string;
  route: string;
  /** Reaches the state to show, from the page just opened. */
  reach?(browser: Browser): Promise<void>;
}

const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** A seeded random source in place of the page's, so both builds draw the same. */
function seedRandom(browser: Browser) {
  return browser.execute(() => {
    let state = 20240611;
    Math.random = () => {
      state = (state * 1664525 + 1013904223) >>> 0;
      return state / 2 ** 32;
    };
  });
}

async function click(browser: Browser, label: string) {
  await browser.execute((wanted) => {
    const all = [...document.querySelectorAll('button')];
    const found = all.find((b) => b.textContent?.trim() === wanted) ?? all.find((b) => b.textContent?.includes(wanted));
    if (!found) throw new Error(`no button "${wanted}"`);
    found.click();
    (document.activeElement as HTMLElement | null)?.blur();
  }, label);
}

async function waitFor(browser: Browser, selector: string) {
  await browser.waitUntil(() => browser.execute((s) => document.querySelector(s) !== null, selector), {
    timeout: 10000,
    timeoutMsg: `no ${selector}`,
  });
}

/** Types the first `count` characters of the text shown (all of it when count is undefined). */
async function typeShown(browser: Browser, selector: string, count?: number, attribute?: string) {
  const text = await textOf(browser, selector, attribute);
  await typeText(browser, [...text].slice(0, count).join(''));
}

const SCREENS: readonly Screen[] = [
  { name: 'home', route: '/' },
  {
    name: 'learn',
    route: '/learn/',
    reach: (b) => typeShown(b, '.learn-target-text', 3, 'aria-label'),
  },
  {
    name: 'learn-done',
    route: '/learn/',
    reach: (b) => typeShown(b, '.learn-target-text', undefined, 'aria-label'),
  },
  {
    name: 'learn-wrong',
    route: '/learn/',
    reach: (b) => pressKeys(b, [{ key: '`', shift: false }]),
  },
  {
    name: 'practice',
    route: '/practice/',
    reach: async (b) => {
      await waitFor(b, '.learn-target-text[aria-label]');
      await typeShown(b, '.learn-target-text', 3, 'aria-label');
    },
  },
  {
    name: 'dictionary-learn',
    route: '/dictionary/learn/',
    reach: async (b) => {
      await waitFor(b, '.dict-learn-word-pill');
      await typeShown(b, '.dict-learn-word-pill', 2);
    },
  },
  {
    name: 'normal',
    route: '/game/normal/',
    reach: async (b) => {
      await sleep(500);
      await click(b, 'Start Game');
      await waitFor(b, '[data-target]');
      await typeShown(b, '[data-target]', 4);
    },
  },
  {
    name: 'dictionary',
    route: '/game/dictionary/',
    reach: async (b) => {
      await waitFor(b, '[data-pool]');
      await click(b, 'Medium');
      await click(b, 'Start Game');
      await waitFor(b, '[data-word]');
      await typeShown(b, '[data-word]', 2);
    },
  },
  {
    name: 'fruit',
    route: '/game/fruit-ninja/',
    reach: async (b) => {
      await sleep(500);
      await click(b, 'Start Game');
      await sleep(2500);
    },
  },
  {
    name: 'fruit-results',
    route: '/game/fruit-ninja/',
    reach: async (b) => {
      await click(b, 'Very Fast');
      await click(b, 'Start Game');
      await b.waitUntil(() => b.execute(() => document.querySelector('.race-result-card') !== null), {
        timeout: 30000,
      });
    },
  },
  {
    name: 'car',
    route: '/game/car/',
    reach: async (b) => {
      await sleep(500);
      await click(b, 'Start Race');
      await sleep(4500);
    },
  },
  {
    name: 'underwater',
    route: '/game/underwater/',
    reach: async (b) => {
      await waitFor(b, '[data-testid="ready-count"]');
      await click(b, 'Start Sea Animal Typing');
      await sleep(3000);
    },
  },
];

async function shoot(binary: string, folder: string, screens: readonly Screen[]) {
  mkdirSync(folder, { recursive: true });
  const session = await launch({ binary });
  const { browser } = session;
  try {
    for (const theme of ['light', 'dark'] as const) {
      for (const screen of screens) {
        await open(browser, '/');
        await browser.execute((t) => localStorage.setItem('velmora-theme', t), theme);
        await open(browser, screen.route);
        await browser.execute(() => document.fonts.ready.then(() => undefined));
        await seedRandom(browser);
        await screen.reach?.(browser);
        await animationsSettled(browser);
        await sleep(300);
        const name = `${screen.name}-${theme}`;
        await screenshot(browser, `screens-${name}`);
        renameSync(join(ARTIFACTS, `screens-${name}.png`), join(folder, `${name}.png`));
        console.log(`  ${folder}: ${name}`);
      }
    }
  } finally {
    await session.close();
  }
}

/** Mean absolute difference per channel (0 to 255) and the share of pixels that differ at all. */
function difference(a: string, b: string): { mean: number; share: number } {
  const [x, y] = [readPng(a), readPng(b)];
  if (x.width !== y.width || x.height !== y.height) return { mean: NaN, share: 1 };
  let sum = 0;
  let differ = 0;
  for (let row = 0; row < x.height; row++) {
    for (let col = 0; col < x.width; col++) {
      const [p, q] = [x.at(col, row), y.at(col, row)];
      const d = Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      sum += d;
      if (d > 0) differ++;
    }
  }
  const pixels = x.width * x.height;
  return { mean: sum / (3 * pixels), share: differ / pixels };
}

async function main() {
  const wanted = values.pages?.split(',');
  const screens = SCREENS.filter((s) => !wanted || wanted.includes(s.name));
  const out = values.out ?? join(BUILD, 'screens');
  const runs = [['after', TEST_BINARY], ...(values.binary ? [['before', values.binary]] : [])] as const;
  for (const [label, binary] of runs) await shoot(binary, join(out, label), screens);
  await shutdown();
  if (!values.binary) return;
  console.log('\nscreen                    mean difference (0-255)   pixels that differ');
  for (const theme of ['light', 'dark']) {
    for (const screen of screens) {
      const name = `${screen.name}-${theme}`;
      const { mean, share } = difference(join(out, 'before', `${name}.png`), join(out, 'after', `${name}.png`));
      console.log(`${name.padEnd(26)}${mean.toFixed(2).padStart(10)}${`${(share * 100).toFixed(1)}%`.padStart(24)}`);
    }
  }
}

main().catch(async (error: unknown) => {
  console.error(error);
  await shutdown();
  process.exit(1);
});
