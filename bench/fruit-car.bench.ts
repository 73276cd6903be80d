// Frame rate and key-to-paint latency of the fruit and racing games in the real
// program, under heavy play. Prints figures; asserts nothing.
//   npx tsx bench/fruit-car.bench.ts
import { KEY_MAP } from '../app/core/keymap';
import { launch, open, shutdown, type Browser } from '../e2e/harness';

const KEYS = 240;

function summary(values: number[]) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { n: sorted.length, median: at(0.5), p95: at(0.95), max: sorted.at(-1) ?? 0 };
}

const fmt = (n: number) => n.toFixed(1);

/**
 * Records every frame's time stamp while a game is in play, and for each key
 * two delays from the key event: until the page has handled it and rendered
 * (the next task), and until the frame that shows it has been painted.
 */
async function installProbe(browser: Browser) {
  await browser.execute(() => {
    const w = window as unknown as Probe;
    w.frames = [];
    w.handled = [];
    w.painted = [];
    const root = document.querySelector('[data-game-state], [data-phase]')!;
    const record = (now: number) => {
      const state = root.getAttribute('data-game-state') ?? root.getAttribute('data-phase');
      w.frames.push(state === 'playing' ? now : -1);
      requestAnimationFrame(record);
    };
    requestAnimationFrame(record);
    window.addEventListener(
      'keydown',
      (event) => {
        const start = event.timeStamp;
        setTimeout(() => w.handled.push(performance.now() - start), 0);
        requestAnimationFrame(() => setTimeout(() => w.painted.push(performance.now() - start), 0));
      },
      { capture: true },
    );
  });
}

interface Probe {
  frames: number[];
  handled: number[];
  painted: number[];
}

/** Frame figures over `seconds` of play; `keepPlaying` restarts a finished game. */
async function frameFigures(browser: Browser, seconds: number, keepPlaying: () => Promise<void>) {
  await browser.execute(() => void ((window as unknown as Probe).frames.length = 0));
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await keepPlaying();
    await browser.pause(200);
  }
  const frames = await browser.execute(() => (window as unknown as Probe).frames);
  // Only gaps between two frames in play count; restarts are left out.
  const gaps = frames.slice(1).flatMap((t, i) => (t >= 0 && frames[i] >= 0 ? [t - frames[i]] : []));
  return { fps: 1000 / summary(gaps).median, longest: Math.max(...gaps), frames: gaps.length + 1 };
}

async function latency(browser: Browser, nextKey: () => Promise<string>) {
  await browser.execute(() => {
    const w = window as unknown as Probe;
    w.handled.length = 0;
    w.painted.length = 0;
  });
  for (let i = 0; i < KEYS; i++) await browser.keys([await nextKey()]);
  await browser.pause(300);
  const { handled, painted } = await browser.execute(() => {
    const w = window as unknown as Probe;
    return { handled: w.handled, painted: w.painted };
  });
  return { handled: summary(handled), painted: summary(painted) };
}

function printLatency(name: string, figures: Awaited<ReturnType<typeof latency>>) {
  for (const [what, f] of Object.entries(figures)) {
    console.log(
      `${name} key-to-${what === 'handled' ? 'render' : 'paint '} over ${f.n} keys: median ${fmt(f.median)} ms, p95 ${fmt(f.p95)} ms, max ${fmt(f.max)} ms`,
    );
  }
}

const keyFor = (text: string) => Object.keys(KEY_MAP).find((key) => KEY_MAP[key] === text) ?? '`';

const session = await launch();
const browser = session.browser;
try {
  // Fruit: Hard and Very Fast, the most tiles in flight.
  await open(browser, '/game/fruit-ninja/');
  await browser.$('button=Hard').click();
  await browser.$('button=Very Fast').click();
  await browser.$('button=Start Game').click();
  await installProbe(browser);
  // Play Again keeps the run going past the 60 s clock and lost lives.
  let mostTiles = 0;
  const fruitPlaying = async () => {
    const [state, tiles] = await browser.execute(() => [
      document.querySelector('[data-game-state]')?.getAttribute('data-game-state'),
      document.querySelectorAll('.fn-word').length,
    ]);
    mostTiles = Math.max(mostTiles, Number(tiles));
    if (state === 'finished') await browser.$('button=Play Again').click();
  };
  const fruitFrames = await frameFigures(browser, 10, fruitPlaying);
  console.log(
    `fruit (hard, very fast, up to ${mostTiles} tiles): median ${fmt(fruitFrames.fps)} fps, longest frame ${fmt(fruitFrames.longest)} ms over ${fruitFrames.frames} frames`,
  );
  const fruitKeys = await latency(browser, async () => {
    await fruitPlaying();
    const lowest = await browser.execute(() => document.querySelector<HTMLElement>('.fn-word')?.dataset.char ?? '');
    return keyFor(lowest);
  });
  printLatency('fruit', fruitKeys);

  // Race: hard.
  await open(browser, '/game/car/');
  await browser.$('button*=Hard').click();
  await browser.$('button*=Start Race').click();
  await browser.waitUntil(
    async () =>
      (await browser.execute(() => document.querySelector('[data-phase]')?.getAttribute('data-phase'))) === 'playing',
  );
  await installProbe(browser);
  const racePhase = () => browser.execute(() => document.querySelector('[data-phase]')?.getAttribute('data-phase'));
  const racePlaying = async () => {
    if ((await racePhase()) !== 'finished') return;
    await browser.$('button=Race Again').click();
    await browser.waitUntil(async () => (await racePhase()) === 'playing');
  };
  const raceFrames = await frameFigures(browser, 10, racePlaying);
  console.log(
    `race (hard): median ${fmt(raceFrames.fps)} fps, longest frame ${fmt(raceFrames.longest)} ms over ${raceFrames.frames} frames`,
  );
  let n = 0;
  const raceKeys = await latency(browser, async () => {
    await racePlaying();
    // Mostly correct keys, one wrong in four, so the race lasts and both paths are timed.
    const target = await browser.execute(() => document.querySelector('.race-prompt-char')?.textContent ?? '');
    return n++ % 4 === 3 ? '`' : keyFor(target);
  });
  printLatency('race', raceKeys);
} finally {
  await session.close();
  await shutdown();
}
