// The browser edition in Debian's Chromium and Firefox (Firefox through WebDriver BiDi), driven by
// puppeteer-core with no browser of its own, over out-web/ served by a static server in a folder,
// as a project page on a shared host would be.
import puppeteer, { type Browser, type Page } from 'puppeteer-core';
import { createServer, type Server } from 'node:http';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import sirv from 'sirv';
import { keyPressesFor, type KeyPress } from '../app/shared/game/keyPresses';

export const ROOT = resolve(import.meta.dirname, '..');
export const EDITION = join(ROOT, 'out-web');
export const ARTIFACTS = join(ROOT, 'web-e2e', 'artifacts');
/** The folder the edition is published in on the test server. */
export const FOLDER = '/velmora/';

export type BrowserName = 'chromium' | 'firefox';
export const BROWSERS: readonly BrowserName[] = ['chromium', 'firefox'];

// Without these, Chromium calls home at every start and the closed network refuses it.
const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--window-size=1024,768',
];

export interface LaunchOptions {
  /** False to open a window on the display in DISPLAY (the benchmark's software rendering). */
  headless?: boolean;
  viewport?: { width: number; height: number };
  /** A profile to keep, so that the site's storage outlives this browser, as it does a restart. */
  userDataDir?: string;
}

export async function launchBrowser(name: BrowserName, options: LaunchOptions = {}): Promise<Browser> {
  const headless = options.headless ?? true;
  const defaultViewport = options.viewport ?? { width: 1024, height: 768 };
  const { userDataDir } = options;
  if (name === 'chromium') {
    return puppeteer.launch({
      browser: 'chrome',
      executablePath: '/usr/bin/chromium',
      headless,
      userDataDir,
      args: CHROMIUM_ARGS,
      defaultViewport,
    });
  }
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless,
    userDataDir,
    defaultViewport,
    extraPrefsFirefox: {
      'browser.shell.checkDefaultBrowser': false,
      'app.update.enabled': false,
      // Answers the prompt a page's request to keep its storage raises, as a learner would: yes.
      'dom.storageManager.prompt.testing': true,
      'dom.storageManager.prompt.testing.allow': true,
    },
  });
}

/** A static server of one copy of the edition in FOLDER; stopped and started again at the same address. */
export interface Site {
  readonly url: string;
  readonly dir: string;
  stop: () => Promise<void>;
  start: () => Promise<void>;
  close: () => Promise<void>;
}

export async function serveEdition(): Promise<Site> {
  const dir = await mkdtemp(join(tmpdir(), 'velmora-web-'));
  await cp(EDITION, dir, { recursive: true });
  const files = sirv(dir, { dev: true, etag: true });
  let server: Server | null = null;
  let port = 0;
  const start = () =>
    new Promise<void>((done) => {
      server = createServer((req, res) => {
        const url = req.url ?? '/';
        if (!url.startsWith(FOLDER)) {
          res.statusCode = 404;
          res.end('not here');
          return;
        }
        req.url = url.slice(FOLDER.length - 1);
        files(req, res, () => {
          // As static hosts do: the edition's own not-found page, with its status.
          res.statusCode = 404;
          res.setHeader('Content-Type', 'text/html; charset=utf-8');
          void readFile(join(dir, '404.html')).then((page) => res.end(page));
        });
      });
      server.listen(port, '127.0.0.1', () => {
        const address = server?.address();
        if (address && typeof address === 'object') port = address.port;
        done();
      });
    });
  const stop = () =>
    new Promise<void>((done) => {
      if (!server) return done();
      server.closeAllConnections();
      server.close(() => done());
      server = null;
    });
  await start();
  return {
    url: `http://127.0.0.1:${port}${FOLDER}`,
    dir,
    stop,
    start,
    close: async () => {
      await stop();
      await rm(dir, { recursive: true, force: true });
    },
  };
}

/**
 * Page errors and console errors of a page, from now on; not the line a browser logs for a
 * not-found page's own 404 status.
 */
export function collectErrors(page: Page): string[] {
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    if (message.text().includes('status of 404') && message.location().url === page.url()) return;
    errors.push(message.text());
  });
  return errors;
}

export interface EditionRun {
  browser: Browser;
  site: Site;
  page: Page;
  errors: string[];
  close: () => Promise<void>;
}

/**
 * A browser, a page in it and a fresh copy of the edition served to it. With `grantStorage`,
 * Chromium grants a request to keep the page's storage, as Firefox does by its launch settings.
 */
export async function openEdition(name: BrowserName, { grantStorage = false } = {}): Promise<EditionRun> {
  const [browser, site] = await Promise.all([launchBrowser(name), serveEdition()]);
  if (grantStorage && name === 'chromium') {
    await browser.defaultBrowserContext().overridePermissions(new URL(site.url).origin, ['persistent-storage']);
  }
  const page = await browser.newPage();
  return {
    browser,
    site,
    page,
    errors: collectErrors(page),
    close: async () => {
      await browser.close();
      await site.close();
    },
  };
}

/** Opens a page of the edition and waits until its script has hydrated it. */
export async function openPage(page: Page, url: string): Promise<void> {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-hydrated]', { timeout: 15_000 });
}

/** Resolves once the frames after the keys are drawn: a typing page draws its figures and the next lit key in the frame after a key's. */
export async function keysDrawn(page: Page): Promise<void> {
  await page.evaluate(async () => {
    for (let i = 0; i < 3; i++) await new Promise((done) => requestAnimationFrame(done));
  });
}

/** Real key presses, holding Shift where a press needs it, once they are drawn. */
export async function pressKeys(page: Page, presses: readonly KeyPress[]): Promise<void> {
  for (const { key, shift } of presses) {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key as Parameters<Page['keyboard']['press']>[0]);
    if (shift) await page.keyboard.up('Shift');
  }
  await keysDrawn(page);
}

export const typeText = (page: Page, text: string) => pressKeys(page, keyPressesFor(text));

export const textOf = (page: Page, selector: string) =>
  page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);

/** Waits until the edition's worker controls the page, so that it has cached every file. */
export async function workerControls(page: Page): Promise<void> {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return;
    await new Promise<void>((done) => navigator.serviceWorker.addEventListener('controllerchange', () => done()));
  });
}

/** A screenshot once every animation that ends (a dialog's fade) has ended. */
export async function saveScreenshot(page: Page, name: string): Promise<void> {
  await page.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.effect?.getComputedTiming().iterations !== Infinity)
        .map((a) => a.finished.catch(() => undefined)),
    ),
  );
  await mkdir(ARTIFACTS, { recursive: true });
  await writeFile(join(ARTIFACTS, name), await page.screenshot({ type: 'png' }));
}
