// The native host: window, routing through the page scheme, storage and exits.

import { createHash } from 'node:crypto';
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { Key } from 'webdriverio';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import {
  BUILD,
  ROOT,
  currentDisplay,
  launch,
  open,
  shutdown,
  screenPainted,
  spawnProgram,
  waitFor,
  windowTitles,
  type Session,
} from './harness';

const run = promisify(execFile);
const RELEASE = join(BUILD, 'velmora-typing-tutor');

afterAll(shutdown);

/** What the test build has refused since the page in view loaded: "navigation URL" or "new-window URL". */
const refusals = (s: Session) =>
  s.browser.execute(() => (window as unknown as { velmoraRefusedNavigations: string[] }).velmoraRefusedNavigations);

describe('pages through the page scheme', () => {
  let s: Session;
  const local = { url: '', requests: 0, server: createServer() };
  beforeAll(async () => {
    local.server.on('request', (_request, response) => {
      local.requests++;
      response.end('<title>outside</title><p>outside the program');
    });
    await new Promise<void>((done) => local.server.listen(0, '127.0.0.1', done));
    local.url = `http://127.0.0.1:${(local.server.address() as AddressInfo).port}/outside.html`;
    s = await launch();
  });
  afterAll(async () => {
    await s?.close();
    local.server.close();
  });

  test('opens on the home page with the window title', async () => {
    expect(await s.browser.getUrl()).toBe('velmora://app/index.html');
    expect(await s.browser.getTitle()).toBe('Velmora Typing Tutor');
    expect(await s.browser.execute(() => window.innerWidth)).toBe(800);
    expect(await s.browser.execute(() => window.innerHeight)).toBe(600);
  });

  test.each([
    ['/', '/'],
    ['/game/car/', '/game/car/'],
    ['/game/car', '/game/car/'],
    ['/learn-typing', '/learn-typing/'],
    ['/no/such/page/', '/'],
    ['/no/such/picture.svg', '/'],
    ['/game//', '/'],
    ['/Game/', '/'],
    ['/404', '/404/'],
  ])('%s serves the page of route %s', async (path, route) => {
    await open(s.browser, path);
    const served = await s.browser.execute(() => document.querySelector('[data-route]')?.getAttribute('data-route'));
    expect(served).toBe(route);
  });

  test('a page fetches the word list byte for byte as JSON', async () => {
    await open(s.browser, '/');
    const got = await s.browser.execute(async () => {
      const response = await fetch('/englishtopwo.json?cache=no#x');
      const bytes = new Uint8Array(await response.arrayBuffer());
      return {
        status: response.status,
        type: response.headers.get('content-type'),
        hex: Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(''),
      };
    });
    const source = readFileSync(join(ROOT, 'assets', 'englishtopwo.json'));
    expect(got.status).toBe(200);
    expect(got.type).toBe('application/json');
    const hash = (b: Buffer) => createHash('sha256').update(b).digest('hex');
    expect(hash(Buffer.from(got.hex, 'hex'))).toBe(hash(source));
    // Asat before dot below, as typed, survives the trip.
    expect(Buffer.from(got.hex, 'hex').toString('utf8')).toContain('\u103a\u1037');
  });

  test.each([
    ['a link', () => 'https://example.com/'],
    // A page on this machine would load at once if the rule let it through.
    ['a local web page', () => local.url],
  ])('leaving the program by %s is refused', async (_what, target) => {
    const url = target();
    await open(s.browser, '/');
    await s.browser.execute(() => void ((window as unknown as { stayed: boolean }).stayed = true));
    await s.browser.execute((u) => void (window.location.href = u), url);
    await s.browser.waitUntil(async () => (await refusals(s)).includes(`navigation ${url}`), {
      timeoutMsg: `no refusal of ${url}`,
    });
    expect(await s.browser.getUrl()).toBe('velmora://app/');
    expect(await s.browser.execute(() => (window as unknown as { stayed?: boolean }).stayed)).toBe(true);
    expect(local.requests).toBe(0);
  });

  // Clicked, as a user would: the engine blocks a window.open() that no click asked for.
  test.each([
    ['a link with target=_blank', '<a id="ask" target="_blank" href="/game/">new window</a>'],
    ['window.open() from a click', '<button id="ask" onclick="window.open(\'/game/\')">new window</button>'],
  ])('a page asking for a new window by %s opens none and stays', async (_how, html) => {
    await open(s.browser, '/');
    const env = { ...process.env, DISPLAY: currentDisplay() };
    const before = await windowTitles(env);
    expect(before).toContain('Velmora Typing Tutor');
    await s.browser.execute((h) => {
      const box = document.createElement('div');
      box.style.cssText = 'position:fixed;left:10px;top:10px;z-index:9999';
      box.innerHTML = h;
      document.body.append(box);
    }, html);
    await s.browser.$('#ask').click();
    await s.browser.waitUntil(async () => (await refusals(s)).includes('new-window velmora://app/game/'), {
      timeoutMsg: 'no refusal of the new window',
    });
    expect(await windowTitles(env)).toEqual(before);
    expect(await s.browser.getUrl()).toBe('velmora://app/');
  });
});

test('local storage survives a restart', async () => {
  const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
  try {
    const first = await launch({ home });
    await first.browser.execute(() => localStorage.setItem('velmora-e2e', 'kept'));
    await first.close();
    const second = await launch({ home });
    expect(await second.browser.execute(() => localStorage.getItem('velmora-e2e'))).toBe('kept');
    await second.close();
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
});

describe('the release build as a user starts it', () => {
  test('opens its titled window, ignores arguments, and exits 0 when the window is closed', async () => {
    const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
    const program = await spawnProgram(RELEASE, home, ['--help', '/etc/passwd', 'velmora://elsewhere']);
    try {
      await waitFor('the window', async () =>
        (await windowTitles(program.env)).includes('Velmora Typing Tutor') ? true : undefined,
      );
      await run(join(BUILD, 'x11-window'), ['close', 'Velmora Typing Tutor'], { env: program.env });
      expect(await program.exited).toBe(0);
    } finally {
      program.child.kill('SIGKILL');
      rmSync(home, { recursive: true, force: true });
    }
  });

  test('exits 101 with a message when it cannot open a display', async () => {
    const { code, stderr } = await new Promise<{ code: number | null; stderr: string }>((done) => {
      const child = execFile(RELEASE, [], { env: { ...process.env, DISPLAY: ':9999', WAYLAND_DISPLAY: '' } }, () => {});
      let err = '';
      child.stderr!.on('data', (d) => (err += d));
      child.once('exit', (c) => done({ code: c, stderr: err }));
    });
    expect(code).toBe(101);
    expect(stderr).toMatch(/error while running the application/);
  });
});

test('the window really paints the home page on the screen', async () => {
  const s = await launch();
  try {
    await open(s.browser, '/');
    // A grab of the X screen, not the engine's own snapshot: a blank window shows one colour.
    const env = { ...process.env, DISPLAY: currentDisplay() };
    await waitFor('the home page on the screen', async () => (await screenPainted(env)) || undefined, 15000);
  } finally {
    await s.close();
  }
});

describe('keys', () => {
  test('Control with a character key reaches the page', async () => {
    const s = await launch();
    try {
      await s.browser.execute(() => {
        (window as unknown as { seen: string[] }).seen = [];
        addEventListener('keydown', (e) =>
          (window as unknown as { seen: string[] }).seen.push(`${e.ctrlKey ? 'C-' : ''}${e.key}`),
        );
      });
      await s.browser.action('key').down(Key.Ctrl).down('r').up('r').down('f').up('f').up(Key.Ctrl).perform();
      await s.browser.keys(['u']);
      const seen = await s.browser.execute(() => (window as unknown as { seen: string[] }).seen);
      expect(seen).toEqual(['C-Control', 'C-r', 'C-f', 'u']);
    } finally {
      await s.close();
    }
  });

  test('F11 puts the window in full screen, and F11 again brings it back', async () => {
    const s = await launch();
    const env = { ...process.env, DISPLAY: currentDisplay() };
    // The display has no window manager: this one answers full-screen requests only.
    const manager = spawn(join(BUILD, 'x11-window'), ['full-screen-manager'], {
      env,
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    try {
      await new Promise((ready) => manager.stdout.once('data', ready));
      const size = () => s.browser.execute(() => [innerWidth, innerHeight]);
      expect(await size()).toEqual([800, 600]);
      await run(join(BUILD, 'x11-window'), ['keys', 'Velmora Typing Tutor', 'F11'], { env });
      // The whole 1920 x 1200 screen: the page below the menu bar is as wide as the screen.
      await s.browser.waitUntil(async () => (await size())[0] === 1920, { timeoutMsg: 'never full screen' });
      expect((await size())[1]).toBeGreaterThan(1100);
      await run(join(BUILD, 'x11-window'), ['keys', 'Velmora Typing Tutor', 'F11'], { env });
      await s.browser.waitUntil(async () => (await size())[0] === 800, { timeoutMsg: 'never back from full screen' });
      expect(await size()).toEqual([800, 600]);
    } finally {
      manager.kill();
      await s.close();
    }
  });

  test.each([
    ['Quit', 'q'],
    ['Close Window', 'w'],
  ])('%s (Control+%s) pressed on the window ends the program with status 0', async (_item, key) => {
    const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
    const program = await spawnProgram(RELEASE, home);
    try {
      await waitFor('the window', async () =>
        (await windowTitles(program.env)).includes('Velmora Typing Tutor') ? true : undefined,
      );
      // The window takes keys once it shows the page.
      await waitFor('the home page on the screen', async () => (await screenPainted(program.env)) || undefined, 30000);
      await run(join(BUILD, 'x11-window'), ['keys', 'Velmora Typing Tutor', 'Control_L', key], { env: program.env });
      expect(await program.exited).toBe(0);
    } finally {
      program.child.kill('SIGKILL');
      rmSync(home, { recursive: true, force: true });
    }
  });
});
