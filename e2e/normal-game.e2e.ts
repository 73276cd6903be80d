// The normal timed game in the real program, driven by real key events.
import { beforeAll, describe, expect, test } from 'vitest';
import { open, screenshot, screenshotPixels, type Browser } from './harness';
import { sessionPerFile } from './session';
import { press, typeText } from './keys';
import { serialiseWordList, WORD_LIST_STORAGE_KEY, type KeptRecord } from '../app/core/words/wordListStore';
import { paintedRuns, readMarks } from './marks';

let browser: Browser;
sessionPerFile((started) => (browser = started));

// A kept word list: four texts of three characters or more, after one of two that the game leaves out.
const WORDS: readonly KeptRecord[] = [
  ['moon', 'လါ', ''],
  ['radish', 'ၜးထီႋအွာ', ''],
  ['', 'နွာဲ', ''],
  ['tapioca', 'ၜွယ်ကါင်း', ''],
  ['', 'ကဝ်ဖီ', ''],
];

/** Makes the page's draws pick the texts at `indexes` of the four, in turn. */
async function drawInOrder(browser: Browser, indexes: readonly number[]) {
  await browser.execute(
    (values: number[]) => {
      let next = 0;
      Math.random = () => values[next++ % values.length];
    },
    indexes.map((i) => (i + 0.5) / 4),
  );
}

async function textOf(browser: Browser, selector: string): Promise<string> {
  return browser.execute((sel) => document.querySelector(sel)?.textContent ?? '', selector);
}

async function chips(browser: Browser): Promise<string[]> {
  return browser.execute(() =>
    [...document.querySelectorAll('.normal-game-chip-value')].map((el) => el.textContent ?? ''),
  );
}

/**
 * Types the text shown to its end, and returns what the page's own watcher stored as
 * `window[name]` in the frame after the last key (cleared before that key).
 */
async function seenAfterLastKey<T>(browser: Browser, name: string): Promise<T> {
  const chars = [...(await target(browser))];
  await typeText(browser, chars.slice(0, -1).join(''));
  await browser.execute((n) => delete (window as unknown as Record<string, unknown>)[n], name);
  await typeText(browser, chars[chars.length - 1]);
  await browser.waitUntil(() => browser.execute((n) => n in window, name));
  return (await browser.execute((n) => (window as unknown as Record<string, unknown>)[n], name)) as T;
}

async function target(browser: Browser): Promise<string> {
  return textOf(browser, '[data-target]');
}

async function shoot(browser: Browser, name: string) {
  await browser.pause(400);
  await screenshot(browser, `normal-${name}`);
}

/** Screenshots in the light theme, then in the dark one, back to light. */
async function shootBothThemes(browser: Browser, name: string) {
  await shoot(browser, `${name}-light`);
  await browser.execute(() => (document.querySelector('.theme-toggle') as HTMLElement).click());
  await shoot(browser, `${name}-dark`);
  await browser.execute(() => (document.querySelector('.theme-toggle') as HTMLElement).click());
}

describe('normal timed game', () => {
  let startedAt = 0;
  beforeAll(async () => {
    await open(browser, '/game/normal/');
    await browser.execute(
      (key, text) => localStorage.setItem(key, text),
      WORD_LIST_STORAGE_KEY,
      serialiseWordList(WORDS),
    );
    await open(browser, '/game/normal/');
  });

  test('idles until Start Game', async () => {
    expect(await chips(browser)).toEqual(['60s', '0', '0']);
    expect(await textOf(browser, '[data-status]')).toBe('Press Start Game to begin a 60-second challenge.');
    expect(await textOf(browser, '[data-placeholder]')).toBe('Ready to test your speed? Hit Start Game!');
    expect(await textOf(browser, '.normal-game-action')).toBe('Start Game');
    await shootBothThemes(browser, 'idle');
  });

  test('a mouse click starts the round, and Enter typed while playing does not restart it', async () => {
    const action = browser.$('.normal-game-action');
    await action.click();
    await browser.waitUntil(async () => (await target(browser)) !== '');
    expect(await browser.execute(() => document.activeElement?.classList.contains('normal-game-action'))).toBe(false);
    const first = await target(browser);
    await typeText(browser, first);
    await browser.waitUntil(async () => (await chips(browser))[2] === '1');
    const second = await target(browser);
    await typeText(browser, [...second][0]);
    const field = () => browser.execute(() => (document.getElementById('input-box') as HTMLTextAreaElement).value);
    const typed = await field();

    // Enter, then the next character: once that has arrived, Enter has been handled too.
    const next = [...second][1];
    await press(browser, 'Enter');
    await typeText(browser, next);
    await browser.waitUntil(async () => (await field()) !== typed);
    expect((await chips(browser)).slice(1)).toEqual(['10', '1']);
    expect([await target(browser), await field()]).toEqual([second, typed + next]);

    // A click still restarts.
    await action.click();
    await browser.waitUntil(async () => (await chips(browser))[1] === '0');
    expect((await chips(browser)).slice(1)).toEqual(['0', '0']);
    expect(await field()).toBe('');
  });

  test('while playing, lays the keyboard out at 686 by 282 px inside the 688 by 296 px box it is scaled in', async () => {
    const sizes = await browser.execute(() => {
      const keyboard = document.querySelector<HTMLElement>('.osk')!;
      const box = keyboard.parentElement!;
      // The box stretches the keyboard to its height; for a moment it takes its own.
      keyboard.style.alignSelf = 'flex-start';
      const own = [keyboard.offsetWidth, keyboard.offsetHeight];
      keyboard.style.removeProperty('align-self');
      return [...own, box.offsetWidth, box.offsetHeight];
    });
    expect(sizes).toEqual([686, 282, 688, 296]);
  });

  test('counts wrong keys, Shift+Y included, ignores key names and scores completed texts', async () => {
    await drawInOrder(browser, [0, 1, 2, 3]);
    await browser.execute(() => (document.querySelector('.normal-game-action') as HTMLElement).click());
    startedAt = Date.now();
    await browser.waitUntil(async () => (await target(browser)) !== '');
    expect(await textOf(browser, '.normal-game-action')).toBe('Running...');

    // Nothing focused, so Enter cannot press the action button again.
    const blur = () => browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await blur();
    for (const key of ['Enter', 'Tab', 'ArrowLeft']) await press(browser, key);
    await blur();
    expect(await textOf(browser, '[data-figure="errors"]')).toBe('0 errors');

    expect(await target(browser)).toBe('ၜးထီႋအွာ');
    // Shift+Y types "ါဲ" and "x" types "ထ", both wrong for the first character.
    await press(browser, 'Y', true);
    expect(await textOf(browser, '[data-figure="errors"]')).toBe('1 errors');
    await press(browser, 'x');
    expect(await textOf(browser, '[data-figure="errors"]')).toBe('2 errors');
    expect(await textOf(browser, '#typing-help')).toBe('Wrong key - try again');
    expect(await browser.execute(() => document.getElementById('input-box')!.getAttribute('aria-invalid'))).toBe(
      'true',
    );

    for (const [i, text, score, next] of [
      [1, 'ၜးထီႋအွာ', '10', 'နွာဲ'],
      [2, 'နွာဲ', '20', 'ၜွယ်ကါင်း'],
      [3, 'ၜွယ်ကါင်း', '30', 'ကဝ်ဖီ'],
    ] as const) {
      expect(await target(browser)).toBe(text);
      await typeText(browser, text);
      await browser.waitUntil(async () => (await chips(browser))[2] === String(i));
      expect((await chips(browser)).slice(1)).toEqual([score, String(i)]);
      expect(await target(browser)).toBe(next);
    }
    // Earlier toasts are dismissed for the new one; give their exit a moment.
    const toasts = () =>
      browser.execute(() => [...document.querySelectorAll('.Toastify__toast')].map((el) => el.textContent ?? ''));
    await browser.waitUntil(async () => (await toasts()).length === 1, { timeout: 3000 });
    expect(await toasts()).toEqual(['Great job! Exercise completed.']);
  });

  test('judges Shift+Y the same in the text field as outside it', async () => {
    const field = () => browser.execute(() => (document.getElementById('input-box') as HTMLTextAreaElement).value);
    const errors = async () => Number.parseInt(await textOf(browser, '[data-figure="errors"]'), 10);
    const before = await errors();
    await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await press(browser, 'Y', true);
    expect([await field(), await errors()]).toEqual(['', before + 1]);
    await browser.execute(() => document.getElementById('input-box')!.focus());
    await press(browser, 'Y', true);
    expect([await field(), await errors()]).toEqual(['', before + 2]);
    await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await browser.execute(() => (document.querySelector('button[title="Clear"]') as HTMLElement).click());
    expect(await field()).toBe('');
  });

  test('colours the target by character in one text node, wrong characters from the field included', async () => {
    expect(await target(browser)).toBe('ကဝ်ဖီ');
    const marks = () => readMarks(browser, '[data-target] > span');
    const typedNow = () => browser.execute(() => (document.getElementById('input-box') as HTMLTextAreaElement).value);
    await typeText(browser, 'ကဝ်');
    const half = await marks();
    expect(half).toMatchObject({ oneTextNode: true, widthAsPlain: true });
    expect(half.runs).toBe('correct:ကဝ် current:ဖီ');
    expect(await paintedRuns(browser, '[data-target] > span', 'normal-marks')).toBe('correct:ကဝ် current:ဖီ');
    await shootBothThemes(browser, 'playing');

    // Text the field takes in by itself (a paste, an input method) puts two wrong characters in
    // front; they are one key output, Shift+Y's, and so one error. The cursor still shows.
    await browser.execute(() => (document.querySelector('button[title="Clear"]') as HTMLElement).click());
    await browser.execute(() => {
      const field = document.getElementById('input-box') as HTMLTextAreaElement;
      field.value = 'ါဲ';
      field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
    });
    expect(await typedNow()).toBe('ါဲ');
    expect(await textOf(browser, '[data-figure="errors"]')).toBe('1 errors');
    // က is wrong; ဝ is wrong too, but shares its cluster with ် at the cursor, which wins.
    const wrong = await marks();
    expect(wrong.runs).toBe('wrong:က current:ဝ် rest:ဖီ');
    expect(await paintedRuns(browser, '[data-target] > span', 'normal-marks-wrong')).toBe('wrong:က current:ဝ် rest:ဖီ');
    await shootBothThemes(browser, 'playing-wrong');
    await browser.execute(() => (document.querySelector('button[title="Clear"]') as HTMLElement).click());
  });

  test('ends the round after the full 60 seconds', async () => {
    const before = await chips(browser);
    await browser.waitUntil(async () => (await chips(browser))[0] === '10s', { timeout: 70_000, interval: 200 });
    expect(
      await browser.execute(() =>
        document.querySelector('.normal-game-chip-value')!.classList.contains('text-accent-red'),
      ),
    ).toBe(true);
    await browser.waitUntil(async () => (await textOf(browser, '[data-status]')).startsWith('Round finished'), {
      timeout: 20_000,
      interval: 200,
    });
    expect(Date.now() - startedAt).toBeGreaterThanOrEqual(59_000);
    expect(await chips(browser)).toEqual(['0s', before[1], before[2]]);
    expect(await textOf(browser, '.normal-game-action')).toBe('Play Again');
    expect(await textOf(browser, '[data-placeholder]')).toBe('Great session! Start a new game to practice more.');
    await shootBothThemes(browser, 'finished');
  }, 150_000);
});

describe('finishing a text', () => {
  test('draws the next text in the frame of the key that finishes one, at the size and keyboard scale it had', async () => {
    const look = () =>
      browser.execute(() => ({
        text: document.querySelector('[data-target]')!.className,
        keyboard: document.querySelector<HTMLElement>('[aria-label="On-screen keyboard layout"] > div')!.style
          .transform,
      }));
    await open(browser, '/game/normal/');
    await browser.$('.normal-game-action').click();
    await browser.waitUntil(async () => (await target(browser)) !== '');
    const before = await look();
    const first = await target(browser);
    // Taken in the page in the first frame after the finishing key.
    await browser.execute(() => {
      const w = window as unknown as { drawn?: unknown };
      window.addEventListener('keyup', () => {
        requestAnimationFrame(() => {
          w.drawn = {
            text: document.querySelector('[data-target]')!.className,
            keyboard: document.querySelector<HTMLElement>('[aria-label="On-screen keyboard layout"] > div')!.style
              .transform,
            shows: document.querySelector('[data-target]')!.textContent,
          };
        });
      });
    });
    const drawn = await seenAfterLastKey<Record<string, string>>(browser, 'drawn');
    expect(drawn).toEqual({ ...before, shows: await target(browser) });
    expect(drawn.shows).not.toBe(first);
  });

  test("draws the toast's shadow around it as a picture, not a shadow blurred again on every frame", async () => {
    const toasts = () =>
      browser.execute(() =>
        [...document.querySelectorAll<HTMLElement>('.Toastify__toast')].map((el) => {
          const { left, top, right, bottom } = el.getBoundingClientRect();
          return {
            left: Math.floor(left),
            x: Math.round((left + right) / 2),
            midY: Math.round((top + bottom) / 2),
            bottom: Math.ceil(bottom),
            shadow: getComputedStyle(el).boxShadow,
            moving: el.getAnimations().some((a) => (a as CSSAnimation).animationName !== undefined),
          };
        }),
      );
    // A fresh toast, and the one before it gone.
    await typeText(browser, await target(browser));
    await browser.waitUntil(async () => (await toasts()).length === 1, { timeout: 5000 });
    // Held open once it has risen in: its close waits on an animation of its own.
    await browser.waitUntil(async () => {
      const [toast] = await toasts();
      return toast !== undefined && !toast.moving;
    });
    await browser.execute(() => document.getAnimations().forEach((a) => a.pause()));
    const [shown] = await toasts();
    const at = async (name: string) => {
      const shot = await screenshotPixels(browser, `normal-toast-${name}`);
      const sum = (x: number, y: number) => shot.at(x, y).reduce((a, b) => a + b, 0);
      // Just below the toast, where the shadow falls, and beside it past the shadow's reach.
      return [sum(shown.x, shown.bottom + 6), sum(shown.left - 40, shown.midY)];
    };
    const withShadow = await at('shadow');
    await browser.execute(() => {
      const hide = document.createElement('style');
      hide.id = 'no-toast-shadow';
      hide.textContent = '.Toastify__toast::before { display: none !important }';
      document.head.append(hide);
    });
    const without = await at('no-shadow');
    await browser.execute(() => {
      document.getElementById('no-toast-shadow')!.remove();
      document.getAnimations().forEach((a) => a.play());
    });
    expect(shown.shadow).toBe('none');
    expect(without[0] - withShadow[0]).toBeGreaterThan(15);
    expect(Math.abs(without[1] - withShadow[1])).toBeLessThan(3);
  });

  test('dismisses the last toast for the next one in the frame of the key that finishes a text', async () => {
    await typeText(browser, await target(browser));
    await browser.waitUntil(
      async () => (await browser.execute(() => document.querySelectorAll('.Toastify__toast').length)) === 1,
    );
    // Taken in the page in the first frame after the finishing key, before the page's effects run.
    await browser.execute(() => {
      window.addEventListener('keydown', (event) => {
        if (event.key === 'Shift') return;
        requestAnimationFrame(() => {
          (window as unknown as { toasts?: string[] }).toasts = [...document.querySelectorAll('.Toastify__toast')].map(
            (toast) => (toast.classList.contains('toast-exit') ? 'leaving' : 'shown'),
          );
        });
      });
    });
    expect(await seenAfterLastKey<string[]>(browser, 'toasts')).toEqual(['shown', 'leaving']);
  });

  test('closes the toast by itself after 5 seconds, its hidden timer taking no room meanwhile', async () => {
    const timer = () =>
      browser.execute(() => {
        const bar = document.querySelector('.Toastify__toast [role="progressbar"]');
        return bar ? { height: bar.getBoundingClientRect().height, running: bar.getAnimations().length > 0 } : null;
      });
    await typeText(browser, await target(browser));
    await browser.waitUntil(async () => (await timer())?.running === true, { timeout: 5000 });
    expect(await timer()).toEqual({ height: 0, running: true });
    await browser.waitUntil(async () => (await timer()) === null, { timeout: 10_000, interval: 250 });
  });
});

describe('one text after another', () => {
  test('lights G before Shift+Y’s pair, as the practice pages do, and gives each text a fresh field', async () => {
    const litKeys = () =>
      browser.execute(() => [...document.querySelectorAll('.osk-key-lit')].map((k) => k.getAttribute('data-key')));
    const field = () =>
      browser.execute(() => {
        const box = document.getElementById('input-box') as HTMLTextAreaElement;
        return { value: box.value, focused: document.activeElement === box, height: box.style.height };
      });
    await open(browser, '/game/normal/');
    await browser.execute(
      (key, list) => localStorage.setItem(key, list),
      WORD_LIST_STORAGE_KEY,
      serialiseWordList([['shark', 'ယးကါဝါဲ', '']]),
    );
    await open(browser, '/game/normal/');
    await browser.$('.normal-game-action').click();
    await browser.waitUntil(async () => (await target(browser)) === 'ယးကါဝါဲ');
    await typeText(browser, 'ယးကါဝ');
    // "ါ" alone is G's; the pair is typed as G then Shift+J too.
    expect(await litKeys()).toEqual(['g']);

    // Finished in the field, which grew as it was edited: the next text, the same one drawn
    // again, starts with a field that is empty, unfocused and at its first height.
    await browser.execute(() => {
      const box = document.getElementById('input-box') as HTMLTextAreaElement;
      box.focus();
      box.value = `${box.value}\n\n\n`;
      box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertLineBreak' }));
    });
    expect((await field()).height).not.toBe('');
    await browser.execute(() => document.getElementById('input-box')!.focus());
    await browser.execute(() => (document.querySelector('button[title="Clear"]') as HTMLElement).click());
    await browser.execute(() => document.getElementById('input-box')!.focus());
    await typeText(browser, 'ယးကါဝ');
    expect((await field()).focused).toBe(true);
    await press(browser, 'Y', true);
    await browser.waitUntil(async () => (await chips(browser))[2] === '1');
    expect([await target(browser), await field(), await litKeys()]).toEqual([
      'ယးကါဝါဲ',
      { value: '', focused: false, height: '' },
      ['b', 'right-shift'],
    ]);
    await browser.execute((key) => localStorage.removeItem(key), WORD_LIST_STORAGE_KEY);
  });
});
