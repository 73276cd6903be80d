// Starts the real program under Xvfb through WebKitWebDriver, and cleans up every
// process it started.

import { spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { remote } from 'webdriverio';
import { readPng, type Pixels } from './png';
import { alive, children as childProcesses, programProcesses } from './procs';

export const ROOT = resolve(import.meta.dirname, '..');
export const BUILD = process.env.VELMORA_BUILD_DIR ?? join(ROOT, 'build');
export const TEST_BINARY = join(BUILD, 'velmora-typing-tutor-test');
export const ORIGIN = 'velmora://app';
export const ARTIFACTS = join(ROOT, 'e2e', 'artifacts');

export type Browser = WebdriverIO.Browser;

const children = new Set<ChildProcess>();

function track(child: ChildProcess) {
  children.add(child);
  child.once('exit', () => children.delete(child));
  return child;
}

/** Kills a child and its process group, waiting for it to go. */
async function stop(child: ChildProcess) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((done) => child.once('exit', done));
  try {
    process.kill(-child.pid!, 'SIGTERM');
  } catch {
    child.kill('SIGTERM');
  }
  const timer = setTimeout(() => {
    try {
      process.kill(-child.pid!, 'SIGKILL');
    } catch {
      /* already gone */
    }
  }, 3000);
  await gone;
  clearTimeout(timer);
}

/** Waits until none of the processes runs any more. */
export function untilEnded(pids: number[], ms: number, what = 'the program to end') {
  return waitFor(what, () => (pids.some(alive) ? undefined : true), ms);
}

/** Waits for processes that were sent SIGTERM to end, killing any that outlast a grace period. */
async function ended(pids: number[]) {
  await untilEnded(pids, 3000).catch(() => {
    for (const pid of pids.filter(alive)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        /* ended meanwhile */
      }
    }
  });
  await untilEnded(pids, 5000, 'the program to end after SIGKILL');
}

async function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.unref();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as { port: number };
      server.close(() => done(port));
    });
  });
}

async function waitFor<T>(what: string, probe: () => Promise<T | undefined> | T | undefined, ms = 15000): Promise<T> {
  const end = Date.now() + ms;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

let display: string | undefined;

/** A display for the program: the caller's, or one Xvfb started here. */
export async function ensureDisplay(): Promise<string> {
  if (display) return display;
  if (process.env.DISPLAY && !process.env.VELMORA_E2E_XVFB) return (display = process.env.DISPLAY);
  // The server takes a free display itself and names it once it listens: two runs side by
  // side that picked the same free number would otherwise share, and one would end the other's.
  // -noreset: by default the server resets itself whenever its last client leaves, and drops
  // the connections that arrive meanwhile; a program started just after the previous one ended
  // (or between two looks at the window tree) then found no display and exited with 101.
  const xvfb = track(
    spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'], {
      detached: true,
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    }),
  );
  const number = await new Promise<string>((resolve, reject) => {
    let said = '';
    xvfb.stdio[3]!.on('data', (chunk: Buffer) => {
      said += chunk.toString();
      if (said.includes('\n')) resolve(said.trim());
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it named its display`)));
  });
  return (display = `:${number}`);
}

export interface Session {
  browser: Browser;
  driver: ChildProcess;
  home: string;
  close(): Promise<void>;
}

export interface LaunchOptions {
  binary?: string;
  /** A data home to reuse, so local storage carries over from an earlier run. */
  home?: string;
  /** Extra environment for the program (for example GTK_THEME for a dark appearance). */
  env?: Record<string, string>;
  width?: number;
  height?: number;
}

/** The environment of a program run: this run's display and a private data home. */
export async function programEnv(home: string): Promise<NodeJS.ProcessEnv> {
  return {
    ...process.env,
    DISPLAY: await ensureDisplay(),
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
  };
}

/** Starts the program through a fresh WebKitWebDriver and opens a session on its window. */
export async function launch(options: LaunchOptions = {}): Promise<Session> {
  const home = options.home ?? mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
  const port = await freePort();
  const env = { ...(await programEnv(home)), ...options.env };
  const driver = track(spawn('WebKitWebDriver', [`--port=${port}`], { env, detached: true, stdio: 'ignore' }));
  const browser = await waitFor('WebKitWebDriver', async () => {
    if (driver.exitCode !== null) throw new Error('WebKitWebDriver exited');
    try {
      return await remote({
        hostname: '127.0.0.1',
        port,
        path: '/',
        logLevel: 'silent',
        connectionRetryCount: 0,
        capabilities: {
          'wdio:enforceWebDriverClassic': true,
          'webkitgtk:browserOptions': { binary: options.binary ?? TEST_BINARY, args: [] },
        } as WebdriverIO.Capabilities,
      });
    } catch (e) {
      if (/ECONNREFUSED|Unable to connect/.test(String(e))) return undefined;
      throw e;
    }
  });
  await browser.setTimeout({ implicit: 0, pageLoad: 15000, script: 15000 });
  const session: Session = {
    browser,
    driver,
    home,
    async close() {
      // Let the program and its web processes end on their own first, so that what
      // they still have to write (local storage) reaches the disk before the kill.
      const { host } = programProcesses(driver.pid!);
      const program = host ? [host, ...childProcesses(host)] : [];
      await browser.deleteSession().catch(() => undefined);
      await untilEnded(program, 5000).catch(() => undefined);
      await stop(driver);
      // A process that outlives its driver may still be writing into the home removed below.
      await ended(program);
      if (!options.home) rmSync(home, { recursive: true, force: true });
    },
  };
  return session;
}

/** What a page has reported since before its first script ran (recorded by the test build). */
export async function pageErrors(browser: Browser): Promise<string[]> {
  const errors = await browser.execute(
    () => (window as unknown as { velmoraPageErrors?: string[] }).velmoraPageErrors ?? null,
  );
  if (errors === null) throw new Error('the page has no error record: is this a test build?');
  return errors;
}

/**
 * Waits until the page has loaded and its script has hydrated it, then fails with what the
 * page reported if it reported anything, from its first script on. The prerendered markup
 * and the head's theme are there without any script, so only the marker tells.
 */
export async function pageReady(browser: Browser, what = 'the page') {
  const hydrated = () =>
    browser.execute(() => document.readyState === 'complete' && document.documentElement.hasAttribute('data-hydrated'));
  await browser.waitUntil(hydrated, { timeout: 15000 }).catch(async () => {
    const errors = await pageErrors(browser).catch(String);
    throw new Error(`${what} never hydrated; it reported ${JSON.stringify(errors)}`);
  });
  // Effects run after the first paint; an error there belongs to the page's start too.
  await browser.execute(
    () => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
  );
  const errors = await pageErrors(browser);
  if (errors.length) throw new Error(`${what} reported errors: ${errors.join('; ')}`);
}

/** Waits until every animation that ends has ended: a card still flying in, a colour still fading. */
export async function animationsSettled(browser: Browser) {
  await browser.executeAsync((done: () => void) => {
    const finite = document.getAnimations().filter((a) => a.effect?.getComputedTiming().iterations !== Infinity);
    void Promise.all(finite.map((a) => a.finished.catch(() => undefined))).then(() => done());
  });
}

/**
 * What `read` gives once it equals `wanted`, or after `ms` what it gives then: for what a page
 * draws a frame after a key (its figures, the next lit key), which a read made as soon as the
 * key is sent may come before.
 */
export async function shownAs<T>(read: () => Promise<T>, wanted: T, ms = 3000): Promise<T> {
  const until = Date.now() + ms;
  for (;;) {
    const now = await read();
    if (JSON.stringify(now) === JSON.stringify(wanted) || Date.now() > until) return now;
    await new Promise((next) => setTimeout(next, 20));
  }
}

/** Navigates to a route of the program and waits until its page has loaded, hydrated and reported no error. */
export async function open(browser: Browser, path: string) {
  await browser.url(ORIGIN + path);
  await pageReady(browser, path);
}

/** Stops everything this harness started. */
export async function shutdown() {
  await Promise.all([...children].map(stop));
}

export { waitFor };

export interface Direct {
  child: ChildProcess;
  exited: Promise<number | null>;
  env: NodeJS.ProcessEnv;
}

/** Starts a program directly, without WebDriver, as a user would. */
export async function spawnProgram(binary: string, home: string, args: string[] = []): Promise<Direct> {
  const env = await programEnv(home);
  const child = track(spawn(binary, args, { env, detached: true, stdio: ['ignore', 'ignore', 'pipe'] }));
  const exited = new Promise<number | null>((done) => child.once('exit', (code) => done(code)));
  return { child, exited, env };
}

/** Top-level window titles on the display, read with xwininfo. */
export async function windowTitles(env: NodeJS.ProcessEnv): Promise<string[]> {
  const { execFileSync } = await import('node:child_process');
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { env, encoding: 'utf8' });
  return [...tree.matchAll(/^\s+0x[0-9a-f]+ "([^"]*)"/gm)].map((m) => m[1]);
}

/**
 * Whether a region of the X screen (by default where the program's window shows its page)
 * has more colours than a blank or half-drawn window: a grab of the screen, not the engine's snapshot.
 */
export async function screenPainted(env: NodeJS.ProcessEnv, region = '800x600+0+30'): Promise<boolean> {
  const { execFile } = await import('node:child_process');
  const { promisify } = await import('node:util');
  const grab = ['-window', 'root', '-crop', region, '-format', '%k', 'info:'];
  return Number((await promisify(execFile)('import', grab, { env })).stdout.trim()) > 16;
}

/** Position and size of a top-level window, from xwininfo. */
export async function geometry(title: string, env: NodeJS.ProcessEnv) {
  const { execFile } = await import('node:child_process');
  const { promisify } = await import('node:util');
  const { stdout } = await promisify(execFile)('xwininfo', ['-name', title], { env });
  const field = (name: string) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(stdout)?.[1]);
  return {
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    width: field('Width'),
    height: field('Height'),
  };
}

/**
 * Waits until a window is mapped, placed and drawn: the same grab of it twice running, with
 * more colours than a blank window. Returns where it is.
 */
export async function windowDrawn(title: string, env: NodeJS.ProcessEnv, ms = 15000) {
  const { execFile } = await import('node:child_process');
  const { promisify } = await import('node:util');
  let last = '';
  return waitFor(
    `${title} drawn`,
    async () => {
      const place = await geometry(title, env).catch(() => undefined);
      if (!place || !(place.width > 0 && place.height > 0)) return undefined;
      const region = `${place.width}x${place.height}+${place.x}+${place.y}`;
      if (!(await screenPainted(env, region))) return undefined;
      const grab = ['-window', 'root', '-crop', region, '-format', '%#', 'info:'];
      const { stdout } = await promisify(execFile)('import', grab, { env });
      const same = stdout === last;
      last = stdout;
      return same ? place : undefined;
    },
    ms,
  );
}

/** The display the programs of this run use. */
export function currentDisplay(): string | undefined {
  return display;
}

/**
 * Saves a screenshot to the artifacts folder. The driver's snapshot waits for the
 * next paint, which a still page never makes, so an invisible change keeps it painting.
 */
export async function screenshot(browser: Browser, name: string) {
  await browser.execute(() => {
    const root = document.documentElement;
    root.dataset.repaint = 'on';
    const flip = () => {
      if (root.dataset.repaint !== 'on') return void root.style.removeProperty('opacity');
      root.style.opacity = root.style.opacity === '0.999' ? '1' : '0.999';
      requestAnimationFrame(flip);
    };
    requestAnimationFrame(flip);
  });
  mkdirSync(ARTIFACTS, { recursive: true });
  try {
    await browser.saveScreenshot(artifact(name));
  } finally {
    await browser.execute(() => void delete document.documentElement.dataset.repaint);
  }
}

const artifact = (name: string) => join(ARTIFACTS, name.endsWith('.png') ? name : `${name}.png`);

/** Saves a screenshot as `screenshot` does and reads back its pixels: what the web view really painted. */
export async function screenshotPixels(browser: Browser, name: string): Promise<Pixels> {
  await screenshot(browser, name);
  return readPng(artifact(name));
}
