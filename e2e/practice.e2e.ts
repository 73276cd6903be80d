// Adaptive practice in the real program, by real keys: a new learner types three texts at a
// steady pace and the strip, the count and the chart follow the figures; a missed output
// becomes the focus; the settings from the keyboard alone; My Progress keeps the texts apart.
import { describe, expect, it } from 'vitest';
import type { KeptPractice } from '../app/core/practice/practiceStore';
import { PRACTICE_STORAGE_KEY } from '../app/core/practice/practiceStore';
import { animationsSettled, open, screenshot, type Browser } from './harness';
import { setTheme } from './keyboard-panel';
import { press, pressKeys, typeText } from './keys';
import { sessionPerFile } from './session';
import { keyPressesFor } from '../app/shared/game/keyPresses';
import { KEY_OF_OUTPUT } from '../app/core/keyboard/keymap';
import { WINDOW, x11 } from './window';

let browser: Browser;
sessionPerFile((started) => (browser = started));

/** Milliseconds from one key to the next: 200 characters a minute, twice the first target. */
const PACE = 300;

/** Key events carry a test clock: each key but Shift comes PACE after the one before. */
async function steadyPace() {
  await browser.execute((pace: number) => {
    const stamps = new WeakMap<Event, number>();
    let now = 1000;
    Object.defineProperty(KeyboardEvent.prototype, 'timeStamp', {
      configurable: true,
      get(this: KeyboardEvent) {
        if (!stamps.has(this)) stamps.set(this, this.type === 'keydown' && this.key !== 'Shift' ? (now += pace) : now);
        return stamps.get(this);
      },
    });
  }, PACE);
}

const textOf = (selector: string) =>
  browser.execute((s) => document.querySelector(s)?.textContent?.trim() ?? null, selector);
const shownText = () =>
  browser.execute(() => document.querySelector('.learn-target-text')?.getAttribute('aria-label') ?? '');

interface Shown {
  count: string | null;
  /** Each output of the strip with its state, "!" after the focus. */
  strip: string[];
  chart: string | undefined;
  targets: string | undefined;
}

const shown = () =>
  browser.execute(() => ({
    count: document.querySelector('.practice-keys-count')?.textContent ?? null,
    strip: [...document.querySelectorAll<HTMLElement>('.practice-key')].map(
      (k) => `${k.dataset.output}:${k.dataset.state}${k.dataset.focus ? '!' : ''}`,
    ),
    chart: document.querySelector<HTMLElement>('.practice-chart-box')?.dataset.values,
    targets: document.querySelector<HTMLElement>('.practice-chart-box')?.dataset.targets,
  })) as Promise<Shown>;

const kept = () =>
  browser.execute(
    (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null') as KeptPractice | null,
    PRACTICE_STORAGE_KEY,
  );

/** The speed the page must show for a text typed at PACE: its characters over its gaps. */
const speedAtPace = (text: string) => Math.round(text.length / (((text.length - 1) * PACE) / 60000));

async function openPractice(seed: number) {
  await open(browser, `/practice/?seed=${seed}`);
  await browser.waitUntil(async () => (await shownText()) !== '');
  // The text's key listeners start after the next frame.
  await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
}

async function shots(name: string) {
  for (const theme of ['light', 'dark'] as const) {
    await setTheme(browser, theme);
    await animationsSettled(browser);
    await screenshot(browser, `practice-${name}-${theme}`);
  }
  await setTheme(browser, 'light');
  // The toggle keeps the focus after a WebDriver click, and would take the next Space.
  await browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
}

describe('adaptive practice', () => {
  it('gives a new learner six keys, and one more after each text typed correctly at a steady pace', async () => {
    await openPractice(1);
    await steadyPace();
    let at = await shown();
    expect(at.count).toBe('6 of 94 keys in play');
    expect(at.strip.slice(0, 6).every((k) => /:new!?$/.test(k))).toBe(true);
    expect(at.strip.slice(6).every((k) => k.endsWith(':locked'))).toBe(true);
    expect([at.strip.length, at.chart]).toEqual([94, '']);
    await shots('start');

    const order = at.strip.map((k) => k.split(':')[0]);
    const speeds: number[] = [];
    for (let text = 1; text <= 3; text++) {
      const target = await shownText();
      const focus = at.strip.find((k) => k.endsWith('!'))!.split(':')[0];
      expect(await textOf('[data-remark]')).toBe(`· focus: ${focus}, new`);
      const presses = keyPressesFor(target);
      if (text === 1) {
        await pressKeys(browser, presses.slice(0, 20));
        await shots('mid-text');
        await pressKeys(browser, presses.slice(20));
      } else {
        await pressKeys(browser, presses);
      }
      speeds.push(speedAtPace(target));
      await browser.$('.practice-result').waitForExist();
      expect([await textOf('[data-figure="speed"]'), await textOf('[data-figure="accuracy"]')]).toEqual([
        String(speeds.at(-1)),
        '100%',
      ]);
      const added = order[5 + text];
      expect(
        await browser.execute(() => [...document.querySelectorAll('.practice-changes li')].map((li) => li.textContent)),
      ).toEqual([`${focus} reached the target`, `${added} is now in play`, `focus: ${added}, new`]);
      if (text !== 2) await shots(text === 1 ? 'after-text' : 'after-three-texts');
      at = await shown();
      expect(at.count).toBe(`${6 + text} of 94 keys in play`);
      // Every key in play before is at the target now, the new one is the focus, the rest wait.
      expect(at.strip).toEqual(
        order.map((o, i) => (i < 5 + text ? `${o}:at` : i === 5 + text ? `${o}:new!` : `${o}:locked`)),
      );
      expect([at.chart, at.targets]).toEqual([speeds.join(','), speeds.map(() => 100).join(',')]);
      // What the strip shows is what is kept: each key in play timed at the pace, every press right.
      const practice = await kept();
      expect(practice?.state.inPlay).toEqual(order.slice(0, 6 + text));
      for (const output of order.slice(0, 5 + text)) {
        expect([
          output,
          practice?.state.figures[output].ms,
          /^a+$/.test(practice!.state.figures[output].recent),
        ]).toEqual([output, PACE, true]);
      }
      await press(browser, 'Enter');
      await browser.waitUntil(async () => (await browser.$('.practice-result').isExisting()) === false);
    }
  });

  it('makes an output the learner misses the focus, and waits for it', async () => {
    const before = await shown();
    const target = await shownText();
    // The key at the target that the text holds most often: missed before each time it is due.
    const times = (o: string) => [...target].filter((c) => c === o).length;
    const missed = before.strip
      .filter((k) => k.endsWith(':at'))
      .map((k) => k.split(':')[0])
      .sort((a, b) => times(b) - times(a))[0];
    expect(times(missed)).toBeGreaterThan(1);
    const wrong = missed === 'က' ? 'i' : 'u';
    for (const char of target) {
      if (char === missed) {
        await press(browser, wrong);
        expect(await textOf('.dict-error-msg')).toBe('Wrong key - try again');
      }
      const key = KEY_OF_OUTPUT.get(char);
      await pressKeys(browser, [key ? { key: key.value, shift: key.shift } : { key: char, shift: false }]);
    }
    await browser.$('.practice-result').waitForExist();
    const changes = await browser.execute(() =>
      [...document.querySelectorAll('.practice-changes li')].map((li) => li.textContent),
    );
    expect(changes.at(-1)).toBe(`focus: ${missed}, missed`);
    const after = await shown();
    expect(after.count).toBe(before.count);
    expect(after.strip.find((k) => k.startsWith(`${missed}:`))).toMatch(/:(near|far)!$/);
    const label = await browser.execute(
      (o) => document.querySelector(`.practice-key[data-output="${o}"]`)?.getAttribute('aria-label'),
      missed,
    );
    expect(label).toContain(`${missed}, the focus, missed:`);
    await press(browser, 'Escape');
    expect(await textOf('[data-remark]')).toBe(`· focus: ${missed}, missed`);
  });

  it('sets the target and brings in the next key from the keyboard alone', async () => {
    const before = await shown();
    const typedBefore = await shownText();
    const focused = () => browser.execute(() => document.activeElement?.id || document.activeElement?.textContent);
    /** Tab until `wanted` has the focus, as a keyboard user goes through the page. */
    const tabTo = async (wanted: string) => {
      for (let i = 0; i < 12 && (await focused()) !== wanted; i++) await press(browser, 'Tab');
      expect(await focused()).toBe(wanted);
    };
    await tabTo('practice-target');
    await browser.keys(['1', '5', '0']);
    await press(browser, 'Enter');
    // Enter sets it and gives the keys back to the text: the field has let go of the focus.
    expect(
      await browser.execute(() => [
        document.activeElement?.id ?? '',
        (document.getElementById('practice-target') as HTMLInputElement).value,
      ]),
    ).toEqual(['', '150']);
    expect((await kept())?.state.targetSpeed).toBe(150);
    expect(await shownText()).toBe(typedBefore);

    const next = before.strip.find((k) => k.endsWith(':locked'))!.split(':')[0];
    await tabTo(`Next key${next}`);
    await press(browser, 'Enter');
    await browser.waitUntil(async () => (await textOf('.practice-brought')) === `${next} is now in play`);
    const after = await shown();
    expect(after.count).toBe(`${before.strip.filter((k) => !k.endsWith(':locked')).length + 1} of 94 keys in play`);
    expect(after.strip.find((k) => k.startsWith(`${next}:`))).toBe(`${next}:new!`);
    expect(await textOf('[data-remark]')).toBe(`· focus: ${next}, new`);
    // The Enter that pressed the button typed nothing.
    expect(await browser.$('.dict-word-card-error').isExisting()).toBe(false);

    // Another text on the same keys, the one begun counting as typed so far.
    const begun = await shownText();
    await pressKeys(browser, keyPressesFor(begun.slice(0, 3)));
    await tabTo('New Text');
    await press(browser, 'Enter');
    await browser.waitUntil(async () => (await shownText()) !== begun);
    expect([(await shown()).count, await textOf('[data-remark]')]).toEqual([after.count, `· focus: ${next}, new`]);
    expect((await kept())?.state.figures[begun[0]]?.recent.endsWith('a')).toBe(true);
  });

  it('keeps each text apart on My Progress, with the speeds the page showed', async () => {
    const speeds = (await shown()).chart;
    await open(browser, '/progress/');
    await browser.waitUntil(() =>
      browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
    );
    // An activity of its own: offered alone, with every text of the visit.
    await browser.$('#prog-activity').selectByVisibleText('Adaptive Practice');
    expect(await textOf('.prog-stat:nth-child(3) .stat-value')).toBe('5');
    const charts = await browser.execute(() =>
      Object.fromEntries(
        [...document.querySelectorAll<HTMLElement>('.prog-chart')].map((c) => [
          c.querySelector('.prog-card-title')?.textContent ?? '',
          c.querySelector<HTMLElement>('.prog-chart-box')?.dataset.values,
        ]),
      ),
    );
    expect(Object.keys(charts)).toEqual(['Adaptive Practice Speed', 'Adaptive Practice Accuracy']);
    // The texts the page charted, then the one left for another after three keys: kept part-way, as
    // every activity's are, its three characters over the shortest time a speed is counted over.
    expect(charts['Adaptive Practice Speed']).toBe(`${speeds},${Math.round(3 / (1000 / 60000))}`);
    // The fourth text had its misses.
    expect(charts['Adaptive Practice Accuracy']).toMatch(/^100,100,100,[1-9]\d,100$/);
    expect(await textOf('.prog-meaning')).toContain('one text in adaptive practice');
    const activities = await browser.execute(() =>
      [...document.querySelectorAll('.prog-sessions tbody tr td:first-of-type')].map((td) => td.textContent),
    );
    // The four texts typed and the one left part-way; the ones left before a key was pressed are no sessions.
    expect(activities).toEqual(Array<string>(5).fill('Adaptive Practice'));
  });

  it('is typed at 200 % with the text and the lit key in view', async () => {
    await openPractice(2);
    for (let i = 0; i < 6; i++) await x11('keys', WINDOW, 'Control_L', 'equal');
    await browser.waitUntil(async () => (await browser.execute(() => innerWidth)) === 400);
    const inView = (selector: string) =>
      browser.execute((s) => {
        const element = document.querySelector(s);
        element?.scrollIntoView({ block: 'nearest' });
        const box = element?.getBoundingClientRect();
        return !!box && box.width > 0 && box.left >= 0 && Math.round(box.right) <= innerWidth && box.top >= 0;
      }, selector);
    expect([
      await browser.execute(() => document.documentElement.scrollWidth > innerWidth),
      await inView('.learn-target-text'),
      await inView('.osk-key-lit'),
      await inView('.practice-strip'),
    ]).toEqual([false, true, true, true]);
    await screenshot(browser, 'practice-zoom-200');
    await typeText(browser, await shownText());
    await browser.$('.practice-result').waitForExist();
    await x11('keys', WINDOW, 'Control_L', '0');
    await browser.waitUntil(async () => (await browser.execute(() => innerWidth)) === 800);
  });
});
