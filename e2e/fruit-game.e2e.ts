// The fruit-slicing game in the real program: menu, slicing with real key
// events, and whole games played to the results screen.
import { describe, expect, test } from 'vitest';
import { KEY_MAP } from '../app/core/keyboard/keymap';
import { expectShown, setViewport } from './keyboard-panel';
import { screenshot as saveArtifact, screenshotPixels, open, type Browser } from './harness';
import { sessionPerFile } from './session';

const ROUTE = '/game/fruit-ninja/';
let browser: Browser;
sessionPerFile((started) => (browser = started));

/** The key value that types `text`. */
function keyFor(text: string): string {
  return Object.keys(KEY_MAP).find((key) => KEY_MAP[key] === text)!;
}

async function stat(label: string): Promise<string> {
  return browser.execute((wanted: string) => {
    for (const card of document.querySelectorAll('.stat-card')) {
      if (card.querySelector('.stat-label')?.textContent === wanted)
        return card.querySelector('.stat-value')?.textContent ?? '';
    }
    return '';
  }, label);
}

async function gameState(): Promise<string> {
  return browser.execute(() => document.querySelector('[data-game-state]')?.getAttribute('data-game-state') ?? '');
}

/** The characters of the tiles in flight, lowest first. */
async function tiles(): Promise<string[]> {
  return browser.execute(() =>
    [...document.querySelectorAll<HTMLElement>('.fn-word')]
      .map((el) => ({ char: el.dataset.char ?? '', y: new DOMMatrix(getComputedStyle(el).transform).m42 }))
      .sort((a, b) => b.y - a.y)
      .map((t) => t.char),
  );
}

/** How far the game overflows its area (0 when it fits the window without scrolling). */
async function overflow(): Promise<number> {
  return browser.execute(() => {
    const root = document.querySelector('[data-game-state]')!;
    return Math.max(0, root.scrollHeight - root.clientHeight);
  });
}

async function click(text: string) {
  const button = browser.$(`button=${text}`);
  await button.click();
}

const shot = (name: string) => saveArtifact(browser, name);

async function openGame(theme: 'light' | 'dark') {
  await open(browser, ROUTE);
  const dark = await browser.execute(() => document.documentElement.dataset.theme === 'dark');
  if (dark !== (theme === 'dark')) await browser.$('.theme-toggle').click();
  await browser.execute(() => document.fonts.ready.then(() => undefined));
  await browser.waitUntil(async () => (await gameState()) === 'menu');
}

interface TileTrack {
  first: number;
  last: number;
  gone: boolean;
}

interface Tracking {
  tiles: TileTrack[];
  lives: number;
}

/**
 * Follows, frame by frame, every tile's centre in px from the arena's top inner edge, from its
 * first frame until it goes, and the lives shown in the same frame. Started before the game, so
 * it sees every tile from its first frame on.
 */
async function trackTiles() {
  await browser.execute(() => {
    const tracks = new Map<Element, { first: number; last: number; gone: boolean }>();
    const state = { tracks, lives: 5 };
    (window as unknown as { tileTracking: typeof state }).tileTracking = state;
    const sample = () => {
      requestAnimationFrame(sample);
      const arena = document.querySelector<HTMLElement>('[data-testid="fn-arena"]');
      if (!arena) return;
      const top = arena.getBoundingClientRect().top + arena.clientTop;
      const seen = new Set<Element>();
      for (const tile of arena.querySelectorAll('.fn-word')) {
        const rect = tile.getBoundingClientRect();
        const y = rect.top + rect.height / 2 - top;
        const track = tracks.get(tile);
        if (track) track.last = y;
        else tracks.set(tile, { first: y, last: y, gone: false });
        seen.add(tile);
      }
      for (const [tile, track] of tracks) if (!seen.has(tile)) track.gone = true;
      const label = document.querySelector('[aria-label$=" lives"]')?.getAttribute('aria-label') ?? '';
      state.lives = Number.parseInt(label, 10);
    };
    requestAnimationFrame(sample);
  });
}

async function tracking(): Promise<Tracking> {
  return browser.execute(() => {
    const { tracks, lives } = (
      window as unknown as { tileTracking: { tracks: Map<Element, TileTrack>; lives: number } }
    ).tileTracking;
    return { tiles: [...tracks.values()], lives };
  });
}

/** Counts the slash drawn for each slice from now on, in window.slashes. */
async function countSlashes() {
  await browser.execute(() => {
    const counter = window as unknown as { slashes: number };
    counter.slashes = 0;
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) {
          if (!(node instanceof Element)) continue;
          counter.slashes += (node.matches('.fn-slash') ? 1 : 0) + node.querySelectorAll('.fn-slash').length;
        }
      }
    }).observe(document.body, { childList: true, subtree: true });
  });
}

describe('fruit-slicing game', () => {
  test('the window is the default 800 x 600', async () => {
    await openGame('light');
    const size = await browser.execute(() => [window.innerWidth, window.innerHeight]);
    expect(size).toEqual([800, 600]);
  });

  test('slices with a real key, keeps the combo on a miss, and ends on lost lives', async () => {
    await openGame('light');
    expect(await overflow()).toBe(0);
    await shot('fruit-menu-light');
    await click('Start Game');
    await browser.waitUntil(async () => (await tiles()).length > 0, { timeout: 5000 });
    const [lowest] = await tiles();
    // The Typed box shows a press for 300 ms only: the page records what it showed.
    await browser.execute(() => {
      for (const card of document.querySelectorAll('.stat-card')) {
        if (card.querySelector('.stat-label')?.textContent === 'Typed') card.setAttribute('data-watched', '');
      }
    });
    const typed = '[data-watched] .stat-value';
    await expectShown(browser, typed, null, lowest, () => browser.keys([keyFor(lowest)]));
    await browser.waitUntil(async () => (await stat('Score')) === '10', { timeout: 2000 });
    expect(await stat('Combo')).toBe('1x');

    // "`" types itself and matches no tile: only the Typed box changes.
    await expectShown(browser, typed, null, '`', () => browser.keys(['`']));
    expect([await stat('Score'), await stat('Combo')]).toEqual(['10', '1x']);
    await browser.keys(['Escape']);
    expect(await stat('Combo')).toBe('1x');
    await browser.waitUntil(async () => (await tiles()).length > 0, { timeout: 5000 });
    expect(await overflow()).toBe(0);
    await shot('fruit-playing-light');

    // Left alone, the tiles fall out and take the five lives.
    await browser.waitUntil(async () => (await gameState()) === 'finished', { timeout: 30000, interval: 250 });
    expect(await browser.$('.race-result-card h2').getText()).toBe('Game Over!');
    expect([await stat('Score'), await stat('Sliced')]).toEqual(['10', '1']);
    expect(Number(await stat('Missed'))).toBeGreaterThanOrEqual(5);
    await browser.pause(600);
    expect(await overflow()).toBe(0);
    await shot('fruit-results-light');

    await click('Settings');
    await browser.waitUntil(async () => (await gameState()) === 'menu');
  });

  test('a full minute of slicing ends with "Time\'s Up!"', async () => {
    await openGame('dark');
    await click('Medium');
    await click('Slow');
    await shot('fruit-menu-dark');
    await countSlashes();
    await click('Start Game');
    let shotTaken = false;
    const end = Date.now() + 70_000;
    while ((await gameState()) === 'playing' && Date.now() < end) {
      const [lowest] = await tiles();
      if (lowest !== undefined) await browser.keys([keyFor(lowest)]);
      if (!shotTaken && (await stat('Time')) === '50s') {
        await shot('fruit-playing-dark');
        shotTaken = true;
      }
      await browser.pause(100);
    }
    expect(await gameState()).toBe('finished');
    expect(await browser.$('.race-result-card h2').getText()).toBe("Time's Up!");
    // Each slice drew its slash: the results count those, at 15 points each on Medium.
    const slashes = await browser.execute(() => (window as unknown as { slashes: number }).slashes);
    expect(slashes).toBeGreaterThanOrEqual(5);
    expect({ score: await stat('Score'), sliced: await stat('Sliced') }).toEqual({
      score: String(15 * slashes),
      sliced: String(slashes),
    });
    await browser.pause(600);
    await shot('fruit-results-dark');
  }, 90_000);

  test('draws the glow around a tile, in both themes', async () => {
    for (const theme of ['light', 'dark'] as const) {
      await openGame(theme);
      await click('Start Game');
      await browser.waitUntil(async () => (await tiles()).length > 0, { timeout: 5000 });
      // A copy of a tile held still in the arena, the moving ones hidden: one frame's picture of a tile.
      const tile = await browser.execute(() => {
        const arena = document.querySelector('[data-testid="fn-arena"]')!;
        const still = document.querySelector('.fn-word')!.cloneNode(true) as HTMLElement;
        still.classList.add('held-still');
        still.style.transform = 'translate3d(200px, 120px, 0) translate(-50%, -50%)';
        arena.append(still);
        const hide = document.createElement('style');
        hide.textContent = '.fn-word:not(.held-still), .fn-slash, .fn-particle { visibility: hidden !important }';
        document.head.append(hide);
        const { left, top, bottom } = still.getBoundingClientRect();
        return { left: Math.floor(left), midY: Math.round((top + bottom) / 2) };
      });
      const shot = await screenshotPixels(browser, `fruit-tile-glow-${theme}`);
      const blue = (x: number) => shot.at(x, tile.midY)[2];
      // The arena's ground changes only from top to bottom: beside the tile, level with it, the glow
      // makes it bluer; past the glow's reach it is the plain ground.
      expect(blue(tile.left - 3) - blue(tile.left - 40)).toBeGreaterThan(20);
      expect(Math.abs(blue(tile.left - 30) - blue(tile.left - 40))).toBeLessThan(4);
    }
  });

  test('in a 560 x 420 window tiles start and are lost just below the arena as drawn', async () => {
    await openGame('light');
    await setViewport(browser, 560, 420);
    await click('Slow');
    await trackTiles();
    await click('Start Game');
    await browser.waitUntil(async () => (await gameState()) === 'playing');
    const arena = await browser.execute(() => {
      const el = document.querySelector<HTMLElement>('[data-testid="fn-arena"]')!;
      const rect = el.getBoundingClientRect();
      return { height: el.clientHeight, top: rect.top, bottom: rect.bottom, view: window.innerHeight };
    });
    // The whole arena is in view, and lower than the 280 px the lines once assumed.
    expect(arena.top).toBeGreaterThanOrEqual(0);
    expect(arena.bottom).toBeLessThanOrEqual(arena.view);
    expect(arena.height).toBeLessThan(280);
    await browser.waitUntil(async () => (await tracking()).tiles.filter((t) => t.gone).length >= 2, {
      timeout: 20_000,
      interval: 250,
    });
    await shot('fruit-playing-560x420');
    const { tiles: tracks, lives } = await tracking();
    const lost = tracks.filter((t) => t.gone);
    // Nothing was sliced: every tile that went was lost and took a life.
    expect(5 - lives).toBe(lost.length);
    // On Slow a frame moves a tile at most 3 units of under 6 px, so a tile is first seen within
    // that above the start line and last seen within that above the lost line.
    for (const t of tracks) {
      expect(t.first).toBeLessThanOrEqual(arena.height + 20.5);
      expect(t.first).toBeGreaterThan(arena.height + 20 - 20);
    }
    for (const t of lost) {
      expect(t.last).toBeLessThanOrEqual(arena.height + 60.5);
      expect(t.last).toBeGreaterThan(arena.height + 60 - 20);
    }
    await setViewport(browser, 800, 600);
  }, 40_000);
});
