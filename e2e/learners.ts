// The learners of the real program as a test drives them: the top bar's learner, the chooser
// and its dialogs, and learners written straight into the store for the tests that need many.
import { FIRST_LEARNER, type Learner } from '../app/core/progress/learners';
import { PROGRESS_DB } from '../app/core/progress/progressStore';
import { animationsSettled, open, pageReady, type Browser } from './harness';

export const textOf = (browser: Browser, selector: string) =>
  browser.execute((s) => document.querySelector(s)?.textContent ?? null, selector);

/** The learner named in the top bar. */
export const learnerInBar = (browser: Browser) => textOf(browser, '.learner-button-name');

/** The names on the chooser's tiles, in order. */
export const chooserNames = (browser: Browser) =>
  browser.execute(() =>
    [...document.querySelectorAll('.learner-chooser .learner-tile .learner-name')].map((t) => t.textContent),
  );

/** Waits until the page knows who is practising, or shows the chooser with its learners. */
export async function learnerSettled(browser: Browser) {
  await browser.waitUntil(() => browser.execute(() => document.documentElement.hasAttribute('data-learner-ready')));
}

/** The chooser is up with its learners, and the focus on one of them. */
export async function chooserUp(browser: Browser) {
  await browser.waitUntil(() =>
    browser.execute(
      () =>
        document.querySelector('.learner-chooser .learner-tile') !== null &&
        document.activeElement?.closest('.learner-tile') !== null,
    ),
  );
}

/** Opens the chooser from the top bar with a click. */
export async function openChooser(browser: Browser) {
  await browser.$('.learner-button').click();
  await chooserUp(browser);
}

/** Waits for the page to have started again for `name` after a change of learner. */
export async function practisingAs(browser: Browser, name: string) {
  await browser.waitUntil(async () => (await learnerInBar(browser)) === name, {
    timeoutMsg: `the top bar never named ${name}`,
  });
  await pageReady(browser);
}

/** Chooses a learner on the open chooser with a click on their tile. */
export async function chooseTile(browser: Browser, name: string) {
  // By the text it holds: the driver reads no text while the chooser still fades in.
  const index = await browser.execute(
    (n) => [...document.querySelectorAll('.learner-chooser .learner-choice')].findIndex((t) => t.textContent === n),
    name,
  );
  if (index < 0) throw new Error(`no tile for ${name}`);
  const tile = (await browser.$$('.learner-chooser .learner-choice').getElements())[index];
  await tile.waitForClickable();
  await tile.click();
}

/** The add or rename dialog's field filled with `name` and its primary button pressed. */
export async function submitName(browser: Browser, name: string) {
  const field = browser.$('.learner-field-input');
  await field.waitForDisplayed();
  await field.setValue(name);
  await browser.$('dialog[open] button[data-action="save"]').click();
}

/** The line the open name dialog gives for a refused name, once it gives one. */
export async function nameProblem(browser: Browser): Promise<string> {
  const problem = () => textOf(browser, 'dialog[open] .learner-problem');
  await browser.waitUntil(async () => ((await problem()) ?? '') !== '', { timeoutMsg: 'the name was not refused' });
  return (await problem())!;
}

/** The chooser's announcement once it says something. */
export async function chooserSays(browser: Browser): Promise<string> {
  await browser.waitUntil(async () => ((await textOf(browser, '.learner-status')) ?? '') !== '');
  return (await textOf(browser, '.learner-status'))!;
}

/**
 * Writes learners straight into the store in place of all but the first, each active an hour
 * before the one named before it, and leaves the run without a choice, so that the next page asks.
 */
export async function seedLearners(browser: Browser, names: readonly string[]) {
  // My Progress makes the store, with its first learner.
  await open(browser, '/progress/');
  await learnerSettled(browser);
  const base = Date.now();
  const learners: Learner[] = names.map((name, i) => ({
    id: `seeded-${i}`,
    name,
    createdAt: base - 3_600_000 * (i + 1),
    lastActiveAt: base - 3_600_000 * (i + 1),
  }));
  const result = await browser.executeAsync(
    (db: string, first: string, records: Learner[], done: (r: string) => void) => {
      const request = indexedDB.open(db);
      request.onsuccess = () => {
        const tx = request.result.transaction('learners', 'readwrite');
        const store = tx.objectStore('learners');
        // In place of every learner but the first, who goes last, as the least recently active.
        store.get(first).onsuccess = (event) => {
          const learner = (event.target as IDBRequest<Learner>).result;
          store.clear();
          store.put({ ...learner, lastActiveAt: 0 });
          for (const record of records) store.put(record);
        };
        tx.oncomplete = () => {
          request.result.close();
          sessionStorage.removeItem('velmora-learner');
          done('ok');
        };
        tx.onerror = () => done(String(tx.error));
      };
      request.onerror = () => done(String(request.error));
    },
    PROGRESS_DB,
    FIRST_LEARNER.id,
    learners,
  );
  if (result !== 'ok') throw new Error(`the learners were not written: ${result}`);
}

/**
 * Sets the theme as the toggle does, for a page under a modal dialog, where the toggle cannot
 * be reached.
 */
export async function themeUnderDialog(browser: Browser, theme: 'light' | 'dark') {
  await browser.execute((t) => {
    document.documentElement.setAttribute('data-theme', t);
    document.documentElement.style.colorScheme = t;
  }, theme);
  // Once the colours have finished fading to the theme's.
  await browser.execute(() => new Promise<void>((done) => requestAnimationFrame(() => done())));
  await animationsSettled(browser);
}
