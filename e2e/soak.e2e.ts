// Soak: every route in turn, each game started and played with random keys at a
// typing pace, pages left mid-round and visited again. Passes when no page reports a
// script error, a page of the program always answers, and the web process's memory
// stays bounded.
//   VELMORA_SOAK_SECONDS (default 600) sets the length, VELMORA_SOAK_SEED the key sequence.

import { ROUTES } from '../app/routes';
import { afterAll, expect, test } from 'vitest';
import { Key } from 'webdriverio';
import { launch, open, pageReady, shutdown, type Browser } from './harness';
import { programProcesses, rssKiB } from './procs';

afterAll(shutdown);

const SECONDS = Number(process.env.VELMORA_SOAK_SECONDS ?? 600);
// Memory may grow by this factor over the first round's figure, plus slack for caches.
const MEMORY_FACTOR = 1.5;
const MEMORY_SLACK_MIB = 64;

/** A small seeded generator, so a failing run can be repeated. */
function random(seed: number) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const CHARACTERS = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./ ";
const SHIFTED = '~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:"ZXCVBNM<>?';
const NAMED = [
  Key.Backspace,
  Key.Enter,
  Key.Escape,
  Key.Tab,
  Key.ArrowLeft,
  Key.ArrowRight,
  Key.ArrowUp,
  Key.ArrowDown,
];

async function pressRandomKey(b: Browser, rnd: () => number) {
  const pick = <T>(xs: readonly T[] | string) => xs[Math.floor(rnd() * xs.length)] as T;
  const roll = rnd();
  const action = b.action('key');
  if (roll < 0.6) {
    const c = pick<string>(CHARACTERS);
    action.down(c).up(c);
  } else if (roll < 0.75) {
    const c = pick<string>(SHIFTED);
    action.down(Key.Shift).down(c).up(c).up(Key.Shift);
  } else if (roll < 0.93) {
    const k = pick(NAMED);
    action.down(k).up(k);
  } else {
    const c = pick<string>('rafcvxz');
    action.down(Key.Ctrl).down(c).up(c).up(Key.Ctrl);
  }
  await action.perform();
}

async function pageState(b: Browser) {
  return b.execute(() => ({
    route: document.querySelector('[data-route]')?.getAttribute('data-route') ?? null,
  }));
}

/** The web processes' resident memory; finding none is a failure, not a figure of 0. */
function webMemoryKiB(driverPid: number): number {
  const { host, web } = programProcesses(driverPid);
  if (host === undefined || web.length === 0) throw new Error(`no web process of the program found (host ${host})`);
  const kib = web.map(rssKiB);
  if (kib.some((k) => k <= 0)) throw new Error(`no memory figure for the web processes ${web.join(', ')}`);
  return kib.reduce((sum, k) => sum + k, 0);
}

/** Clicks the visible start or play button of a game menu, if the page shows one. */
async function startGame(b: Browser) {
  await b.execute(() => {
    const button = [...document.querySelectorAll<HTMLButtonElement>('button')].find(
      (el) => /^\s*(start|play)/i.test(el.textContent ?? '') && el.offsetParent !== null && !el.disabled,
    );
    button?.click();
  });
}

test(
  'every page survives a long session of random keys',
  async () => {
    // A fixed seed keeps runs comparable; set VELMORA_SOAK_SEED to explore other sequences.
    const seed = Number(process.env.VELMORA_SOAK_SEED ?? 30913);
    const rnd = random(seed);
    console.log(`soak: ${SECONDS} s, seed ${seed}`);
    const s = await launch();
    const problems: string[] = [];
    let firstRoundKiB = 0;
    let keys = 0;
    try {
      const end = Date.now() + SECONDS * 1000;
      const perRoute = Math.max(2, Math.min(10, SECONDS / ROUTES.length / 2));
      for (let round = 0; Date.now() < end || round === 0; round++) {
        for (const route of ROUTES) {
          // Fails on a page that never hydrates or reports an error while starting.
          await open(s.browser, route);
          await startGame(s.browser);
          const until = Date.now() + perRoute * 1000 * (0.5 + rnd());
          while (Date.now() < until) {
            await pressRandomKey(s.browser, rnd);
            keys++;
            await new Promise((r) => setTimeout(r, 60 + rnd() * 140));
            if (rnd() < 0.01) await startGame(s.browser);
          }
          // Tab and Enter may follow a focused link, as keyboards do; what counts is
          // that a page of the program still answers.
          // The page in view, perhaps one a key led to, must have hydrated and reported nothing.
          const ready = await pageReady(s.browser, `the page in view after ${route}`).then(
            () => undefined,
            (e: Error) => e.message,
          );
          const state = await pageState(s.browser);
          if (state.route === null) problems.push(`${route}: no page of the program answers`);
          else if (ready) problems.push(ready);
        }
        if (round === 0) firstRoundKiB = webMemoryKiB(s.driver.pid!);
      }
      const endKiB = webMemoryKiB(s.driver.pid!);
      console.log(
        `soak: ${keys} keys; web process memory ${(firstRoundKiB / 1024).toFixed(1)} MiB after the first round, ` +
          `${(endKiB / 1024).toFixed(1)} MiB at the end (bound ${MEMORY_FACTOR}x + ${MEMORY_SLACK_MIB} MiB)`,
      );
      expect(problems).toEqual([]);
      expect(endKiB).toBeLessThanOrEqual(firstRoundKiB * MEMORY_FACTOR + MEMORY_SLACK_MIB * 1024);
    } finally {
      await s.close();
    }
  },
  (SECONDS + 600) * 1000,
);
