// A teacher's word list in the real program: imported through the File menu and the desktop's
// file chooser (driven by real X key events), used by the pages, kept across restarts, refused
// with its problems named, dropped when damaged, and given up for the built-in list.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { existsSync } from 'node:fs';
import { ZawgyiConverter } from 'myanmar-tools/build_node/zawgyi_converter.js';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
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
import { keysDrawn, pressKeys } from './keys';
import { chooserDrawn, chooserGone, fileMenu, importThroughMenu as importChooser } from './chooser';
import { helpMenu, x11 } from './window';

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
const SAVE = 'Save Example Word List';
// Three words of the example, each longer than 8 characters and 9 key presses: nothing for the
// dictionary game's Easy and Medium or the underwater game.
const LONG_FILE = 'long-words.csv';
const LONG_LIST = [
  'English,Karen,Category',
  ...EXAMPLE_ROWS.filter((row) => /^(lime|sweet potato|arrow root),/.test(row)),
].join('\n');

const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
const files = mkdtempSync(join(tmpdir(), 'velmora-lists-'));
let s: Session;

const env = () => ({ ...process.env, DISPLAY: currentDisplay() });
const text = (selector: string) => s.browser.execute((q) => document.querySelector(q)?.textContent ?? null, selector);
const counter = () => text('.dict-learn-counter');
const dialog = () => text('[data-wordlist-dialog]');
const answer = (value: string) => s.browser.$(`[data-wordlist-dialog] button[data-action="${value}"]`).click();
const theme = (name: 'light' | 'dark') =>
  s.browser.execute((t) => {
    localStorage.setItem('velmora-theme', t);
    document.documentElement.setAttribute('data-theme', t);
  }, name);

/** File › Import Word List…, then the chooser's location field (Ctrl+L) takes the path. */
const importThroughMenu = (path: string) => importChooser(0, CHOOSER, path);

async function restart() {
  await s.close();
  s = await launch({ home });
}

async function typeKeys(keys: readonly string[]) {
  for (const key of keys) await s.browser.keys([key]);
  await keysDrawn(s.browser);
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
    await chooserDrawn(CHOOSER);
    await x11('type', CHOOSER, 'Escape');
    await chooserGone(CHOOSER);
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
    expect(outcome).toEqual({ ok: true, outcome: 'refused' });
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
    expect(outcome).toEqual({ ok: true, outcome: 'refused' });
    expect(await dialog()).toContain('Could not be kept: the storage of the program is full');
    await s.browser.keys(['Escape']);
    await open(s.browser, '/dictionary/learn/');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${EXAMPLE_ROWS.length} | Done: 0`);
  });

  it('is named with its count on the games that draw words and on the menus', async () => {
    const named = `word-list.csv (${EXAMPLE_ROWS.length} words)`;
    await open(s.browser, '/game/bird/');
    await s.browser.waitUntil(async () => (await text('[data-testid="word-list"]')) === named);
    expect(await text('[data-testid="bird-menu"]')).toContain(`Word list: ${named} • Ready tokens:`);
    await open(s.browser, '/game/underwater/');
    await s.browser.waitUntil(async () => (await text('[data-testid="word-list"]')) === named);
    await open(s.browser, '/game/dictionary/');
    await s.browser.waitUntil(async () => (await text('[data-word-list]')) === `Word list: ${named}`);
    for (const menuPage of ['/game/', '/learn-typing/']) {
      await open(s.browser, menuPage);
      await s.browser.waitUntil(
        async () =>
          (await text('[data-word-list-in-use]')) ===
          `Word list in use: ${named}. File \u203A Use Built-in Word List goes back to the list the program came with.`,
      );
    }
    await screenshot(s.browser, 'word-list-learn-menu-named');
  });

  it('that leaves games without words is asked about first, and kept out when the teacher says so', async () => {
    await open(s.browser, '/dictionary/learn/');
    const before = await counter();
    const data = Buffer.from(LONG_LIST).toString('base64');
    const outcome = await s.browser.execute(
      (name: string, b64: string) => window.velmoraImportWordList!(name, b64.length, b64, ''),
      LONG_FILE,
      data,
    );
    expect(outcome).toEqual({ ok: true, outcome: 'asked' });
    expect(await dialog()).toContain('This word list leaves games without words');
    await answer('keep');
    await s.browser.waitUntil(async () => (await dialog()) === null);
    expect(await counter()).toBe(before);
  });

  it('that leaves games without words is taken when the teacher says so, and those games say why they cannot start', async () => {
    const long = join(files, LONG_FILE);
    writeFileSync(long, LONG_LIST);
    await open(s.browser, '/game/');
    await importThroughMenu(long);
    await s.browser.waitUntil(
      async () => (await dialog())?.includes('This word list leaves games without words') ?? false,
    );
    const question = (await dialog())!;
    expect(question).toContain(`${LONG_FILE} has 3 words and no problems, but it leaves these without words:`);
    expect(question).toContain('Dictionary game, Easy: needs words of up to 4 characters');
    expect(question).toContain('Dictionary game, Medium: needs words of up to 8 characters');
    expect(question).toContain('Underwater game: needs words typed with 2 to 9 key presses');
    expect(question).not.toContain('Dictionary game, Hard');
    await screenshot(s.browser, 'word-list-gaps-question');
    await answer('use');
    await s.browser.waitUntil(async () => (await dialog())?.includes('Word list imported') ?? false, {
      timeout: 15000,
    });
    expect(await dialog()).toContain(
      'Left without words, their Start off while this list is in use: Dictionary game, Easy',
    );
    await s.browser.keys(['Escape']);

    const startGame = () =>
      s.browser.execute(
        () => [...document.querySelectorAll('button')].find((b) => b.textContent === 'Start Game')!.disabled,
      );
    await open(s.browser, '/game/dictionary/');
    await s.browser.waitUntil(async () => (await text('[data-word-list]')) === `Word list: ${LONG_FILE} (3 words)`);
    expect(await text('[data-pool]')).toBe('Word pool: 0 words');
    expect(await text('[data-no-words]')).toBe(
      `Dictionary game, Easy has no words: it needs words of up to 4 characters, and \u201C${LONG_FILE}\u201D has none. ` +
        'Import a list that has some (File \u203A Import Word List\u2026) or go back to the built-in list ' +
        '(File \u203A Use Built-in Word List).',
    );
    expect(await startGame()).toBe(true);
    // A click on the turned-off Start starts no round.
    await s.browser.$('button=Start Game').click();
    expect(await text('[data-pool]')).toBe('Word pool: 0 words');
    await screenshot(s.browser, 'word-list-empty-easy-light');
    await theme('dark');
    await screenshot(s.browser, 'word-list-empty-easy-dark');
    await theme('light');
    await s.browser.$('button=Medium').click();
    expect(await text('[data-no-words]')).toContain('Dictionary game, Medium has no words');
    await s.browser.$('button=Hard').click();
    expect(await startGame()).toBe(false);
    expect(await text('[data-no-words]')).toBeNull();
    expect(await text('[data-pool]')).toBe('Word pool: 3 words');

    await open(s.browser, '/game/underwater/');
    await s.browser.waitUntil(async () => (await text('[data-testid="load-error"]')) !== null);
    expect(await text('[data-testid="load-error"]')).toBe(
      `Underwater game has no words: it needs words typed with 2 to 9 key presses, and \u201C${LONG_FILE}\u201D has none. ` +
        'Import a list that has some (File \u203A Import Word List\u2026) or go back to the built-in list ' +
        '(File \u203A Use Built-in Word List).',
    );
    expect(await text('[data-testid="word-list"]')).toBe(`${LONG_FILE} (3 words)`);
    expect(await s.browser.$('button=Start Sea Animal Typing').isEnabled()).toBe(false);
    // The lessons keep built-in exercises for the levels the list has no words for, and say so.
    await open(s.browser, '/learn/');
    await s.browser.waitUntil(
      async () =>
        (await text('[data-builtin-note]')) ===
        ` \u00B7 Built-in exercises: \u201C${LONG_FILE}\u201D has no words of 2 to 6 characters.`,
    );
    await screenshot(s.browser, 'word-list-learn-builtin-note');
    await s.browser.$('#learn-level-select').selectByAttribute('value', 'advanced');
    await s.browser.waitUntil(async () => (await text('[data-builtin-note]')) === null);

    await open(s.browser, '/game/underwater/');
    await s.browser.waitUntil(async () => (await text('[data-testid="load-error"]')) !== null);
    await screenshot(s.browser, 'word-list-empty-underwater-light');
    await theme('dark');
    await screenshot(s.browser, 'word-list-empty-underwater-dark');
    await theme('light');
  });

  it('goes back to the built-in list through File › Use Built-in Word List, once the teacher says so', async () => {
    await open(s.browser, '/dictionary/learn/');
    const before = await counter();
    await fileMenu(1);
    await s.browser.waitUntil(async () => (await dialog())?.includes('Use the built-in word list?') ?? false);
    expect(await dialog()).toContain(`The pages now use ${LONG_FILE}. Going back to the built-in list removes it`);
    await screenshot(s.browser, 'word-list-ask-built-in');
    // Escape answers Cancel: nothing changes.
    await s.browser.keys(['Escape']);
    await s.browser.waitUntil(async () => (await dialog()) === null);
    expect(await counter()).toBe(before);
    expect(await s.browser.execute((key) => localStorage.getItem(key), WORD_LIST_KEY)).not.toBeNull();

    await fileMenu(1);
    await s.browser.waitUntil(async () => (await dialog()) !== null);
    await answer('built-in');
    await s.browser.waitUntil(async () => (await counter()) === `1 / ${BUILT_IN.length} | Done: 0`);
    await s.browser.waitUntil(
      async () => (await text('.Toastify'))?.includes('The built-in word list is in use.') ?? false,
    );
    expect(await s.browser.execute((key) => localStorage.getItem(key), WORD_LIST_KEY)).toBeNull();
    // The games name the built-in list now, and the menus say nothing.
    await open(s.browser, '/game/bird/');
    await s.browser.waitUntil(
      async () => (await text('[data-testid="word-list"]')) === `built-in list (${BUILT_IN.length} words)`,
    );
    await open(s.browser, '/game/');
    await s.browser.waitUntil(async () =>
      s.browser.execute(() => document.documentElement.hasAttribute('data-hydrated')),
    );
    expect(await text('[data-word-list-in-use]')).toBeNull();
  });

  it('gives the built-in list and one notice when the kept list was damaged between runs', async () => {
    const data = readFileSync(EXAMPLE).toString('base64');
    await open(s.browser, '/');
    expect(
      await s.browser.execute((b64: string) => window.velmoraImportWordList!('again.csv', 1, b64, ''), data),
    ).toEqual({ ok: true, outcome: 'imported' });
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
  it('is described by Help › Word List Format, which saves the example list where the teacher says', async () => {
    await open(s.browser, '/game/');
    await helpMenu(1);
    await s.browser.waitUntil(
      async () =>
        (await s.browser.execute(() => location.pathname)) === '/help/word-list/' && (await text('h1')) !== null,
    );
    await s.browser.waitUntil(
      async () => await s.browser.execute(() => document.documentElement.hasAttribute('data-hydrated')),
    );
    expect(await text('h1')).toBe('Word List Format');
    const body = (await text('.help-body'))!;
    expect(body).toContain('Karen, meaning, Karen word, East Pwo Karen, Pwo Karen');
    expect(body).toContain('UTF-8, or UTF-16 with a byte-order mark');
    expect(body).toContain('Words20,000 rows');
    expect(body).toContain('Dictionary game, Easywords of up to 4 characters');
    expect(await text('.help-example tbody tr')).toBe(EXAMPLE_ROWS[0].split(',').join(''));
    await screenshot(s.browser, 'help-word-list-light');
    await theme('dark');
    await screenshot(s.browser, 'help-word-list-dark');
    await theme('light');

    const saved = join(files, 'saved-example.csv');
    await s.browser.$('[data-save-example]').click();
    await waitFor('the save dialog', async () =>
      (await x11('shown', SAVE).then(
        () => true,
        () => false,
      ))
        ? true
        : undefined,
    );
    await windowDrawn(SAVE, env());
    // The name field has the focus and the suggested name: a whole path replaces it.
    await x11('keys', SAVE, 'Control_L', 'a');
    await x11('text', SAVE, saved);
    await windowDrawn(SAVE, env());
    await x11('type', SAVE, 'Return');
    await waitFor('the example to be saved', () =>
      existsSync(saved) && readFileSync(saved, 'utf8') === readFileSync(EXAMPLE, 'utf8') ? true : undefined,
    );
  });
});

// Words of the example list, each character one a key types.
const MOON = '\u101C\u102B';
const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032';
const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const LIME =
  '\u1010\u105F\u1031\u102B\u101D\u103A\u1037\u1000\u1060\u102B\u1004\u103A/\u1015\u105E\u1036\u1004\u103A\u1037\u1000\u1060\u102B\u1004\u103A';
const GOOSEBERRY = '\u101C\u102C(\u1006\u102B\u1004\u103A\u1038)\u101E\u1038';
const ARROW_ROOT = '\u101F\u102C\u101C\u1031\u101D\u103A\u101C\u1031\u102C\u101D\u103A\u1011\u102E\u108B';
// Walnut as Unicode normalisation stores it: the dot below ahead of the asat.
const WALNUT_STORED = '\u101E\u1031\u101D\u1037\u103A\u101E\u1038';

const BACK_TO_BUILT_IN = 'File \u203A Use Built-in Word List goes back to the list the program came with.';
const NO_ADVANCED_OR_EXPERT =
  'No words for Lessons, Advanced (needs words of 13 to 24 characters); Lessons, Expert (needs words of more ' +
  'than 24 characters): they keep their built-in exercises.';

interface SpreadsheetCase {
  readonly name: string;
  readonly file: string;
  readonly bytes: Buffer;
  /** The dialog's paragraphs and figures, in order. */
  readonly confirmation: readonly string[];
  /** The first word dictionary practice shows, the keys that type it (upper case with Shift), and the list's size. */
  readonly first: string;
  readonly keys: readonly string[];
  readonly words: number;
}

const SPREADSHEET_CASES: readonly SpreadsheetCase[] = [
  {
    name: 'Excel’s “Unicode Text”: UTF-16 with a byte-order mark, tab-separated, named .txt',
    file: 'unicode-text.txt',
    bytes: Buffer.concat([
      Buffer.from([0xff, 0xfe]),
      Buffer.from(
        [
          'English\tKaren\tCategory',
          `moon\t${MOON}\tSpace and Universe`,
          `Shark\t${SHARK}\tAquatic Animals`,
          `walnut\t${WALNUT}\tFruits`,
          `lime\t${LIME}\tFruits`,
          `arrow root\t${ARROW_ROOT}\tBulbs`,
          '',
        ].join('\r\n'),
        'utf16le',
      ),
    ]),
    confirmation: [
      'unicode-text.txt: 5 words in 4 categories taken in, now used by every page.',
      '5 rows read, 5 words taken in.',
      'Read as UTF-16 text.',
      'Lesson words: 1 up to 6 characters, 2 of 7 to 12, 2 of 13 to 24, 0 longer',
      'Dictionary game: Easy 1, Medium 3, Hard 5',
      'Underwater game: 3 words',
      'No words for Lessons, Expert (needs words of more than 24 characters): they keep their built-in exercises.',
      BACK_TO_BUILT_IN,
    ],
    first: MOON,
    keys: ['v', 'g'],
    words: 5,
  },
  {
    name: 'a CSV with a title row and a blank row above the header, and a word written twice',
    file: 'year-3-words.csv',
    bytes: Buffer.from(
      [
        'Year 3 Karen words,,',
        ',,',
        'English,Karen,Category',
        `Shark,${SHARK},Aquatic Animals`,
        `moon,${MOON},Space and Universe`,
        `walnut,${WALNUT},Fruits`,
        `gooseberry,${GOOSEBERRY},Fruits`,
        `moon,${MOON},Space and Universe`,
        '',
      ].join('\r\n'),
    ),
    confirmation: [
      'year-3-words.csv: 4 words in 3 categories taken in, now used by every page.',
      '5 rows read, 4 words taken in: 1 repeat merged (the same Karen and English word again).',
      'The header is row 3; the 2 rows above it were skipped.',
      'Lesson words: 1 up to 6 characters, 3 of 7 to 12, 0 of 13 to 24, 0 longer',
      'Dictionary game: Easy 1, Medium 3, Hard 4',
      'Underwater game: 3 words',
      NO_ADVANCED_OR_EXPERT,
      BACK_TO_BUILT_IN,
    ],
    first: SHARK,
    // Shift+Y types the two marks U+102B U+1032 at once.
    keys: ['B', ';', 'u', 'g', 'W', 'Y'],
    words: 4,
  },
  {
    name: 'a word in Unicode’s storage order (dot below before asat), put into the order the lessons teach',
    file: 'storage-order.csv',
    bytes: Buffer.from(
      [
        'English,Karen,Category',
        `walnut,${WALNUT_STORED},Fruits`,
        `moon,${MOON},Space and Universe`,
        `Shark,${SHARK},Aquatic Animals`,
      ].join('\n'),
    ),
    confirmation: [
      'storage-order.csv: 3 words in 3 categories taken in, now used by every page.',
      '3 rows read, 3 words taken in.',
      '1 word was in Unicode\u2019s storage order and was put into the typing order the lessons teach.',
      'Lesson words: 1 up to 6 characters, 2 of 7 to 12, 0 of 13 to 24, 0 longer',
      'Dictionary game: Easy 1, Medium 3, Hard 3',
      'Underwater game: 3 words',
      NO_ADVANCED_OR_EXPERT,
      BACK_TO_BUILT_IN,
    ],
    // Asat (F) before dot below (H), as the lessons type it.
    first: WALNUT,
    keys: ['o', 'a', 'W', 'f', 'h', 'o', ';'],
    words: 3,
  },
];

/** The confirmation's paragraphs, and its figures as "label: value". */
const confirmationLines = () =>
  s.browser.execute(() =>
    [
      ...document.querySelectorAll('[data-wordlist-dialog] .wordlist-dialog-body > p, [data-wordlist-dialog] dl > div'),
    ].map((e) => (e.tagName === 'DIV' ? `${e.children[0].textContent}: ${e.children[1].textContent}` : e.textContent)),
  );

describe('a word list as spreadsheets write it', () => {
  it.each(SPREADSHEET_CASES)('is taken in through the File menu and typed in dictionary practice: $name', async (c) => {
    const path = join(files, c.file);
    writeFileSync(path, c.bytes);
    await open(s.browser, '/dictionary/learn/');
    await importThroughMenu(path);
    await s.browser.waitUntil(async () => (await dialog())?.includes('Word list imported') ?? false, {
      timeout: 15000,
    });
    expect(await confirmationLines()).toEqual(c.confirmation);
    await screenshot(s.browser, `word-list-imported-${c.file.replace('.', '-')}`);
    await s.browser.keys(['Escape']);
    await s.browser.waitUntil(async () => (await dialog()) === null);

    expect(await text('.dict-learn-word-pill')).toBe(c.first);
    expect(await counter()).toBe(`1 / ${c.words} | Done: 0`);
    for (const key of c.keys) await pressKeys(s.browser, [{ key, shift: key !== key.toLowerCase() }]);
    expect(await text('.dict-error-msg')).toBeNull();
    expect(await text('.dict-input-text')).toBe(c.first);
    expect(await counter()).toBe(`1 / ${c.words} | Done: 1`);
    await screenshot(s.browser, `word-list-typed-${c.file.replace('.', '-')}`);
  });
});
