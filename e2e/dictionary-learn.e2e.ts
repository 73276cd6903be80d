// The dictionary practice page in the real program, driven by real key events.
import { describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { screenshot as saveArtifact, screenshotPixels, open, type Browser } from './harness';
import { sessionPerFile } from './session';
import { withoutLineBreaks } from '../app/core/ui/karenLines';
import { karenFontLoaded } from './fonts';
import { serialiseWordList, WORD_LIST_STORAGE_KEY } from '../app/core/words/wordListStore';
import { keysDrawn } from './keys';

let browser: Browser;
sessionPerFile((started) => (browser = started));

// The first record of the shipped list ("arrow root") and its keys.
const FIRST_WORD = 'ဟာလေဝ်လောဝ်ထီႋ';
const FIRST_WORD_KEYS = ['[', 'm', 'v', 'a', 'W', 'f', 'v', 'a', 'm', 'W', 'f', 'x', 'D', '.'];
// The last record ("Shark") ends in the two-character output of Shift+Y.
const SHARK = 'ယးကါဝါဲ';

const text = (selector: string) => browser.execute((s) => document.querySelector(s)?.textContent ?? null, selector);
const counter = () => text('.dict-learn-counter');
// The word as written: the breaks drawn between its syllables are the drawing's alone.
const word = async () => withoutLineBreaks((await text('.dict-learn-word-pill')) ?? '');
const disabled = (label: string) =>
  browser.execute(
    (l) =>
      [...document.querySelectorAll<HTMLButtonElement>('.dict-nav-btn')].find((b) => b.textContent === l)!.disabled,
    label,
  );
const click = async (label: string) => browser.$(`button=${label}`).click();
const litKeys = () =>
  browser.execute(() => [...document.querySelectorAll('.osk-key-lit')].map((k) => k.getAttribute('data-key')));

async function press(...keys: string[]) {
  for (const key of keys) await browser.keys([key]);
  await keysDrawn(browser);
}

const screenshot = (name: string) => saveArtifact(browser, name);

describe('dictionary typing practice', () => {
  it('shows the first word of the shipped list with Prev disabled', async () => {
    await open(browser, '/dictionary/learn/');
    await browser.waitUntil(async () => (await word()) === FIRST_WORD);
    expect([await counter(), await disabled('Prev'), await disabled('Next'), await litKeys()]).toEqual([
      '1 / 39 | Done: 0',
      true,
      false,
      ['['],
    ]);
    expect(await text('.dict-input-placeholder')).toBe('Start typing...');
  });

  it('holds the pulsing current box and the blinking dot still while keys come, then pulses again', async () => {
    type Probe = { playStates: () => string[]; seen?: string[] };
    // The states are also taken in the page in the frame after the key, however slow the
    // driver's next round trip is.
    await browser.execute(() => {
      const w = window as unknown as Probe;
      w.playStates = () =>
        ['.dict-char-box-current', '.animate-pulse-soft'].map((selector) =>
          document
            .querySelector(selector)!
            .getAnimations()
            .map((a) => a.playState)
            .join(),
        );
      window.addEventListener('keydown', () => requestAnimationFrame(() => (w.seen = w.playStates())), { once: true });
    });
    const states = () => browser.execute(() => (window as unknown as Probe).playStates());
    expect(await states()).toEqual(['running', 'running']);
    await press('q');
    await browser.waitUntil(() => browser.execute(() => 'seen' in window));
    expect(await browser.execute(() => (window as unknown as Probe).seen)).toEqual(['paused', 'paused']);
    await browser.waitUntil(async () => (await states()).join() === 'running,running', { timeout: 10000 });
  });

  it("draws the current box's glow below it as it pulses from soft to strong", async () => {
    for (const [phase, at] of [
      ['soft', 0],
      ['strong', 750],
    ] as const) {
      // Every animation held at one moment of the pulse, so the screenshot shows that moment.
      const boxes = await browser.execute((ms) => {
        document.getAnimations().forEach((a) => {
          a.pause();
          a.currentTime = ms;
        });
        const box = (selector: string) => {
          const { left, right, bottom } = document.querySelector(selector)!.getBoundingClientRect();
          return { x: Math.round((left + right) / 2), bottom: Math.ceil(bottom) };
        };
        return { current: box('.dict-char-box-current'), pending: box('.dict-char-box-current + .dict-char-box') };
      }, at);
      const shot = await screenshotPixels(browser, `dictionary-glow-${phase}`);
      const blueness = (x: number, y: number) => shot.at(x, y)[2] - shot.at(x, y)[0];
      // A few pixels under each box, past the pending box's own hard shadow.
      const under = (box: { x: number; bottom: number }) =>
        Math.max(...[5, 6, 7].map((dy) => blueness(box.x, box.bottom + dy)));
      expect(under(boxes.current) - under(boxes.pending)).toBeGreaterThan(6);
    }
    await browser.execute(() => document.getAnimations().forEach((a) => a.play()));
  });

  it('completes the word by typing it and counts it', async () => {
    await press('q');
    expect(await text('.dict-error-msg')).toBe('Wrong key - try again');
    await press(...FIRST_WORD_KEYS);
    expect(await text('.dict-input-text')).toBe(FIRST_WORD);
    expect(await text('.dict-complete-msg')).toBe('Well done! Press Enter or Esc for next word.');
    expect(await counter()).toBe('1 / 39 | Done: 1');
    await screenshot('dictionary-done-800x600.png');
  });

  it('moves to another word with Random', async () => {
    await click('Random');
    const position = (await counter())!.split(' ')[0];
    expect(position).not.toBe('1');
    expect(await word()).not.toBe(FIRST_WORD);
    expect(await text('.dict-input-placeholder')).toBe('Start typing...');
  });

  it('completes a word holding "ါဲ" with Shift+Y', async () => {
    while ((await word()) !== SHARK) await click((await disabled('Next')) ? 'Prev' : 'Next');
    expect([await counter(), await disabled('Next')]).toEqual(['39 / 39 | Done: 1', true]);
    await press('B', ';', 'u', 'g', 'W');
    // The next character is "ါ" alone, the unshifted output of G.
    expect(await litKeys()).toEqual(['g']);
    await browser.action('key').down(Key.Shift).down('Y').up('Y').up(Key.Shift).perform();
    await keysDrawn(browser);
    expect([await text('.dict-input-text'), await counter()]).toEqual([SHARK, '39 / 39 | Done: 2']);
    await press('Enter');
    expect(await word()).toBe(SHARK);
  });

  it('fits the 800 x 600 window in both themes', async () => {
    await click('Retry');
    await press('B', ';');
    const layout = await browser.execute(() => {
      const keyboard = document.querySelector('.dict-learn-keyboard-clip')!.getBoundingClientRect();
      const card = document.querySelector('.dict-learn-card')!.getBoundingClientRect();
      // Its layout height: right after Retry a box can still be easing back from a right box's scale.
      const box = document.querySelector<HTMLElement>('.dict-char-box-pending')!;
      const bar = document.querySelector('.page-top-bar')!.getBoundingClientRect();
      return {
        window: [innerWidth, innerHeight],
        boxHeight: box.offsetHeight,
        keyboardInside: keyboard.left >= 0 && keyboard.right <= innerWidth && keyboard.bottom <= innerHeight,
        cardAboveKeyboard: card.bottom <= keyboard.top,
        scaleAtMost094: keyboard.width <= Math.floor(688 * 0.94),
        barOneLine: bar.height < 80,
      };
    });
    expect(layout).toEqual({
      window: [800, 600],
      boxHeight: 36,
      keyboardInside: true,
      cardAboveKeyboard: true,
      scaleAtMost094: true,
      barOneLine: true,
    });
    // The face itself, loaded: a missing or broken font file fails here.
    expect(await karenFontLoaded(browser)).toBe(true);
    await screenshot('dictionary-light-800x600.png');
    await browser.$('.theme-toggle').click();
    await browser.pause(400); // let the theme's colour transitions finish
    await screenshot('dictionary-dark-800x600.png');
    await browser.$('.theme-toggle').click();
  });

  it('fits a word of 100 characters, the longest a list may hold, in 800 x 600 with the keyboard in view', async () => {
    // Ten runs of ten consonants: no space to wrap at, the hardest case for the card.
    const longest = '\u1000\u1001\u1002\u1003\u1004\u1005\u1006\u1007\u1008\u100A'.repeat(10);
    expect(longest).toHaveLength(100);
    await browser.execute(
      (key, kept) => localStorage.setItem(key, kept),
      WORD_LIST_STORAGE_KEY,
      serialiseWordList([['longest', longest, '']]),
    );
    await open(browser, '/dictionary/learn/');
    await browser.waitUntil(async () => (await word()) === longest);
    // Two keys right, then a wrong one: the error line takes its height too.
    await press('u', 'c', 'i');
    await screenshot('dictionary-longest-light-800x600.png');
    const layout = await browser.execute(() => {
      const inside = (el: Element | null) => {
        const r = el!.getBoundingClientRect();
        return r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight;
      };
      const keyboard = document.querySelector('.dict-learn-keyboard-clip')!.getBoundingClientRect();
      const card = document.querySelector('.dict-learn-card')!.getBoundingClientRect();
      const boxes = [...document.querySelectorAll('.dict-learn-card [class*="dict-char-box"]')];
      const page = document.scrollingElement!;
      return {
        window: [innerWidth, innerHeight],
        keyboardInside: inside(document.querySelector('.dict-learn-keyboard-clip')),
        cardAboveKeyboard: card.bottom <= keyboard.top,
        everyBoxInCard:
          boxes.length === 100 && boxes.every((b) => inside(b) && b.getBoundingClientRect().bottom <= card.bottom),
        pillInCard: document.querySelector('.dict-learn-word-pill')!.getBoundingClientRect().right <= card.right,
        noPageScroll: page.scrollHeight <= innerHeight && page.scrollWidth <= innerWidth,
      };
    });
    expect(layout).toEqual({
      window: [800, 600],
      keyboardInside: true,
      cardAboveKeyboard: true,
      everyBoxInCard: true,
      pillInCard: true,
      noPageScroll: true,
    });
    await browser.$('.theme-toggle').click();
    await browser.pause(400); // let the theme's colour transitions finish
    await screenshot('dictionary-longest-dark-800x600.png');
    await browser.$('.theme-toggle').click();
    await browser.execute((key) => localStorage.removeItem(key), WORD_LIST_STORAGE_KEY);
  });
});
