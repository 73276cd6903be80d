// Key-to-paint latency of the two practice pages in the real program.
// Run (after building the test binary): npx tsx bench/practice-latency.ts
//
// A probe injected into the page times each WebDriver key press from the
// keydown event's time stamp to: the page's first DOM change ("update"), the
// next animation frame after it ("frame"), and a task queued from that frame,
// which runs once the frame's style, layout and paint are done ("painted").
// The reference run answers the same keys on the same page with a trivial
// update (one text node) instead of the page's own handler, so the ratio
// separates the page's cost from the driver, event and frame clock. A third
// run turns CSS animations and transitions off, to show how much of the
// latency is the repainting of animated content rather than the page's script.
import { KEY_TABLE } from '../app/core/keymap';
import { launch, open, shutdown, type Browser } from '../e2e/harness';

/** Character -> the key value that types it (single-character outputs only). */
const KEY_FOR = new Map<string, string>([[' ', ' ']]);
for (const { key, lower, shiftKey, upper } of KEY_TABLE) {
  KEY_FOR.set(lower, key);
  if (upper.length === 1) KEY_FOR.set(upper, shiftKey);
}

function keysFor(text: string): string[] {
  return [...text].map((ch) => {
    const key = KEY_FOR.get(ch);
    if (key === undefined) throw new Error(`no key types ${JSON.stringify(ch)}`);
    return key;
  });
}

interface Sample {
  update: number;
  frame: number;
  painted: number;
}

function installProbe(trivial: boolean) {
  const w = window as unknown as { __latency: { samples: Sample[]; missed: number } };
  const state = { samples: [] as Sample[], missed: 0 };
  w.__latency = state;
  let pending: { t0: number; measuring: boolean } | null = null;
  let sink: HTMLElement | null = null;
  if (trivial) {
    sink = document.createElement('div');
    sink.style.cssText = 'position:fixed;left:0;bottom:0;font-size:10px';
    document.body.appendChild(sink);
  }
  window.addEventListener(
    'keydown',
    (event) => {
      if (pending && !pending.measuring) state.missed++;
      pending = { t0: event.timeStamp, measuring: false };
      if (sink) {
        // The reference: the page's handler never sees the key; one text node changes.
        event.stopImmediatePropagation();
        event.preventDefault();
        sink.textContent = event.key;
      }
    },
    true,
  );
  new MutationObserver(() => {
    const current = pending;
    if (!current || current.measuring) return;
    current.measuring = true;
    const update = performance.now() - current.t0;
    requestAnimationFrame(() => {
      const frame = performance.now() - current.t0;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        state.samples.push({ update, frame, painted: performance.now() - current.t0 });
        if (pending === current) pending = null;
      };
      channel.port2.postMessage(null);
    });
  }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
}

async function sampleCount(browser: Browser): Promise<number> {
  return browser.execute(() => (window as unknown as { __latency: { samples: unknown[] } }).__latency.samples.length);
}

/** Presses the keys one at a time, each after the previous one's frame has been painted. */
async function pressAll(browser: Browser, keys: readonly string[]) {
  for (const key of keys) {
    const before = await sampleCount(browser);
    await browser.keys([key]);
    await browser
      .waitUntil(async () => (await sampleCount(browser)) > before, { timeout: 2000, interval: 5 })
      .catch(() => undefined);
  }
}

async function samples(browser: Browser): Promise<{ samples: Sample[]; missed: number }> {
  return browser.execute(() => (window as unknown as { __latency: { samples: Sample[]; missed: number } }).__latency);
}

/** The keys of the exercise shown, then Enter to move on. */
async function lessonKeys(browser: Browser): Promise<string[]> {
  // Wait for the word list: its drills replace the four built-in exercises.
  await browser.waitUntil(
    async () => (await browser.execute(() => document.querySelectorAll('#learn-exercise-select option').length)) > 4,
  );
  const exercise = await browser.execute(() =>
    document.querySelector('.learn-target-text')!.getAttribute('aria-label')!,
  );
  return [...keysFor(exercise), 'Enter'];
}

/** The keys of the word shown, then Enter to move on. */
async function dictionaryKeys(browser: Browser): Promise<string[]> {
  await browser.waitUntil(async () => await browser.execute(() => !!document.querySelector('.dict-learn-word-pill')));
  return [
    ...keysFor(await browser.execute(() => document.querySelector('.dict-learn-word-pill')!.textContent)),
    'Enter',
  ];
}

const MIN_KEYS = 200;

const STILL_CSS = '*, *::before, *::after { animation: none !important; transition: none !important; }';

type Run = 'page' | 'still' | 'reference';

async function measure(browser: Browser, path: string, run: Run): Promise<{ samples: Sample[]; missed: number }> {
  await open(browser, path);
  const nextKeys = path === '/learn/' ? lessonKeys : dictionaryKeys;
  await nextKeys(browser);
  if (run === 'still') {
    await browser.execute((css: string) => {
      const style = document.createElement('style');
      style.textContent = css;
      document.head.appendChild(style);
    }, STILL_CSS);
  }
  await browser.execute(installProbe, run === 'reference');
  let pressed = 0;
  while (pressed < MIN_KEYS) {
    // In the reference run the page never advances, so the first target's keys repeat.
    const keys = await nextKeys(browser);
    await pressAll(browser, keys);
    pressed += keys.length;
  }
  return samples(browser);
}

function percentile(sorted: readonly number[], p: number): number {
  const at = Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1));
  return sorted[at];
}

function summary(values: readonly number[]) {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: percentile(sorted, 50), p95: percentile(sorted, 95) };
}

const fmt = (n: number) => n.toFixed(2).padStart(7);

const session = await launch();
try {
  for (const path of ['/learn/', '/dictionary/learn/']) {
    const runs = {
      page: await measure(session.browser, path, 'page'),
      still: await measure(session.browser, path, 'still'),
      reference: await measure(session.browser, path, 'reference'),
    };
    const counts = Object.entries(runs).map(([name, r]) => `${name} ${r.samples.length} (${r.missed} missed)`);
    console.log(`\n${path}: keys measured: ${counts.join(', ')}`);
    console.log(
      '  ms from keydown   page median / p95   no animations median / p95   reference median / p95   page/reference medians',
    );
    for (const stage of ['update', 'frame', 'painted'] as const) {
      const [own, still, ref] = [runs.page, runs.still, runs.reference].map((r) =>
        summary(r.samples.map((s) => s[stage])),
      );
      const ratio = ref.median > 0 ? (own.median / ref.median).toFixed(2) : '-';
      console.log(
        `  ${stage.padEnd(15)} ${fmt(own.median)} / ${fmt(own.p95)}        ${fmt(still.median)} / ${fmt(still.p95)}          ${fmt(ref.median)} / ${fmt(ref.p95)}     ${ratio}`,
      );
    }
  }
} finally {
  await session.close();
  await shutdown();
}
