// Key-to-paint latency of the normal and dictionary games in the real program.
// An injected listener stamps each key press with its event time and again
// just after the next frame that follows it; the figures are printed next to
// the same measure on the idle normal page, where no game listens to keys.
// Run: npx tsx bench/games-latency.ts   (after building the test program)
import { launch, open, shutdown, type Browser } from '../e2e/harness';
import { keyPressesFor } from '../app/game/shared/keyPresses';
import { pressKeys } from './games-latency-driver';

const KEYS = Number(process.env.KEYS ?? 220);

async function inject(browser: Browser) {
  await browser.execute(() => {
    const w = window as unknown as { latencies: number[] };
    w.latencies = [];
    window.addEventListener('keydown', (e) => {
      if (e.key === 'Shift') return;
      const pressed = e.timeStamp;
      requestAnimationFrame(() => {
        // A message posted from the frame callback runs once that frame is painted.
        const channel = new MessageChannel();
        channel.port1.onmessage = () => w.latencies.push(performance.now() - pressed);
        channel.port2.postMessage(0);
      });
    });
  });
}

async function latencies(browser: Browser): Promise<number[]> {
  return browser.execute(() => (window as unknown as { latencies: number[] }).latencies);
}

const text = (browser: Browser, selector: string) =>
  browser.execute((sel) => document.querySelector(sel)?.textContent ?? '', selector);

/** Types the current text key by key, one action per key, until `count` keys are sent. */
async function typeTexts(browser: Browser, selector: string, count: number) {
  let sent = 0;
  while (sent < count) {
    const target = await text(browser, selector);
    if (target === '') throw new Error(`nothing to type at ${selector}`);
    for (const press of keyPressesFor(target)) {
      await pressKeys(browser, [press]);
      if (++sent >= count) break;
    }
    await browser
      .waitUntil(async () => (await text(browser, selector)) !== target || sent >= count, { timeout: 3000 })
      .catch(() => undefined);
  }
}

function summary(name: string, values: number[], reference?: number) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const ratio = reference ? `  (median ${(at(0.5) / reference).toFixed(2)}x the idle page)` : '';
  console.log(
    `${name.padEnd(22)} n=${String(sorted.length).padStart(3)}  median ${at(0.5).toFixed(1)} ms  p95 ${at(0.95).toFixed(1)} ms  max ${sorted[sorted.length - 1].toFixed(1)} ms${ratio}`,
  );
  return at(0.5);
}

const session = await launch();
const { browser } = session;
try {
  // Reference: the idle normal page, which has no game key listener.
  await open(browser, '/game/normal/');
  await inject(browser);
  for (let i = 0; i < 60; i++) await pressKeys(browser, [{ key: 'u', shift: false }]);
  await browser.pause(300);
  const idle = summary('idle page (reference)', await latencies(browser));

  await open(browser, '/game/normal/');
  await inject(browser);
  await browser.execute(() => (document.querySelector('.normal-game-action') as HTMLElement).click());
  await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
  await typeTexts(browser, '[data-target]', KEYS);
  await browser.pause(300);
  summary('normal game', await latencies(browser), idle);

  await open(browser, '/game/dictionary/');
  await browser.waitUntil(async () => (await text(browser, '[data-pool]')) !== '');
  await inject(browser);
  await browser.execute(() => {
    [...document.querySelectorAll('button')].find((b) => b.textContent === 'Hard')!.click();
    [...document.querySelectorAll('button')].find((b) => b.textContent?.includes('Start Game'))!.click();
    (document.activeElement as HTMLElement | null)?.blur();
  });
  await typeTexts(browser, '[data-word]', KEYS);
  await browser.pause(300);
  summary('dictionary game', await latencies(browser), idle);
} finally {
  await session.close();
  await shutdown();
}
