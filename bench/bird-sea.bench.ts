// Frame rate and key-to-paint latency of the bird and underwater games in the real program, on
// Hard with the sky or sea full, against the same figures on the idle menu of the same run.
// Prints figures; asserts nothing.
//   npx tsx bench/bird-sea.bench.ts
import { launch, open, shutdown, type Browser } from '../e2e/harness';
import { litKey, press } from './bird-sea-driver';

const KEYS = 240;
const FRAME_SECONDS = 10;
const FILL_SECONDS = 9;
const BUDGET_P95_MS = 8;

interface Probe {
  frames: number[];
  handled: number[];
  painted: number[];
}

function summary(values: readonly number[]) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  return { n: sorted.length, median: at(0.5), p95: at(0.95), max: sorted.at(-1) ?? 0 };
}

const fmt = (n: number) => n.toFixed(1);

/**
 * Records each frame's time stamp (negated outside play) and, per key, the delays until the page
 * has handled and rendered it and until the frame showing it has been painted.
 */
async function installProbe(browser: Browser, playingSelector: string) {
  await browser.execute((selector) => {
    const w = window as unknown as Probe;
    w.frames = [];
    w.handled = [];
    w.painted = [];
    const record = (now: number) => {
      w.frames.push(document.querySelector(selector) ? now : -now);
      requestAnimationFrame(record);
    };
    requestAnimationFrame(record);
    window.addEventListener(
      'keydown',
      (event) => {
        const start = event.timeStamp;
        // The next task runs after the game's handler and its render.
        setTimeout(() => w.handled.push(performance.now() - start), 0);
        requestAnimationFrame(() => setTimeout(() => w.painted.push(performance.now() - start), 0));
      },
      { capture: true },
    );
  }, playingSelector);
}

async function frameFigures(browser: Browser, keepPlaying: () => Promise<unknown>) {
  await browser.execute(() => void ((window as unknown as Probe).frames.length = 0));
  const end = Date.now() + FRAME_SECONDS * 1000;
  let most = 0;
  while (Date.now() < end) {
    most = Math.max(most, Number(await keepPlaying()));
    await browser.pause(200);
  }
  const frames = await browser.execute(() => (window as unknown as Probe).frames);
  const gaps = frames.slice(1).flatMap((t, i) => (t > 0 && frames[i] > 0 ? [t - frames[i]] : []));
  return { fps: 1000 / summary(gaps).median, longest: Math.max(...gaps), frames: gaps.length + 1, most };
}

async function keyFigures(browser: Browser, nextKey: (i: number) => Promise<void>) {
  await browser.execute(() => {
    const w = window as unknown as Probe;
    w.handled.length = 0;
    w.painted.length = 0;
  });
  for (let i = 0; i < KEYS; i++) await nextKey(i);
  await browser.pause(300);
  const { handled, painted } = await browser.execute(() => {
    const w = window as unknown as Probe;
    return { handled: w.handled, painted: w.painted };
  });
  return { handled: summary(handled), painted: summary(painted) };
}

interface Game {
  name: string;
  route: string;
  start: string;
  playing: string;
  objects: string;
}

const GAMES: readonly Game[] = [
  {
    name: 'bird',
    route: '/game/bird/',
    start: 'Start Bird Typing',
    playing: '[data-testid="bird-playing"]',
    objects: '[data-bird]',
  },
  {
    name: 'underwater',
    route: '/game/underwater/',
    start: 'Start Sea Animal Typing',
    playing: '[data-testid="sea-playing"]',
    objects: '[data-creature]',
  },
];

async function measure(browser: Browser, game: Game) {
  await open(browser, game.route);
  await installProbe(browser, game.playing);
  // The idle menu, as the floor of this machine in this run.
  await browser.pause(1500);
  const menuFrames = (await browser.execute(() => (window as unknown as Probe).frames)).map(Math.abs);
  const idleFrames = summary(menuFrames.slice(1).map((t, i) => t - menuFrames[i]));
  const idleKeys = await keyFigures(browser, () => browser.keys(['`']));

  await browser.$('button=Hard').click();
  await browser.$(`button=${game.start}`).click();
  const keepPlaying = async () => {
    if (await browser.$('button=Play Again').isExisting()) await browser.$('button=Play Again').click();
    return browser.execute((s) => document.querySelectorAll(s).length, game.objects);
  };
  await browser.pause(FILL_SECONDS * 1000);
  const frames = await frameFigures(browser, keepPlaying);
  // Hits and misses in turn: the lit key clears or advances the target, the backquote matches nothing.
  const keys = await keyFigures(browser, async (i) => {
    await keepPlaying();
    const lit = i % 2 === 0 ? await litKey(browser) : null;
    await (lit ? press(browser, lit) : browser.keys(['`']));
  });

  console.log(
    `${game.name} (hard, up to ${frames.most} in flight): median ${fmt(frames.fps)} fps, longest frame ${fmt(frames.longest)} ms over ${frames.frames} frames` +
      ` (idle menu: median frame ${fmt(idleFrames.median)} ms)`,
  );
  for (const what of ['handled', 'painted'] as const) {
    const f = keys[what];
    const idle = idleKeys[what];
    console.log(
      `${game.name} key-to-${what === 'handled' ? 'render' : 'paint '} over ${f.n} keys: median ${fmt(f.median)} ms, p95 ${fmt(f.p95)} ms, max ${fmt(f.max)} ms` +
        ` (budget p95 ${BUDGET_P95_MS} ms: ${f.p95 <= BUDGET_P95_MS ? 'within' : 'over'});` +
        ` idle menu p95 ${fmt(idle.p95)} ms, ratio ${fmt(f.p95 / Math.max(idle.p95, 0.1))}`,
    );
  }
}

const session = await launch();
try {
  for (const game of GAMES) await measure(session.browser, game);
} finally {
  await session.close();
  await shutdown();
}
