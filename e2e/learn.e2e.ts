// The lesson page in the real program, driven by real key events.
import { describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { screenshot as saveArtifact, screenshotPixels, open, shownAs, type Browser } from './harness';
import { sessionPerFile } from './session';
import { karenFontLoaded } from './fonts';
import { paintedRuns, readMarks } from './marks';
import { keysDrawn, typeText } from './keys';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const HOME_ROW_DRILL = '် ြ ိ ု ျ ူ ေ း ါ ့';
const HOME_ROW_KEYS = ['f', 'j', 'd', 'k', 's', 'l', 'a', ';', 'g', 'h'];

const text = (selector: string) => browser.execute((s) => document.querySelector(s)?.textContent ?? null, selector);
const progress = () => text('.learn-progress-badge');
const exercise = () => text('.learn-target-text');
const value = (id: string) => browser.execute((s) => (document.getElementById(s) as HTMLSelectElement).value, id);
const litKeys = () =>
  browser.execute(() => [...document.querySelectorAll('.osk-key-lit')].map((k) => k.getAttribute('data-key')));

async function press(...keys: string[]) {
  for (const key of keys) await browser.keys([key]);
  await keysDrawn(browser);
}

async function shifted(key: string) {
  await browser.action('key').down(Key.Shift).down(key).up(key).up(Key.Shift).perform();
  await keysDrawn(browser);
}

/** Opens the page and waits for the word list to replace the built-in exercises. */
async function openLoaded() {
  await open(browser, '/learn/');
  await browser.waitUntil(
    async () => (await browser.execute(() => document.querySelectorAll('#learn-exercise-select option').length)) === 33,
  );
}

async function select(id: string, label: string) {
  await browser.$(`#${id}`).selectByVisibleText(label);
}

const screenshot = (name: string) => saveArtifact(browser, name);

describe('lesson practice', () => {
  it('types the first exercise to completion; a wrong key is refused and changes nothing, the keyboard never moves', async () => {
    await openLoaded();
    const keyboardTop = () =>
      browser.execute(() => document.querySelector('.learn-keyboard-region')!.getBoundingClientRect().top);
    const top = await keyboardTop();
    expect([await exercise(), await progress(), await litKeys()]).toEqual([HOME_ROW_DRILL, '0%', ['f']]);
    await press('x');
    expect([await text('.dict-error-msg'), await progress(), await keyboardTop()]).toEqual([
      'Wrong key - try again',
      '0%',
      top,
    ]);
    await press('f');
    const state = async () => [await text('.dict-error-msg'), await progress(), await litKeys()];
    expect(await shownAs(state, [null, '5%', ['space']])).toEqual([null, '5%', ['space']]);
    for (const key of HOME_ROW_KEYS.slice(1)) await press(' ', key);
    expect(await shownAs(progress, '100%')).toBe('100%');
    expect(await text('.dict-complete-msg')).toBe('Well done! Press Enter or Esc for next exercise.');
    expect([await shownAs(litKeys, []), await keyboardTop()]).toEqual([[], top]);
    await screenshot('learn-done-800x600.png');
  });

  it('moves to exercise 2 with Enter', async () => {
    await press('Enter');
    expect([await value('learn-exercise-select'), await shownAs(progress, '0%')]).toEqual(['1', '0%']);
    expect(await exercise()).toBe('မ က န င တ သ ဆ စ အ ပ');
  });

  it('starts over on Retry', async () => {
    await press('r', ' ');
    expect(await shownAs(progress, '11%')).toBe('11%');
    await browser.$('button=Retry').click();
    const state = async () => [await value('learn-exercise-select'), await progress(), await litKeys()];
    expect(await shownAs(state, ['1', '0%', ['r']])).toEqual(['1', '0%', ['r']]);
  });

  it('lights the next key at once while keys come: nothing fades after a key', async () => {
    // Taken in the page in the frame after the key, however slow the driver's next round trip is.
    await browser.execute(() => {
      const w = window as unknown as { fading?: string[] };
      window.addEventListener(
        'keydown',
        () =>
          requestAnimationFrame(() => {
            // What keys change: the exercise's card and the keyboard.
            w.fading = document
              .getAnimations()
              .filter((a) => a instanceof CSSTransition)
              .map((a) => (a.effect as KeyframeEffect).target!)
              .filter((el) => el.closest('.learn-exercise'))
              .map((el) => el.className);
          }),
        { once: true },
      );
    });
    await press('r');
    await browser.waitUntil(() => browser.execute(() => 'fading' in window));
    expect([await litKeys(), await browser.execute(() => (window as unknown as { fading: string[] }).fading)]).toEqual([
      ['space'],
      [],
    ]);
  });

  it('lights the key and the other hand’s Shift for a shifted character', async () => {
    await select('learn-exercise-select', 'Exercise 6');
    expect(await exercise()).toBe('ၰူးထီႋ');
    const sorted = async () => (await litKeys()).sort();
    expect(await shownAs(sorted, [']', 'left-shift'])).toEqual([']', 'left-shift']);
    await shifted('}');
    expect(await shownAs(litKeys, ['l'])).toEqual(['l']);
  });

  it('switches level and exercise with the selects; Backspace removes a whole grapheme', async () => {
    await select('learn-level-select', 'Intermediate');
    expect([await value('learn-exercise-select'), await exercise()]).toEqual(['0', 'ၜွယ်ကါင်း']);
    await select('learn-exercise-select', 'Exercise 4');
    expect(await exercise()).toBe('သေဝ\u103A\u1037သး');
    await press('o', 'a', 'W', 'f', 'h');
    expect(await shownAs(progress, '71%')).toBe('71%');
    await press('Backspace');
    expect(await shownAs(progress, '29%')).toBe('29%');
    await press('Backspace');
    expect(await shownAs(progress, '0%')).toBe('0%');
  });

  it('fits the 800 x 600 window in both themes', async () => {
    await select('learn-level-select', 'Beginner');
    await press('f', ' ', 'j');
    const layout = await browser.execute(() => {
      const keyboard = document.querySelector('.osk')!.getBoundingClientRect();
      const card = document.querySelector('.learn-card')!.getBoundingClientRect();
      const bar = document.querySelector('.page-top-bar')!.getBoundingClientRect();
      return {
        window: [innerWidth, innerHeight],
        keyboardInside: keyboard.left >= 0 && keyboard.right <= innerWidth && keyboard.bottom <= innerHeight,
        cardAboveKeyboard: card.bottom <= keyboard.top,
        barOneLine: bar.height < 80,
      };
    });
    expect(layout).toEqual({
      window: [800, 600],
      keyboardInside: true,
      cardAboveKeyboard: true,
      barOneLine: true,
    });
    // The face itself, loaded: a missing or broken font file fails here.
    expect(await karenFontLoaded(browser)).toBe(true);
    await screenshot('learn-light-800x600.png');
    await browser.$('.theme-toggle').click();
    await browser.pause(400); // let the theme's colour transitions finish
    await screenshot('learn-dark-800x600.png');
    await browser.$('.theme-toggle').click();
  });

  it("draws the keys' resting shadow under every key and the lit key's glow around it", async () => {
    await openLoaded();
    expect(await litKeys()).toEqual(['f']);
    // Boxes in window pixels: the lit key, a key far from it, and the keyboard's ground.
    const boxes = await browser.execute(() => {
      const box = (el: Element) => {
        const r = el.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      };
      return {
        lit: box(document.querySelector('.osk-key-lit')!),
        litNeighbour: box(document.querySelector('.osk-key[data-key="g"]')!),
        far: box(document.querySelector('.osk-key[data-key="q"]')!),
        farNeighbour: box(document.querySelector('.osk-key[data-key="w"]')!),
        keyboard: box(document.querySelector('.osk')!),
      };
    });
    const shot = await screenshotPixels(browser, 'learn-keyboard-800x600');
    const grey = ([r, g, b]: number[]) => (r + g + b) / 3;
    const blueness = ([r, , b]: number[]) => b - r;
    type Box = (typeof boxes)['far'];
    const midY = (box: Box) => Math.round((box.top + box.bottom) / 2);
    // The ground inside the keyboard's padding, level with the far key.
    const ground = shot.at(Math.round(boxes.keyboard.left) + 6, midY(boxes.far));
    // Just under the far key: its drop shadow, darker than the ground.
    const x = Math.round((boxes.far.left + boxes.far.right) / 2);
    const under = [1, 2, 3].map((dy) => grey(shot.at(x, Math.ceil(boxes.far.bottom) + dy - 1)));
    expect(grey(ground) - Math.min(...under)).toBeGreaterThan(8);
    // Beside the lit key its ring, in the gap to its neighbour; the same gap between two unlit keys is plain.
    const gap = (a: Box, b: Box) => {
      const y = midY(a);
      const xs = [];
      for (let gx = Math.ceil(a.right); gx < Math.floor(b.left); gx++) xs.push(blueness(shot.at(gx, y)));
      return Math.max(...xs);
    };
    // Below it, past the ring, its glow: bluer than the same place under the far key.
    const below = (box: Box) => {
      const cx = Math.round((box.left + box.right) / 2);
      return Math.max(...[2, 3, 4].map((dy) => blueness(shot.at(cx, Math.ceil(box.bottom) + dy))));
    };
    expect(gap(boxes.lit, boxes.litNeighbour) - gap(boxes.far, boxes.farNeighbour)).toBeGreaterThan(15);
    expect(below(boxes.lit) - below(boxes.far)).toBeGreaterThan(5);
  });

  it('colours the exercise by character in one text node; the cursor’s cluster shows as current', async () => {
    await select('learn-level-select', 'Beginner');
    const marks = async () => {
      const drawn = await readMarks(browser, '.learn-target-text > span');
      expect(drawn).toMatchObject({ oneTextNode: true, widthAsPlain: true });
      return drawn.runs;
    };
    for (const [label, word, typed, runs] of [
      ['Exercise 6', 'ၰူးထီႋ', '', 'current:ၰူ rest:းထီႋ'],
      ['Exercise 6', 'ၰူးထီႋ', 'ၰ', 'current:ၰူ rest:းထီႋ'],
      ['Exercise 6', 'ၰူးထီႋ', 'ၰူ', 'correct:ၰူ current:း rest:ထီႋ'],
      ['Exercise 14', 'ယင်ႋကါ', 'ယင', 'correct:ယ current:င် rest:ႋကါ'],
      ['Exercise 14', 'ယင်ႋကါ', 'ယင်ႋက', 'correct:ယင်ႋက current:ါ'],
      ['Exercise 27', 'ဖီ့ဖူ့', 'ဖ', 'current:ဖီ့ rest:ဖူ့'],
      ['Exercise 27', 'ဖီ့ဖူ့', 'ဖီ့ဖ', 'correct:ဖီ့ current:ဖူ့'],
      ['Exercise 27', 'ဖီ့ဖူ့', 'ဖီ့ဖူ့', 'correct:ဖီ့ဖူ့'],
    ] as const) {
      await select('learn-exercise-select', label);
      await browser.$('button=Retry').click();
      expect(await exercise()).toBe(word);
      await typeText(browser, typed);
      expect([typed, await marks()]).toEqual([typed, runs]);
    }
    // What the web view really paints, read back from a screenshot.
    await select('learn-exercise-select', 'Exercise 14');
    await typeText(browser, 'ယင');
    expect(await paintedRuns(browser, '.learn-target-text > span', 'learn-marks-light-800x600')).toBe(
      'correct:ယ current:င် rest:ႋကါ',
    );
    await browser.$('.theme-toggle').click();
    await browser.pause(400);
    await screenshot('learn-marks-dark-800x600.png');
    await browser.$('.theme-toggle').click();
  });
});
