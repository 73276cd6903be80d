// "Who is practising?" and its dialogs in the real program: axe-core finds nothing serious or
// critical in either theme; screenshots with 1, 3 and 60 learners, light and dark, at 800 x 600
// and 1280 x 800; the keyboard alone, with real keys and a ring on every stop; the most learners
// a computer keeps; and a store that fails while adding or changing learner, which leaves the
// learner in use as they were and says so.
import { describe, expect, it } from 'vitest';
import { FULL_TEXT, LEARNER_LIMIT, NAME_MAX } from '../app/core/progress/learners';
import { seriousInBothThemes } from './axe';
import { open, screenshot, type Browser } from './harness';
import { setViewport } from './keyboard-panel';
import {
  chooseTile,
  chooserNames,
  chooserSays,
  chooserUp,
  learnerInBar,
  learnerSettled,
  nameProblem,
  openChooser,
  practisingAs,
  seedLearners,
  submitName,
  textOf,
  themeUnderDialog,
} from './learners';
import { sessionPerFile } from './session';
import { WINDOW, x11 } from './window';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const SIZES = [
  [800, 600],
  [1280, 800],
] as const;

/** Screenshots of what is shown, in both themes and both sizes; the window is left at 800 x 600, light. */
async function shoot(name: string) {
  for (const [width, height] of SIZES) {
    await setViewport(browser, width, height);
    for (const theme of ['light', 'dark'] as const) {
      await themeUnderDialog(browser, theme);
      await screenshot(browser, `learners-${name}-${theme}-${width}x${height}.png`);
    }
  }
  await setViewport(browser, 800, 600);
  await themeUnderDialog(browser, 'light');
}

const axe = () => seriousInBothThemes(browser, themeUnderDialog);
const NONE = { light: [], dark: [] };

/** The start of a run: the home page, with no learner chosen yet. */
async function startRun() {
  await open(browser, '/');
  await chooserUp(browser);
}

/** Sixty names as a class might have them: Latin and Karen, short and as long as a name can be. */
const SIXTY = Array.from({ length: 59 }, (_, i) =>
  i === 4 ? 'Naw Eh Htoo Paw Mu Wah Say Ler Thoo Blu K'.slice(0, NAME_MAX) : i % 3 ? `Saw Htoo ${i}` : `ၜးထီႋ ${i}`,
);

describe('the chooser', () => {
  it('with one learner, opened from the top bar', async () => {
    await open(browser, '/learn/');
    await learnerSettled(browser);
    await openChooser(browser);
    expect(await chooserNames(browser)).toEqual(['Learner 1']);
    await shoot('1');
    expect(await axe()).toEqual(NONE);
    await browser.keys(['Escape']);
    await browser.waitUntil(async () => !(await browser.$('.learner-chooser').isExisting()));
  });

  it('with three learners as the run starts, and each of its dialogs, with nothing serious for axe-core', async () => {
    await seedLearners(browser, ['Naw Paw', 'ၜွယ်ကါင်း']);
    await startRun();
    expect(await chooserNames(browser)).toEqual(['Naw Paw', 'ၜွယ်ကါင်း', 'Learner 1']);
    await shoot('3');
    expect(await axe()).toEqual(NONE);
    const chooser = browser.$('.learner-chooser');
    await chooser.$('button=Add a learner').click();
    await submitName(browser, 'NAW PAW');
    expect(await nameProblem(browser)).toContain('already a learner');
    await shoot('3-add-refused');
    expect(await axe()).toEqual(NONE);
    await browser.keys(['Escape']);
    await chooser.$('button=Manage learners').click();
    await shoot('3-managing');
    expect(await axe()).toEqual(NONE);
    await browser.$('button[aria-label="Rename ၜွယ်ကါင်း"]').click();
    await browser.$('.learner-field-input').waitForDisplayed();
    expect(await axe()).toEqual(NONE);
    await browser.keys(['Escape']);
    await browser.$('button[aria-label="Remove Naw Paw"]').click();
    await browser.waitUntil(async () => (await textOf(browser, '.learner-remove-question'))?.includes('no sessions'));
    await shoot('3-remove');
    expect(await axe()).toEqual(NONE);
    await browser.keys(['Escape']);
    // Nothing asked was done.
    expect(await chooserNames(browser)).toEqual(['Naw Paw', 'ၜွယ်ကါင်း', 'Learner 1']);
  });

  it('works from the keyboard alone, with real keys and a ring on every stop', async () => {
    const keys = (...names: string[]) => x11('type', WINDOW, ...names);
    const focus = () =>
      browser.execute(() => {
        const el = document.activeElement as HTMLElement;
        if (el === document.body) return { text: '', ring: false };
        const style = getComputedStyle(el);
        return {
          text: el.textContent?.trim() ?? '',
          ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0,
        };
      });
    // A new run: the focus starts on the last learner, and Enter goes on as them.
    await startRun();
    expect((await focus()).text).toBe('Naw Paw');
    await keys('Right', 'Left');
    expect(await focus()).toEqual({ text: 'Naw Paw', ring: true });
    await keys('Return');
    await browser.waitUntil(async () => !(await browser.$('.learner-chooser').isExisting()));
    await open(browser, '/learn/');
    expect(await learnerInBar(browser)).toBe('Naw Paw');
    // From the lesson's top bar: Tab to the learner, Enter, an arrow to the next, Enter.
    for (let i = 0; i < 10 && !(await focus()).text.includes('change learner'); i++) {
      await keys('Tab');
      expect((await focus()).ring).toBe(true);
    }
    expect((await focus()).text).toBe('Naw Paw, change learner');
    await keys('Return');
    await chooserUp(browser);
    await keys('Right');
    expect(await focus()).toEqual({ text: 'ၜွယ်ကါင်း', ring: true });
    await screenshot(browser, 'learners-3-keyboard-800x600.png');
    // Escape keeps the learner in use, and the focus goes back to the top bar.
    await keys('Escape');
    await browser.waitUntil(async () => !(await browser.$('.learner-chooser').isExisting()));
    expect(await focus()).toEqual({ text: 'Naw Paw, change learner', ring: true });
    await keys('Return');
    await chooserUp(browser);
    await keys('Right', 'Return');
    await practisingAs(browser, 'ၜွယ်ကါင်း');
  });

  it('with sixty learners lists them all, scrolling beyond what fits', async () => {
    await seedLearners(browser, SIXTY);
    await startRun();
    expect(await chooserNames(browser)).toHaveLength(60);
    await shoot('60');
    const fits = await browser.execute(() => {
      const grid = document.querySelector('.learner-grid')!;
      return grid.scrollHeight <= grid.clientHeight;
    });
    expect(fits).toBe(false);
    await setViewport(browser, 1280, 800);
    // At 1280 x 800 the sixty fit without scrolling.
    expect(
      await browser.execute(() => {
        const grid = document.querySelector('.learner-grid')!;
        return grid.scrollHeight <= grid.clientHeight;
      }),
    ).toBe(true);
    await setViewport(browser, 800, 600);
    expect(await axe()).toEqual(NONE);
  });

  it(`says so when the computer has ${LEARNER_LIMIT} learners, and adds no more`, async () => {
    await seedLearners(
      browser,
      Array.from({ length: LEARNER_LIMIT - 1 }, (_, i) => `Learner ${i + 2}`),
    );
    await startRun();
    expect(await chooserNames(browser)).toHaveLength(LEARNER_LIMIT);
    expect(await textOf(browser, '.learner-chooser-note')).toBe(FULL_TEXT);
    expect(await browser.$('.learner-chooser').$('button=Add a learner').isEnabled()).toBe(false);
  });

  it('leaves the learner in use as they were when the store fails while adding or changing learner', async () => {
    await seedLearners(browser, ['Naw Paw']);
    await startRun();
    await chooseTile(browser, 'Learner 1');
    await browser.waitUntil(async () => !(await browser.$('.learner-chooser').isExisting()));
    await open(browser, '/learn/');
    expect(await learnerInBar(browser)).toBe('Learner 1');
    await openChooser(browser);
    // From now on the page cannot open the store.
    await browser.execute(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('refused', 'UnknownError');
      };
    });
    await browser.$('.learner-chooser').$('button=Add a learner').click();
    await submitName(browser, 'Saw Htoo');
    expect(await nameProblem(browser)).toBe(
      'The learner could not be added: the progress store did not answer, so nothing has changed.',
    );
    await browser.keys(['Escape']);
    await chooseTile(browser, 'Naw Paw');
    expect(await chooserSays(browser)).toBe(
      'The learner could not be changed: the progress store did not answer, so nothing has changed and Learner 1 is still practising.',
    );
    await browser.$('.learner-chooser').$('button=Cancel').click();
    // The run's own storage refusing the choice is told the same way.
    await open(browser, '/learn/');
    await browser.execute(() => {
      // eslint-disable-next-line @typescript-eslint/unbound-method -- called with its own storage below
      const real = Storage.prototype.setItem;
      Storage.prototype.setItem = function (this: Storage, key: string, value: string) {
        if (this === sessionStorage) throw new DOMException('full', 'QuotaExceededError');
        Reflect.apply(real, this, [key, value]);
      };
    });
    await openChooser(browser);
    await chooseTile(browser, 'Naw Paw');
    expect(await chooserSays(browser)).toBe(
      'The learner could not be changed: the progress store did not answer, so nothing has changed and Learner 1 is still practising.',
    );
    await browser.$('.learner-chooser').$('button=Cancel').click();
    expect(await learnerInBar(browser)).toBe('Learner 1');
    await open(browser, '/progress/');
    expect(await learnerInBar(browser)).toBe('Learner 1');
  });
});
