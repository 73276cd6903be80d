// The latency benchmark in Chromium or Firefox: the browser edition served from a folder and
// driven by puppeteer-core behind the few WebDriver calls the benchmark makes, so that the
// same probe times the same pages in all three engines.
import type { Page } from 'puppeteer-core';
import { ORIGIN, ensureDisplay, type Browser } from '../../e2e/harness';
import { NAMED_KEYS } from '../../e2e/keys';
import { launchBrowser, serveEdition, type BrowserName } from '../../web-e2e/harness';

// The named keys' names, from the private-use codes WebDriver takes for them.
const NAMED = new Map(Object.entries(NAMED_KEYS).map(([name, code]) => [code, name]));

type KeyName = Parameters<Page['keyboard']['press']>[0];
const keyName = (key: string) => (NAMED.get(key) ?? key) as KeyName;
const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

interface WaitOptions {
  timeout?: number;
  interval?: number;
  timeoutMsg?: string;
}

function asWebDriver(page: Page, siteUrl: string): Browser {
  const driver = {
    execute: (fn: (...args: unknown[]) => unknown, ...args: unknown[]) => page.evaluate(fn, ...args),
    pause: sleep,
    async waitUntil(condition: () => Promise<unknown>, options: WaitOptions = {}) {
      const end = Date.now() + (options.timeout ?? 5000);
      while (!(await condition())) {
        if (Date.now() > end) throw new Error(options.timeoutMsg ?? 'waited in vain');
        await sleep(options.interval ?? 100);
      }
      return true;
    },
    url: (url: string) => page.goto(url.replace(`${ORIGIN}/`, siteUrl), { waitUntil: 'load' }),
    setWindowSize: (width: number, height: number) => page.setViewport({ width, height }),
    action() {
      const steps: ['down' | 'up', string][] = [];
      const chain = {
        down: (key: string) => (steps.push(['down', key]), chain),
        up: (key: string) => (steps.push(['up', key]), chain),
        async perform() {
          for (const [kind, key] of steps) await page.keyboard[kind](keyName(key));
        },
      };
      return chain;
    },
    async keys(keys: string[]) {
      for (const key of keys) await page.keyboard.press(keyName(key));
    },
  };
  return driver as unknown as Browser;
}

/** A window of `name` on this run's display, 800 by 600 as the program's, on the browser edition. */
export async function launchInBrowser(name: BrowserName): Promise<{ browser: Browser; close: () => Promise<void> }> {
  process.env.DISPLAY = await ensureDisplay();
  const [engine, site] = await Promise.all([
    launchBrowser(name, { headless: false, viewport: { width: 800, height: 600 } }),
    serveEdition(),
  ]);
  const page = await engine.newPage();
  // tsx names the functions it compiles through a helper that the page must have too.
  await page.evaluateOnNewDocument('globalThis.__name = function (f) { return f; };');
  // The record of page errors that the program's test build keeps.
  await page.evaluateOnNewDocument(() => {
    const errors: string[] = [];
    (window as unknown as { velmoraPageErrors: string[] }).velmoraPageErrors = errors;
    window.addEventListener('error', (event) => errors.push(event.message));
    window.addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
  });
  return {
    browser: asWebDriver(page, site.url),
    close: async () => {
      await engine.close();
      await site.close();
    },
  };
}
