// What a teacher's file or a learner's name holds is shown as the characters it is, through
// the real menus and file chooser: markup builds no element and runs no script, an address
// links nowhere, and direction controls reorder nothing around the text that holds them.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { importThroughMenu } from './chooser';
import { closeDialog, dialogText, waitDialog } from './dialogs';
import { open, screenshot, type Browser } from './harness';
import { sessionPerFile } from './session';
import { typeText } from './keys';
import { submitName } from './learners';
import { openMyTexts } from './stored-progress';

const MOON = 'လါ';
const SHARK = 'ယးကါဝါဲ';
const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const RLO = '\u202E';
const PDI = '\u2069';
// Each sets a flag of its own if it ever runs.
const MARKUP_WORD = '<img src=x onerror="window.hostile=1">';
const SCRIPT_CATEGORY = '<script>window.hostile=2</script>';
const ADDRESS_WORD = 'javascript:window.hostile=3';
// A right-to-left override that is never closed, after a stray isolate's end.
const REVERSING_WORD = `${PDI}${RLO}moon`;
// A file name may hold markup (the chooser types ASCII only).
const LIST_FILE = '<img src=x onerror=window.hostile=4>.csv';
const TEXT_FILE = '<img src=x onerror=window.hostile=5>.txt';
const TEXT_NAME = '<img src=x onerror=window.hostile=5>';

const files = mkdtempSync(join(tmpdir(), 'velmora-hostile-'));
let browser: Browser;
sessionPerFile((started) => (browser = started));
afterAll(() => rmSync(files, { recursive: true, force: true }));

function writeFile(name: string, content: string) {
  const path = join(files, name);
  writeFileSync(path, content);
  return path;
}

/** What outside text may have made of the page: elements from markup, links to scripts, a flag set. */
const madeOfIt = () =>
  browser.execute(() => ({
    ran: (window as { hostile?: unknown }).hostile ?? null,
    pictures: [...document.querySelectorAll('img')].filter((img) => /\/x$/.test(img.src)).length,
    scripts: [...document.querySelectorAll('script')].filter((s) => s.textContent?.includes('hostile')).length,
    links: document.querySelectorAll('a[href^="javascript:"]').length,
  }));
const NOTHING = { ran: null, pictures: 0, scripts: 0, links: 0 };

/**
 * Whether the program's words `probe`, in the element `selector`, are laid out left to right
 * as they are written: each letter right of the one before (null when the words are not there).
 */
const readsInOrder = (selector: string, probe: string) =>
  browser.execute(
    (q, words) => {
      const root = document.querySelector(q);
      if (!root) return null;
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
        const at = node.data.indexOf(words);
        if (at === -1) continue;
        // Letters on one line go rightwards; a line the words wrap onto starts again at the left.
        const boxes: DOMRect[] = [];
        for (let i = 0; i < words.length; i++) {
          if (words[i] === ' ') continue;
          const range = document.createRange();
          range.setStart(node, at + i);
          range.setEnd(node, at + i + 1);
          boxes.push(range.getBoundingClientRect());
        }
        return boxes.every((box, i) => {
          const before = boxes[i - 1];
          if (i === 0 || box.top > before.top + before.height / 2) return true;
          return box.left > before.left && Math.abs(box.top - before.top) < before.height / 2;
        });
      }
      return null;
    },
    selector,
    probe,
  );

const textOf = (selector: string) =>
  browser.execute((q) => [...document.querySelectorAll(q)].map((e) => e.textContent ?? ''), selector);

describe('a word list holding markup, an address and direction controls', () => {
  it('is taken in and named as it is: its name builds nothing', async () => {
    await open(browser, '/dictionary/learn/');
    const list = [
      'English,Karen,Category',
      `"${MARKUP_WORD.replace(/"/g, '""')}",${MOON},"${SCRIPT_CATEGORY}"`,
      `${ADDRESS_WORD},${SHARK},Animals`,
      `${REVERSING_WORD},${WALNUT},${RLO}Space`,
    ].join('\n');
    await importThroughMenu(0, 'Import Word List', writeFile(LIST_FILE, list));
    const confirmation = await waitDialog(browser, 'Word list imported');
    expect(confirmation).toContain(`${LIST_FILE}: 3 words in 3 categories taken in`);
    expect(await textOf('.wordlist-dialog-file')).toEqual([LIST_FILE]);
    expect(await madeOfIt()).toEqual(NOTHING);
    await screenshot(browser, 'hostile-list-imported');
    await closeDialog(browser);
  });

  it('gives the dictionary game its English words as hints, shown as text, and the menus name the list as it is', async () => {
    await open(browser, '/game/');
    expect((await textOf('[data-word-list-in-use]'))[0]).toContain(`Word list in use: ${LIST_FILE} (3 words).`);
    await open(browser, '/game/dictionary/');
    expect((await textOf('[data-word-list]'))[0]).toBe(`Word list: ${LIST_FILE} (3 words)`);
    const toggle = browser.$('button[aria-label="Show English word"]');
    if ((await toggle.getAttribute('aria-checked')) !== 'true') await toggle.click();
    // Hard draws from every word; a word never follows itself.
    await browser.$('button=Hard').click();
    await browser.$('button=Start Game').click();
    const hints = new Set<string>();
    // Each word typed brings another, never the one before; all three come within a few.
    for (let round = 0; round < 16 && hints.size < 3; round++) {
      const [hint] = await textOf('.dict-game-meaning span');
      hints.add(hint);
      await typeText(browser, (await textOf('[data-word]'))[0]);
      await browser.waitUntil(async () => (await textOf('.dict-game-meaning span'))[0] !== hint);
    }
    expect([...hints].sort()).toEqual([ADDRESS_WORD, MARKUP_WORD, REVERSING_WORD].sort());
    expect(await madeOfIt()).toEqual(NOTHING);
  });
});

describe('a refused word list whose header holds a direction control', () => {
  it('quotes the header in a line that reads in order', async () => {
    await open(browser, '/dictionary/learn/');
    const list = ['English,' + `${RLO}Burmese`, `moon,${MOON}`].join('\n');
    await importThroughMenu(0, 'Import Word List', writeFile('header.csv', list));
    await waitDialog(browser, 'Word list not imported');
    // As written, within the isolate the program puts around it.
    const shown = (await dialogText(browser))!.replace(/[\u2068\u2069]/g, '');
    expect(shown).toContain(`its header "${RLO}Burmese" (row 1) is not a name the program knows`);
    expect(await readsInOrder('[data-problems]', '(row 1) is not a name the program knows')).toBe(true);
    await screenshot(browser, 'hostile-header-refused');
    await closeDialog(browser);
  });
});

describe('a text whose file name holds markup, renamed with a direction control', () => {
  it('is named as it is in the confirmation and My Texts, and its name reorders nothing', async () => {
    await open(browser, '/');
    await importThroughMenu(2, 'Import Text for Practice', writeFile(TEXT_FILE, `${MOON} ${SHARK}။`));
    await waitDialog(browser, 'Text imported');
    expect(await textOf('.wordlist-dialog-file')).toEqual([TEXT_NAME]);
    expect(await madeOfIt()).toEqual(NOTHING);
    await closeDialog(browser);
    await openMyTexts(browser);
    expect(await textOf('#learn-text-select option')).toEqual([TEXT_NAME]);

    await browser.$('button=Rename\u2026').click();
    const field = browser.$('.learn-texts-bar input');
    await field.clearValue();
    await field.addValue(`${PDI}${RLO}Reader`);
    await browser.keys(['Enter']);
    await browser.waitUntil(async () => (await textOf('#learn-text-select option'))[0] === `${PDI}${RLO}Reader`);
    await browser.$('button=Remove\u2026').click();
    expect(await readsInOrder('.learn-texts-bar', ' exercises? Progress already typed')).toBe(true);
    await screenshot(browser, 'hostile-text-remove');
    expect(await madeOfIt()).toEqual(NOTHING);
  });
});

describe('a learner named with markup and a direction control', () => {
  it('is added through My Progress and named as written, and the sentences around the name stay in order', async () => {
    const name = `${RLO}<img src=x onerror=window.hostile=6>`;
    await open(browser, '/progress/');
    await browser.$('button=Add a learner').click();
    await submitName(browser, name);
    await browser.waitUntil(async () => ((await textOf('.learner-panel-status'))[0] ?? '').startsWith('Added'));
    const status = (await textOf('.learner-panel-status'))[0];
    expect(status.replace(/[\u2068\u2069]/g, '')).toBe(
      `Added ${name}. Choose them with the learner button above to practise as them.`,
    );
    expect(await readsInOrder('.learner-panel-status', '. Choose them with the learner button')).toBe(true);
    expect(await madeOfIt()).toEqual(NOTHING);
    await screenshot(browser, 'hostile-learner-added');
  });
});
