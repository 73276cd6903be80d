// The frame in the real program: menus and back buttons, the theme and its stored
// preference, the footer, the not-found page, the Karen font, and screenshots.

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { DOCUMENT_ROUTES, routePath } from '../app/routes';
import {
  ORIGIN,
  animationsSettled,
  launch,
  open,
  pageReady,
  screenshotPixels,
  shutdown,
  type Browser,
  type Session,
} from './harness';
import { KAREN_FONT_ROUTES, karenFaces } from './fonts';
import { setViewport } from './keyboard-panel';
import type { Pixels } from './png';

afterAll(shutdown);

const route = (b: Browser) =>
  b.execute(() => document.querySelector('[data-route]')?.getAttribute('data-route') ?? null);

/** Follows a link by its visible title, as a click, and waits for the next page. */
async function follow(b: Browser, selector: string, text?: string) {
  const links = await b.$$(selector).getElements();
  for (const link of links) {
    if (text === undefined || (await link.getText()).includes(text)) {
      const before = await b.getUrl();
      await link.click();
      await b.waitUntil(
        async () => (await b.getUrl()) !== before && (await b.execute(() => document.readyState)) === 'complete',
      );
      return;
    }
  }
  throw new Error(`no ${selector} with ${text}`);
}

const themeState = (b: Browser) =>
  b.execute(() => ({
    theme: document.documentElement.getAttribute('data-theme'),
    scheme: document.documentElement.style.colorScheme,
    stored: localStorage.getItem('velmora-theme'),
    label: document.querySelector('.theme-toggle')?.getAttribute('aria-label'),
  }));

/** The theme once the page has applied it after loading. */
async function settledTheme(b: Browser) {
  await b.waitUntil(async () => (await themeState(b)).theme !== null);
  return themeState(b);
}

describe('navigation', () => {
  let s: Session;
  beforeAll(async () => {
    s = await launch();
  });
  afterAll(() => s?.close());

  test.each([
    ['/', '.menu-card', 'Learn Typing', '/learn-typing/'],
    ['/', '.menu-card', 'Typing Game', '/game/'],
    ['/learn-typing/', '.menu-card', 'Learn Typing', '/learn/'],
    ['/learn-typing/', '.menu-card', 'Dictionary Typing', '/dictionary/learn/'],
    ['/learn-typing/', '.menu-card', 'Adaptive Practice', '/practice/'],
    ['/learn-typing/', '.menu-card', 'My Progress', '/progress/'],
    ['/game/', '.menu-card', 'Normal Typing Game', '/game/normal/'],
    ['/game/', '.menu-card', 'Fruit Ninja Typing', '/game/fruit-ninja/'],
    ['/game/', '.menu-card', 'Dictionary Typing Game', '/game/dictionary/'],
    ['/game/', '.menu-card', 'Racing Car Typing', '/game/car/'],
    ['/game/', '.menu-card', 'Bird Typing', '/game/bird/'],
    ['/game/', '.menu-card', 'Underwater Sea Animal Typing', '/game/underwater/'],
    ['/learn-typing/', '.back-button', 'Home', '/'],
    ['/game/', '.back-button', 'Home', '/'],
    ['/learn/', '.back-button', 'Learn Back', '/learn-typing/'],
    ['/dictionary/learn/', '.back-button', 'Back', '/learn-typing/'],
    ['/practice/', '.back-button', 'Learn Back', '/learn-typing/'],
    ['/progress/', '.back-button', 'Learn', '/learn-typing/'],
    ['/game/normal/', '.back-button', 'Games', '/game/'],
    ['/game/fruit-ninja/', '.back-button', 'Games', '/game/'],
    ['/game/dictionary/', '.back-button', 'Games', '/game/'],
    ['/game/car/', '.back-button', 'Games', '/game/'],
    ['/game/bird/', '.back-button', 'Games', '/game/'],
    ['/game/underwater/', '.back-button', 'Games', '/game/'],
  ])('on %s, %s "%s" leads to %s', async (from, selector, text, to) => {
    await open(s.browser, from);
    await follow(s.browser, selector, text);
    expect(await route(s.browser)).toBe(to);
  });

  test('the footer shows on the home page only', async () => {
    for (const [path, footers] of [
      ['/', 1],
      ['/learn-typing/', 0],
      ['/game/', 0],
      ['/learn/', 0],
      ['/game/car/', 0],
    ] as const) {
      await open(s.browser, path);
      expect(await s.browser.execute(() => document.querySelectorAll('.menu-footer').length)).toBe(footers);
    }
  });

  test('the not-found page answers at /404 inside the frame', async () => {
    await open(s.browser, '/404');
    const page = await s.browser.execute(() => ({
      title: document.title,
      text: document.querySelector('.app-content')?.textContent,
      toggle: !!document.querySelector('.theme-toggle'),
      topBar: !!document.querySelector('.page-top-bar'),
    }));
    expect(page.title).toBe('404: This page could not be found.');
    expect(page.text).toContain('404');
    expect(page.text).toContain('This page could not be found.');
    expect(page.toggle).toBe(true);
    expect(page.topBar).toBe(false);
  });

  test.each(DOCUMENT_ROUTES.map((r) => [routePath(r), r] as const))(
    '%s hydrates with no page error, with the Karen face loaded where it shows Karen text and absent elsewhere',
    async (path, expected) => {
      await open(s.browser, path);
      expect(await route(s.browser)).toBe(expected);
      const karen = (KAREN_FONT_ROUTES as readonly string[]).includes(expected);
      expect(await karenFaces(s.browser)).toEqual(karen ? ['loaded'] : []);
    },
  );

  test('the Karen font draws Karen text on a practice page', async () => {
    await open(s.browser, '/learn/');
    const font = await s.browser.execute(async () => {
      await document.fonts.load('32px velmoraFont', 'ကၠ');
      const probe = (family: string) => {
        const span = document.createElement('span');
        span.style.font = `32px ${family}`;
        span.style.position = 'absolute';
        span.textContent = 'ဟာလေဝ်လောဝ်ထီႋ';
        document.body.append(span);
        const width = span.getBoundingClientRect().width;
        span.remove();
        return width;
      };
      const el = document.createElement('span');
      el.className = 'karen-font';
      document.body.append(el);
      const family = getComputedStyle(el).fontFamily;
      el.remove();
      const faces = [...document.fonts].map((f) => `${f.family.replace(/"/g, '')}:${f.status}`);
      return { family, faces, velmora: probe('velmoraFont'), fallback: probe('"velmoraFont Fallback"') };
    });
    expect(font.family).toMatch(/^"?velmoraFont"?,/);
    expect(font.faces).toContain('velmoraFont:loaded');
    // The fallback face is sized to the real one, so the swap barely moves the layout.
    expect(Math.abs(font.fallback - font.velmora) / font.velmora).toBeLessThan(0.35);
  });

  test("the landscape behind the page is drawn at the window's size, kept for the next page, drawn again after a resize, and looks as before", async () => {
    const b = s.browser;
    /** The size of the drawn picture once the page shows it, or null while the style sheet's own shows. */
    const drawn = () =>
      b.execute(async () => {
        const url = /url\("(data:[^"]+)"\)/.exec(getComputedStyle(document.documentElement).backgroundImage)?.[1];
        if (!url) return null;
        const picture = new Image();
        picture.src = url;
        await picture.decode();
        return [picture.naturalWidth, picture.naturalHeight];
      });
    const viewport = () => b.execute(() => [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio]);
    await open(b, '/');
    await b.waitUntil(async () => (await drawn()) !== null, { timeout: 10_000 });
    expect(await drawn()).toEqual(await viewport());
    // The cards still fading in would tell the two pictures apart.
    await animationsSettled(b);
    const shot = await screenshotPixels(b, 'backdrop-drawn');
    // The style sheet's own picture, for the same window: the two must look alike.
    await b.execute(() => document.documentElement.style.setProperty('--backdrop', 'initial'));
    const plain = await screenshotPixels(b, 'backdrop-plain');
    let difference = 0;
    for (let y = 0; y < shot.height; y += 2)
      for (let x = 0; x < shot.width; x += 2)
        shot.at(x, y).forEach((v, i) => (difference += Math.abs(v - plain.at(x, y)[i])));
    expect(difference / ((shot.width / 2) * (shot.height / 2) * 3)).toBeLessThan(1);

    expect(await b.execute(() => (JSON.parse(sessionStorage.getItem('velmora-backdrop') ?? '[]') as string[])[0])).toBe(
      (await viewport()).join('x'),
    );
    // The next page of the same size takes the one drawn before, as it starts.
    await open(b, '/learn-typing/');
    expect(await b.execute(() => document.documentElement.style.getPropertyValue('--backdrop'))).toMatch(
      /^url\("data:image\/png/,
    );
    await setViewport(b, 640, 480);
    await b.waitUntil(async () => JSON.stringify(await drawn()) === JSON.stringify(await viewport()), {
      timeout: 10_000,
    });
    await setViewport(b, 800, 600);
  });
});

describe('theme', () => {
  test('the toggle switches the theme, and the choice survives a restart', async () => {
    const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
    try {
      const first = await launch({ home });
      await first.browser.waitUntil(async () => (await themeState(first.browser)).stored !== null);
      expect(await themeState(first.browser)).toEqual({
        theme: 'light',
        scheme: 'light',
        stored: 'light',
        label: 'Switch to dark mode',
      });
      await first.browser.$('.theme-toggle').click();
      await first.browser.waitUntil(async () => (await themeState(first.browser)).theme === 'dark');
      expect(await themeState(first.browser)).toEqual({
        theme: 'dark',
        scheme: 'dark',
        stored: 'dark',
        label: 'Switch to light mode',
      });
      await open(first.browser, '/game/');
      expect((await settledTheme(first.browser)).theme).toBe('dark');
      await first.close();

      const second = await launch({ home });
      expect((await settledTheme(second.browser)).theme).toBe('dark');
      await second.close();
    } finally {
      rmSync(home, { recursive: true, force: true });
    }
  });

  test('a first run with a dark system appearance stores dark, and a later light run keeps it', async () => {
    const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
    try {
      const dark = await launch({ home, env: { GTK_THEME: 'Adwaita:dark' } });
      expect(await dark.browser.execute(() => matchMedia('(prefers-color-scheme: dark)').matches), 'dark system').toBe(
        true,
      );
      await dark.browser.waitUntil(async () => (await themeState(dark.browser)).stored === 'dark', {
        timeoutMsg: 'dark never stored',
      });
      expect((await themeState(dark.browser)).theme, 'dark run').toBe('dark');
      await dark.close();

      const light = await launch({ home });
      expect(
        await light.browser.execute(() => matchMedia('(prefers-color-scheme: dark)').matches),
        'light system',
      ).toBe(false);
      expect((await settledTheme(light.browser)).theme, 'later light run').toBe('dark');
      // A damaged stored value counts as none. Written once the page has hydrated: its own
      // store of the theme it applied would otherwise come after it.
      await pageReady(light.browser);
      await light.browser.execute(() => localStorage.setItem('velmora-theme', 'Dark'));
      await open(light.browser, '/game/');
      await light.browser.waitUntil(async () => (await themeState(light.browser)).stored !== 'Dark', {
        timeoutMsg: 'damaged value never replaced',
      });
      expect(await themeState(light.browser), 'after a damaged value').toMatchObject({
        theme: 'light',
        stored: 'light',
      });
      await light.close();
    } finally {
      rmSync(home, { recursive: true, force: true });
    }
  });
});

/**
 * Writes a route's HTML, as the program serves it, into a frame of the page (written, not
 * navigated to: the program lets no frame navigate elsewhere) with one probe added as the
 * body's first child. A classic script there runs once the head's style sheets have loaded
 * and before any of the body is parsed: before anything of the page can be painted and
 * before the page's own (module) script runs. The theme it finds is the one the first frame
 * is painted in; it also reads the body's background in the first frame after it, to compare
 * with the background once the page script has applied the theme.
 */
function firstFrameTheme(b: Browser, path: string, origin: string) {
  return b.execute(
    async (p, base) => {
      interface Look {
        theme: string | null;
        scheme: string;
        background: string;
      }
      const look = (w: Window): Look => {
        const style = w.getComputedStyle(w.document.body);
        return {
          theme: w.document.documentElement.getAttribute('data-theme'),
          scheme: w.document.documentElement.style.colorScheme,
          // The theme's veil and colour; the landscape under the veil is the same in both themes,
          // and is swapped for one drawn at the window's size once the page script has run.
          background: `${style.backgroundImage.replace(/, url\(.*$/, '')} ${style.backgroundColor}`,
        };
      };
      type Probed = Window & { look: typeof look; atBody: Look; firstFrame: Promise<Look> };
      const probe =
        '<script>window.atBody = parent.look(window);' +
        'window.firstFrame = new Promise((done) => requestAnimationFrame(() => done(parent.look(window))));</script>';
      const html = (await (await fetch(p)).text())
        .replace('<head>', `<head><base href="${base}${p}">`)
        .replace('<body>', `<body>${probe}`);
      (window as unknown as Probed).look = look;
      const frame = document.createElement('iframe');
      frame.style.cssText = 'position:fixed;inset:0;width:800px;height:600px;border:0;z-index:999';
      document.body.append(frame);
      const w = frame.contentWindow as Probed;
      const loaded = new Promise((done) => frame.addEventListener('load', done, { once: true }));
      w.document.open();
      w.document.write(html);
      w.document.close();
      // The probe runs once the style sheets are in; the frame is in view, so it gets frames.
      await loaded;
      const first = await w.firstFrame;
      // Settled: the page script has read, applied and stored the theme.
      for (let i = 0; i < 100 && !w.document.querySelector('.theme-toggle[aria-label="Switch to light mode"]'); i++)
        await new Promise((r) => setTimeout(r, 50));
      const settled = look(w);
      frame.remove();
      return { atBody: w.atBody, first, settled };
    },
    path,
    origin,
  );
}

test('with the dark theme stored, every route is dark from its first frame', async () => {
  const s = await launch();
  try {
    // Once the first page has stored its theme, store dark, and load a page in it.
    await s.browser.waitUntil(async () => (await themeState(s.browser)).stored !== null);
    await s.browser.execute(() => localStorage.setItem('velmora-theme', 'dark'));
    await open(s.browser, '/');
    for (const route of DOCUMENT_ROUTES) {
      const path = routePath(route);
      const { atBody, first, settled } = await firstFrameTheme(s.browser, path, ORIGIN);
      expect(settled, path).toMatchObject({ theme: 'dark', scheme: 'dark' });
      expect(atBody, `${path} before the body`).toMatchObject({ theme: 'dark', scheme: 'dark' });
      expect(first, `${path} first frame`).toEqual(settled);
    }
  } finally {
    await s.close();
  }
});

test('screenshots of the menus and the not-found page in both themes', async () => {
  const s = await launch();
  try {
    const brightness: Record<string, Record<string, number>> = {};
    for (const theme of ['light', 'dark']) {
      await s.browser.execute((t) => localStorage.setItem('velmora-theme', t), theme);
      for (const [name, path] of [
        ['home', '/'],
        ['games', '/game/'],
        ['learn', '/learn-typing/'],
        ['not-found', '/404'],
      ]) {
        await open(s.browser, path);
        // The page script has applied the stored theme, and every face the page uses is in.
        expect(await themeState(s.browser), `${name} ${theme}`).toMatchObject({
          theme,
          label: theme === 'dark' ? 'Switch to light mode' : 'Switch to dark mode',
        });
        await s.browser.waitUntil(async () => (await s.browser.execute(() => document.fonts.status)) === 'loaded', {
          timeoutMsg: `${name} ${theme}: the page's fonts never finished loading`,
        });
        const shot = await screenshotPixels(s.browser, `frame-${name}-${theme}`);
        expect([shot.width, shot.height], `${name} ${theme}`).toEqual([800, 600]);
        (brightness[name] ??= {})[theme] = meanBrightness(shot);
      }
    }
    // Each menu's dark picture is clearly darker than its light one; the not-found page follows
    // the system's appearance (light here) whatever the stored theme, so stays white in both.
    for (const [name, { light, dark }] of Object.entries(brightness)) {
      const figures = `${name}: dark ${dark.toFixed(0)} against light ${light.toFixed(0)}`;
      if (name === 'not-found') {
        expect(Math.min(light, dark), figures).toBeGreaterThan(700);
        expect(Math.abs(light - dark), figures).toBeLessThan(10);
      } else expect(dark, figures).toBeLessThan(light - 40);
    }
  } finally {
    await s.close();
  }
});

/** The mean of r + g + b over every fourth pixel of a picture, from 0 to 765. */
function meanBrightness(shot: Pixels): number {
  let sum = 0;
  let n = 0;
  for (let y = 0; y < shot.height; y += 4)
    for (let x = 0; x < shot.width; x += 4, n++) sum += shot.at(x, y).reduce((a, b) => a + b, 0);
  return sum / n;
}
