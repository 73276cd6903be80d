// Soak: every route in turn, each game started and played with random keys at a
// typing pace, pages left mid-round and visited again, each round as another of three
// learners, changed through the top bar's chooser. Passes when no page reports a
// script error, a page of the program always answers, no page keeps adding listeners or
// timers as keys come, and the web process's memory stays bounded.
//   VELMORA_SOAK_SECONDS (default 600) sets the length, VELMORA_SOAK_SEED the key sequence.

import { ROUTES } from '../app/routes';
import { afterAll, expect, test } from 'vitest';
import { Key } from 'webdriverio';
import { FIRST_LEARNER } from '../app/core/progress/learners';
import { launch, open, pageReady, shutdown, type Browser } from './harness';
import { chooseTile, chooserUp, learnerSettled, openChooser, practisingAs, seedLearners } from './learners';
import { programProcesses, rssKiB } from './procs';

afterAll(shutdown);

const SECONDS = Number(process.env.VELMORA_SOAK_SECONDS ?? 600);
// Memory may grow by this factor over the first round's figure, plus slack for caches.
const MEMORY_FACTOR = 1.5;
const MEMORY_SLACK_MIB = 64;
// What a visit may add to the window's and document's listeners and to the running intervals
// while keys come: a round started again adds a few; one per key or per render adds dozens.
const LISTENER_GROWTH = 12;
const INTERVAL_GROWTH = 4;
const SAMPLE_EVERY_KEYS = 10;
const LEARNERS = [FIRST_LEARNER.name, 'Soak Two', 'Soak Three'];

interface Live {
  listeners: number;
  intervals: number;
  timeouts: number;
  /** The page's time origin: another page, which counts afresh, has another. */
  page: number;
}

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

/** Changes the learner through the chooser: the one the run asks for, or the top bar's. */
async function practiseAs(b: Browser, name: string) {
  await open(b, '/learn/');
  await learnerSettled(b);
  const asked = await b.execute(() => document.querySelector('.learner-chooser .learner-tile') !== null);
  if (asked) await chooserUp(b);
  else await openChooser(b);
  await chooseTile(b, name);
  await practisingAs(b, name);
}

/** What the page leaves running, as the test build counts it. */
async function live(b: Browser): Promise<Live> {
  const counted = await b.execute(() => {
    const count = (window as unknown as { velmoraLive?: () => Omit<Live, 'page'> }).velmoraLive;
    return count ? { ...count(), page: performance.timeOrigin } : null;
  });
  if (counted === null) throw new Error('the page counts nothing it runs: is this a test build?');
  return counted;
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
    const roundsKiB: number[] = [];
    let keys = 0;
    try {
      const end = Date.now() + SECONDS * 1000;
      const perRoute = Math.max(2, Math.min(10, SECONDS / ROUTES.length / 2));
      await seedLearners(s.browser, LEARNERS.slice(1));
      for (let round = 0; Date.now() < end || round === 0; round++) {
        await practiseAs(s.browser, LEARNERS[round % LEARNERS.length]);
        for (const route of ROUTES) {
          // Fails on a page that never hydrates or reports an error while starting.
          await open(s.browser, route);
          await startGame(s.browser);
          const until = Date.now() + perRoute * 1000 * (0.5 + rnd());
          // Counted from the first sample, once a game the visit started is under way.
          let first: Live | null = null;
          let last: Live | null = null;
          for (let pressed = 1; Date.now() < until; pressed++) {
            await pressRandomKey(s.browser, rnd);
            keys++;
            await new Promise((r) => setTimeout(r, 60 + rnd() * 140));
            if (rnd() < 0.01) await startGame(s.browser);
            if (pressed % SAMPLE_EVERY_KEYS === 0) {
              last = await live(s.browser);
              if (first?.page !== last.page) first = last;
            }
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
          if (first && last) {
            const grew = { listeners: last.listeners - first.listeners, intervals: last.intervals - first.intervals };
            if (grew.listeners > LISTENER_GROWTH || grew.intervals > INTERVAL_GROWTH) {
              problems.push(
                `${route}: the page kept adding as keys came: window and document listeners ${first.listeners} -> ` +
                  `${last.listeners}, intervals ${first.intervals} -> ${last.intervals} ` +
                  `(at most ${LISTENER_GROWTH} and ${INTERVAL_GROWTH} more)`,
              );
            }
          }
        }
        roundsKiB.push(webMemoryKiB(s.driver.pid!));
      }
      const mib = (kib: number) => (kib / 1024).toFixed(1);
      const bound = roundsKiB[0] * MEMORY_FACTOR + MEMORY_SLACK_MIB * 1024;
      const memory =
        `web process memory after each round ${roundsKiB.map(mib).join(', ')} MiB ` +
        `(bound ${mib(bound)} MiB: ${MEMORY_FACTOR}x the first + ${MEMORY_SLACK_MIB} MiB)`;
      console.log(`soak: ${keys} keys; ${memory}`);
      if (roundsKiB.some((kib) => kib > bound)) problems.push(`the ${memory} grew past its bound`);
      expect(problems).toEqual([]);
    } finally {
      await s.close();
    }
  },
  (SECONDS + 600) * 1000,
);
