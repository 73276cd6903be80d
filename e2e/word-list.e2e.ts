// A teacher's word list in the real program: imported through the File menu and the desktop's
// file chooser (driven by real X key events), used by the pages, kept across restarts, refused
// with its problems named, dropped when damaged, and given up for the built-in list.
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { ZawgyiConverter } from 'myanmar-tools/build_node/zawgyi_converter.js';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  BUILD,
  ROOT,
  currentDisplay,
  launch,
  open,
  screenshot,
  shutdown,
  waitFor,
  windowDrawn,
  type Session,
} from './harness';

const run = promisify(execFile);
const WINDOW = 'Velmora Typing Tutor';
const CHOOSER = 'Import Word List';
const EXAMPLE = join(ROOT, 'examples', 'word-list.csv');
const EXAMPLE_ROWS = readFileSync(EXAMPLE, 'utf8').trim().split('\n').slice(1);
// The example's first word, "moon" (လါ), typed with V and G.
const FIRST_WORD = EXAMPLE_ROWS[0].split(',')[1];
const FIRST_WORD_KEYS = ['v', 'g'];
const BUILT_IN = JSON.parse(readFileSync(join(ROOT, 'assets', 'englishtopwo.json'), 'utf8')) as {
  word: string;
  meaning: string;
}[];
const WORD_LIST_KEY = 'velmora-word-list';

const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
const files = mkdtempSync(join(tmpdir(), 'velmora-lists-'));
let s: Session;

const env = () => ({ ...process.env, DISPLAY: currentDisplay() });
const x11 = (...args: string[]) => run(join(BUILD, 'x11-window'), args, { env: env() });
const text = (selector: string) => s.browser.execute((q) => document.querySelector(q)?.textContent ?? null, selector);
const counter = () => text('.dict-learn-counter');
const dialog = () => text('[data-wordlist-dialog]');

/** Opens the File menu from the keyboard (F10, then across to File) and takes its item at `index`. */
async function fileMenu(index: number) {
  await x11('type', WINDOW, 'F10', 'Right', ...Array<string>(index + 1).fill('Down'), 'Return');
}

/** File › Import Word List…, then the chooser's location field (Ctrl+L) takes the path. */
async function importThroughMenu(path: string) {
  await fileMenu(0);
  await chooserDrawn();
  await x11('keys', CHOOSER, 'Control_L', 'l');
  await x11('text', CHOOSER, path);
  // Return counts once the entry has settled on the typed path: the chooser drawn and still.
  await windowDrawn(CHOOSER, env());
  await x11('type', CHOOSER, 'Return');
  await chooserGone();
}

/** Whether the chooser is on the screen (a hidden one keeps its title). */
const chooserShown = () =>
  x11('shown', CHOOSER).then(
    () => true,
    () => false,
  );

/** Waits until the chooser is up and drawn, so that it takes keys. */
async function chooserDrawn() {
  await waitFor('the file chooser', async () => ((await chooserShown()) ? true : undefined));
  await windowDrawn(CHOOSER, env());
}

async function chooserGone() {
  await waitFor('the file chooser to close', async () => ((await chooserShown()) ? undefined : true));
}

async function restart() {
  await s.close();
  s = await launch({ home });
}

async function typeKeys(keys: readonly string[]) {
  for (const key of keys) await s.browser.keys([key]);
}

beforeAll(async () => {
  s = await launch({ home });
});

afterAll(async () => {
  await s?.close();
  await shutdown();
  rmSync(home, { recursive: true, force: true });
  rmSync(files, { recursive: true, force: true });
});

describe('a teacher’s word list', () => {
  it('is imported from a CSV through the File menu and the file chooser, and dictionary practice types it', async () => {
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${BUILT_IN.length} | Done: 0`);
    await importThroughMenu(EXAMPLE);
    // The page reloads with the list in use and confirms what it took in.
    await s.browser.waitUntil(async () => (await dialog())?.includes('Word list imported') ?? false, {
      timeout: 15000,
    });
    const confirmation = (await dialog())!;
    expect(confirmation).toContain(`word-list.csv: ${EXAMPLE_ROWS.length} words in 4 categories taken in`);
    expect(confirmation).toMatch(/Lesson words\d+ up to 6 characters/);
    expect(confirmation).toMatch(/Dictionary gameEasy \d+, Medium \d+, Hard 8/);
    expect(confirmation).toMatch(/Underwater game\d+ words/);
    // Focus sits on the dialog's button, and keys typed there stay out of the page.
    expect(await s.browser.execute(() => document.activeElement?.closest('dialog') !== null)).toBe(true);
    await screenshot(s.browser, 'word-list-imported');
    await s.browser.keys(['Escape']);
    await s.browser.waitUntil(async () => (await dialog()) === null);

    expect(await text('.dict-learn-word-pill')).toBe(FIRST_WORD);
    expect(await counter()).toBe(`1 / ${EXAMPLE_ROWS.length} | Done: 0`);
    await typeKeys(FIRST_WORD_KEYS);
    expect(await text('.dict-input-text')).toBe(FIRST_WORD);
    expect(await counter()).toBe(`1 / ${EXAMPLE_ROWS.length} | Done: 1`);
  });

  it('is still in use after a restart', async () => {
    await restart();
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await text('.dict-learn-word-pill')) === FIRST_WORD);
    expect(await counter()).toBe(`1 / ${EXAMPLE_ROWS.length} | Done: 0`);
    expect(await dialog()).toBeNull();
  });

  it('stays in use when a bad file is refused, the dialog naming the file, the rows and the characters', async () => {
    await s.browser.execute(() => localStorage.setItem('velmora-theme', 'dark'));
    await open(s.browser, '/dictionary/learn/');
    const bad = join(files, 'bad-list.csv');
    writeFileSync(
      bad,
      ['English,Karen', 'moon,\u101C\u102B\u104F', 'sun,', 'star,\u101C\u102Ba', `lime,"\u101C\u102B`].join('\n'),
    );
    await importThroughMenu(bad);
    await s.browser.waitUntil(async () => (await dialog())?.includes('Word list not imported') ?? false);
    const refusal = (await dialog())!;
    expect(refusal).toContain('bad-list.csv was not taken in. The word list in use has not changed.');
    expect(refusal).toContain('4 problems:');
    expect(refusal).toContain('Row 2: the Karen text has U+104F "\u104F" at character 3, which no key types');
    expect(refusal).toContain('Row 3: the Karen text is empty or blank');
    expect(refusal).toContain('Row 4: the Karen text has U+0061 "a" at character 3');
    expect(refusal).toContain('Row 5: a quoted field is never closed');
    await screenshot(s.browser, 'word-list-refused-dark');
    await s.browser.$('[data-wordlist-dialog] button').click();
    await s.browser.waitUntil(async () => (await dialog()) === null);
    expect(await counter()).toBe(`1 / ${EXAMPLE_ROWS.length} | Done: 0`);
    await s.browser.execute(() => localStorage.setItem('velmora-theme', 'light'));
  });

  it('stays in use, with no message, when the file chooser is cancelled', async () => {
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${EXAMPLE_ROWS.length} | Done: 0`);
    const kept = await s.browser.execute((key) => localStorage.getItem(key), WORD_LIST_KEY);
    expect(kept).not.toBeNull();
    await fileMenu(0);
    await chooserDrawn();
    await x11('type', CHOOSER, 'Escape');
    await chooserGone();
    // A round trip through the page after the chooser has answered.
    await s.browser.execute(
      () => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
    );
    expect(await dialog()).toBeNull();
    expect((await text('.Toastify')) ?? '').toBe('');
    expect(await counter()).toBe(`1 / ${EXAMPLE_ROWS.length} | Done: 0`);
    expect(await s.browser.execute((key) => localStorage.getItem(key), WORD_LIST_KEY)).toBe(kept);
  });

  it('is refused when written in Zawgyi, checked by the detector in the page', async () => {
    const converter = new ZawgyiConverter();
    const zawgyi = ['English,Karen', ...BUILT_IN.map((r) => `"${r.word}",${converter.unicodeToZawgyi(r.meaning)}`)];
    const data = Buffer.from(zawgyi.join('\n')).toString('base64');
    const outcome = await s.browser.execute(
      (b64: string) => window.velmoraImportWordList!('zawgyi.csv', b64.length, b64, ''),
      data,
    );
    expect(outcome).toBe('refused');
    expect(await dialog()).toContain('The Karen text is in the legacy Zawgyi encoding, not Unicode');
    await s.browser.keys(['Escape']);
  });

  it('is not taken when the storage is full, and says so', async () => {
    // Fill the origin's storage to the last character the engine allows.
    await s.browser.execute(() => {
      let fits = 0;
      let fails = 8 * 1024 * 1024;
      while (fails - fits > 1) {
        const mid = Math.floor((fits + fails) / 2);
        try {
          localStorage.setItem('velmora-e2e-fill', '\u1000'.repeat(mid));
          fits = mid;
        } catch {
          fails = mid;
        }
      }
      localStorage.setItem('velmora-e2e-fill', '\u1000'.repeat(fits));
    });
    const data = readFileSync(join(ROOT, 'assets', 'englishtopwo.json')).toString('base64');
    const outcome = await s.browser.execute(
      (b64: string) => window.velmoraImportWordList!('built-in.json', 1, b64, ''),
      data,
    );
    await s.browser.execute(() => localStorage.removeItem('velmora-e2e-fill'));
    expect(outcome).toBe('refused');
    expect(await dialog()).toContain('Could not be kept: the storage of the program is full');
    await s.browser.keys(['Escape']);
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${EXAMPLE_ROWS.length} | Done: 0`);
  });

  it('goes back to the built-in list through File › Use Built-in Word List', async () => {
    await open(s.browser, '/dictionary/learn/');
    await fileMenu(1);
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${BUILT_IN.length} | Done: 0`);
    await s.browser.waitUntil(
      async () => (await text('.Toastify'))?.includes('The built-in word list is in use.') ?? false,
    );
    expect(await s.browser.execute((key) => localStorage.getItem(key), WORD_LIST_KEY)).toBeNull();
  });

  it('gives the built-in list and one notice when the kept list was damaged between runs', async () => {
    const data = readFileSync(EXAMPLE).toString('base64');
    await open(s.browser, '/');
    expect(await s.browser.execute((b64: string) => window.velmoraImportWordList!('again.csv', 1, b64, ''), data)).toBe(
      'imported',
    );
    await s.browser.waitUntil(async () => (await dialog()) !== null);
    // One character of the kept text changed, as a disk error or a hand edit might.
    await s.browser.execute((key) => {
      const kept = localStorage.getItem(key)!;
      localStorage.setItem(key, kept.replace('\u101C\u102B', '\u101C\u102C'));
    }, WORD_LIST_KEY);
    await restart();
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${BUILT_IN.length} | Done: 0`);
    await s.browser.waitUntil(
      async () => (await text('.Toastify'))?.includes('The imported word list could not be read') ?? false,
    );
    await screenshot(s.browser, 'word-list-damaged-notice');
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${BUILT_IN.length} | Done: 0`);
    // The damaged list went with the first notice, so nothing is left to raise another;
    // the page has read the kept list (the counter), and frames have passed in which a notice would show.
    expect(await s.browser.execute((key) => localStorage.getItem(key), WORD_LIST_KEY)).toBeNull();
    await s.browser.execute(
      () => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
    );
    expect((await text('.Toastify')) ?? '').not.toContain('could not be read');
  });
});
