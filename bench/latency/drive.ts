// Types on one page of the real program at a steady pace and collects the probe's figures.
import type { Browser } from '../../e2e/harness';
import { open } from '../../e2e/harness';
import { sendKeys } from '../../e2e/keys';
import type { LatencyPage, Readiness } from './pages';
import { installProbe, type KeySample, type ProbeApi } from './probe';

export interface DriveOptions {
  keys: number;
  /** Milliseconds from one key to the next: the typing pace. */
  intervalMs: number;
  /** How long the frame rate of an animated game is recorded. */
  frameMs: number;
  /** Style rules added to the page before typing (to turn a feature off while profiling). */
  css?: string;
}

export interface PageRun {
  samples: KeySample[];
  /** Frame start times while recording, negated where the game was not in play. */
  frameTimes: number[];
  /** Seconds from the first key to the last. */
  seconds: number;
  rounds: number;
}

type ProbeWindow = Window & { __latency?: ProbeApi };

/** In the page: waits until no key is being measured, then finds (and clicks) the button labelled `label`. */
async function button(browser: Browser, label: string, { idle = false, click = false } = {}): Promise<boolean> {
  return await browser.execute(
    async (wanted, waitIdle, press) => {
      if (waitIdle) await (window as ProbeWindow).__latency?.idle();
      if (!wanted) return false;
      const all = [...document.querySelectorAll('button')];
      const found =
        all.find((b) => b.textContent?.trim() === wanted) ?? all.find((b) => b.textContent?.includes(wanted));
      if (found && press) {
        found.click();
        (document.activeElement as HTMLElement | null)?.blur();
      }
      return found !== undefined;
    },
    label,
    idle,
    click,
  );
}

async function click(browser: Browser, label: string) {
  if (!(await button(browser, label, { click: true }))) throw new Error(`no button "${label}"`);
}

async function waitReady(browser: Browser, ready: Readiness) {
  // Resource timing leaves out the program's own scheme, so the word list's load is not
  // seen; it is a small local file, loaded well within this pause.
  if (ready === 'word-list') return browser.pause(1000);
  await browser.waitUntil(
    () =>
      browser.execute((r) => {
        const el = document.querySelector(r.selector);
        if (!el) return false;
        if (r.atLeast === undefined) return true;
        const number = /\d[\d,]*/.exec(el.textContent ?? '');
        return number !== null && Number(number[0].replaceAll(',', '')) >= r.atLeast;
      }, ready),
    { timeout: 15000, timeoutMsg: `page not ready: ${JSON.stringify(ready)}` },
  );
}

async function waitPlaying(browser: Browser, page: LatencyPage) {
  const selector = page.playing;
  if (!selector) return;
  await browser.waitUntil(() => browser.execute((s) => document.querySelector(s) !== null, selector), {
    timeout: 10000,
    timeoutMsg: `${page.name}: not in play`,
  });
}

const NOTHING_TO_TYPE_MS = 10000;

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export async function drivePage(browser: Browser, page: LatencyPage, options: DriveOptions): Promise<PageRun> {
  await open(browser, page.route);
  if (options.css) {
    await browser.execute((css) => {
      const style = document.createElement('style');
      style.textContent = css;
      document.head.appendChild(style);
    }, options.css);
  }
  if (page.ready) await waitReady(browser, page.ready);
  await browser.execute(installProbe, {
    trivial: page.trivial ?? false,
    playing: page.playing ?? null,
    typed: page.typed ?? null,
  });
  for (const label of page.start ?? []) await click(browser, label);
  await waitPlaying(browser, page);
  if (page.warmupMs) await browser.pause(page.warmupMs);
  if (page.playing) {
    await browser.execute((ms) => (window as ProbeWindow).__latency!.recordFrames(ms), options.frameMs);
  }

  const next = page.keys();
  const began = Date.now();
  let due = began;
  let sent = 0;
  let rounds = 1;
  while (sent < options.keys) {
    // Each key goes once the previous one is answered and its time has come.
    if (await button(browser, page.again ?? '', { idle: true })) {
      await click(browser, page.again!);
      await waitPlaying(browser, page);
      rounds++;
      continue;
    }
    const press = await next(browser);
    if (!press) {
      if (Date.now() - due > NOTHING_TO_TYPE_MS) {
        const text = await browser.execute(() => document.querySelector('main')?.textContent?.slice(0, 300));
        throw new Error(`${page.name}: nothing to type for ${NOTHING_TO_TYPE_MS / 1000} s; the page shows: ${text}`);
      }
      await sleep(50);
      continue;
    }
    await sleep(due - Date.now());
    due = Date.now() + options.intervalMs;
    await sendKeys(browser, [press]);
    sent++;
  }
  const seconds = (Date.now() - began) / 1000;
  await button(browser, '', { idle: true });
  if (page.playing) await sleep(Math.max(0, began + options.frameMs - Date.now()));
  const [samples, frameTimes] = await browser.execute(() => {
    const probe = (window as ProbeWindow).__latency!;
    return [probe.takeSamples(), probe.frameTimes()] as const;
  });
  return { samples, frameTimes, seconds, rounds };
}
