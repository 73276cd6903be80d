// Typing by physical key under other desktop layouts: real X key events by key
// code (XTEST) while the X server's layout is Norwegian, French or German.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { KEY_TABLE } from '../app/core/keyboard/keymap';
import { codeOfKey } from '../app/core/input/usKey';
import { keyPressesFor } from '../app/shared/game/keyPresses';
import { serialiseWordList, WORD_LIST_STORAGE_KEY } from '../app/core/words/wordListStore';
import { BUILD, currentDisplay, open, type Browser } from './harness';
import { sessionPerFile } from './session';

// The layout is switched on a display of this run's own, never on the caller's.
process.env.VELMORA_E2E_XVFB = '1';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const TITLE = 'Velmora Typing Tutor';
const HOME_ROW_DRILL = '် ြ ိ ု ျ ူ ေ း ါ ့';

// X key codes of the main block, row by row, named by their US key values; they run consecutively.
const X_CODES = new Map<string, number>([
  ...[...'1234567890-='].map((key, i) => [key, 10 + i] as const),
  ...[...'qwertyuiop[]'].map((key, i) => [key, 24 + i] as const),
  ...[..."asdfghjkl;'`"].map((key, i) => [key, 38 + i] as const),
  ...[...'\\zxcvbnm,./'].map((key, i) => [key, 51 + i] as const),
  [' ', 65],
]);
const SHIFT_L = 50;
const BASE_KEY = new Map(KEY_TABLE.flatMap(({ key, shiftKey }) => [[key, key] as const, [shiftKey, key] as const]));

const xkb = (...args: string[]) =>
  execFileSync('setxkbmap', ['-display', currentDisplay()!, ...args], { encoding: 'utf8' });
let original: string[] = [];

async function setLayout(layout: string) {
  xkb('-layout', layout);
  await browser.waitUntil(() => new RegExp(`^layout:\\s+${layout}$`, 'm').test(xkb('-query')), {
    timeoutMsg: `the display never took the ${layout} layout`,
  });
}

// The DOM codes of the physical keys pressed, in order.
let pressedCodes: string[] = [];

/** Presses physical keys together (a chord), named by their US key values. */
function pressPhysical(...keys: string[]) {
  pressedCodes.push(...keys.map((key) => (key === 'Shift' ? 'ShiftLeft' : key === ' ' ? 'Space' : codeOfKey(key)!)));
  const codes = keys.map((key) => String(key === 'Shift' ? SHIFT_L : X_CODES.get(key)!));
  execFileSync(join(BUILD, 'x11-window'), ['codes', TITLE, ...codes], {
    env: { ...process.env, DISPLAY: currentDisplay() },
  });
}

/** Types a Karen text by the physical keys of the Velmora mapping. */
function typePhysical(text: string) {
  for (const { key, shift } of keyPressesFor(text)) {
    const base = BASE_KEY.get(key) ?? key;
    if (shift) pressPhysical('Shift', base);
    else pressPhysical(base);
  }
}

type Recorded = { presses: string[] };

/** Records each key press as "code=key" from now on. */
async function record() {
  pressedCodes = [];
  await browser.execute(() => {
    const w = window as unknown as Recorded;
    if (w.presses) return void (w.presses = []);
    w.presses = [];
    addEventListener('keydown', (e) => w.presses.push(`${e.code}=${e.key}`), true);
  });
}
const recorded = () => browser.execute(() => (window as unknown as Recorded).presses.splice(0));

const text = (selector: string) => browser.execute((s) => document.querySelector(s)?.textContent ?? null, selector);

beforeAll(() => {
  // "layout:     us" and, where set, "variant: ..." as setxkbmap -query prints them.
  original = [...xkb('-query').matchAll(/^(layout|variant):\s+(\S+)$/gm)].flatMap(([, name, value]) => [
    `-${name}`,
    value,
  ]);
  if (original.length === 0) original = ['-layout', 'us'];
});

afterEach(() => {
  xkb(...original);
});

describe('typing by physical key under other desktop layouts', () => {
  it.each([
    // The layout's key values for the keys at Q, right of L and right of that.
    ['no', { KeyQ: 'q', Semicolon: 'ø', Quote: 'æ' }],
    ['fr', { KeyQ: 'a', Semicolon: 'm', Quote: 'ù' }],
  ])('completes the home-row drill holding "ေ" under the %s layout', async (layout, keyValues) => {
    await setLayout(layout);
    await open(browser, '/learn/');
    // The word list replaces the built-in exercises once it has loaded.
    await browser.waitUntil(async () => (await text('.learn-target-text')) === HOME_ROW_DRILL);
    await record();

    // A WebDriver key still arrives: "f" is the same key on every layout here.
    await browser.keys(['f']);
    await browser.waitUntil(async () => (await text('.learn-progress-badge')) === '5%');
    typePhysical(' ြ ိ ု ျ ူ ');
    // Where "ေ" is due, the keys at Q (a French layout's "a") and right of the semicolon key are refused.
    pressPhysical('q');
    pressPhysical("'");
    await browser.waitUntil(async () => (await text('.dict-error-msg')) === 'Wrong key - try again');
    expect(await text('.learn-progress-badge')).toBe('63%');
    typePhysical('ေ း ါ ့');
    await browser.waitUntil(async () => (await text('.learn-progress-badge')) === '100%');
    expect(await text('.dict-complete-msg')).toBe('Well done! Press Enter or Esc for next exercise.');

    const presses = await recorded();
    console.log(`${layout}: ${presses.join(' ')}`);
    // Each X key code arrives as the code of its physical key, whatever the layout.
    expect(presses.map((press) => press.split('=')[0])).toEqual(['KeyF', ...pressedCodes]);
    expect(presses[0]).toBe('KeyF=f');
    for (const [code, key] of Object.entries(keyValues)) expect(presses).toContain(`${code}=${key}`);
  });

  it('plays the normal game by physical key, and its text field takes Shift+Y as "ါဲ"', async () => {
    await setLayout('fr');
    await open(browser, '/game/normal/');
    await browser.execute(() => (document.querySelector('.normal-game-action') as HTMLElement).click());
    await browser.waitUntil(async () => ((await text('[data-target]')) ?? '') !== '');
    await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    const target = (await text('[data-target]'))!;
    typePhysical(target);
    const completed = () => browser.execute(() => document.querySelectorAll('.normal-game-chip-value')[2]?.textContent);
    await browser.waitUntil(async () => (await completed()) === '1');
    expect(await text('[data-figure="errors"]')).toBe('0 errors');

    // A text that ends in "ါဲ", typed in the field. On a German layout Shift with the key at Y
    // gives "Z", which would read as "ဇ": the text is finished only if the key reads as Y.
    await browser.execute(
      (key, list) => localStorage.setItem(key, list),
      WORD_LIST_STORAGE_KEY,
      serialiseWordList([['shark', 'ယးကါဝါဲ', '']]),
    );
    await open(browser, '/game/normal/');
    await browser.execute(() => (document.querySelector('.normal-game-action') as HTMLElement).click());
    await browser.waitUntil(async () => (await text('[data-target]')) === 'ယးကါဝါဲ');
    await setLayout('de');
    await browser.execute(() => document.getElementById('input-box')!.focus());
    typePhysical('ယးကါဝ');
    const field = () => browser.execute(() => (document.getElementById('input-box') as HTMLTextAreaElement).value);
    await browser.waitUntil(async () => (await field()) === 'ယးကါဝ');
    await record();
    pressPhysical('Shift', 'y');
    await browser.waitUntil(async () => (await completed()) === '1');
    expect(await text('[data-figure="errors"]')).toBe('0 errors');
    expect(await recorded()).toEqual(['ShiftLeft=Shift', 'KeyY=Z']);
    await browser.execute((key) => localStorage.removeItem(key), WORD_LIST_STORAGE_KEY);
  });
});
