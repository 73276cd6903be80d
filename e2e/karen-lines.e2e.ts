// Karen lines as the real engine lays them out: a long text without spaces and a long spaced
// one in every place that shows Karen text, at 800 × 600 and at 200 %, read line by line from
// the layout. No line starts with a sign, a medial or a final consonant cut from its syllable,
// and a spaced text breaks at its spaces; what is copied holds none of the drawn breaks.
import { beforeAll, describe, expect, test } from 'vitest';
import { Key } from 'webdriverio';
import { syllables } from '../app/core/typing/text';
import { closeDialog as closeTheDialog } from './dialogs';
import { open, type Browser } from './harness';
import { typeText } from './keys';
import { sessionPerFile } from './session';
import { openMyTexts } from './stored-progress';
import { menuItem, WINDOW, x11 } from './window';

let browser: Browser;
sessionPerFile((started) => (browser = started));

const ARROW = 'ဟာလေဝ်လောဝ်ထီႋ';
const WORDS = ['ၜွယ်ကါင်း', 'ဏဲထီႋ', 'ကဝ်ဖီ', 'မထင်ႋ', 'ဖါင်း', 'ယင်ႋကါ', 'ကၠုံစီ', 'ဖၠဝ်သး', 'ဍူရိင်', 'ကျာ်ဃှုဲး'];
// A teacher's text: 141 and 149 characters.
const LONG_TEXT = `${Array<string>(10).fill(ARROW).join('')}။`;
const SPACED_TEXT = `${Array<string>(10).fill(ARROW).join(' ')}။`;
// A teacher's list: two words longer than 24 characters, the lesson's Expert level and the
// dictionary game's Hard pool, and a Karen name.
const LONG_WORD = WORDS.join('');
const SPACED_WORD = WORDS.join(' ');
const LIST_NAME = `${WORDS.slice(0, 5).join('')}.csv`;
const LIST = ['English,Karen,Category', `long,${LONG_WORD},Fruits`, `spaced,${SPACED_WORD},Fruits`, 'moon,လါ,Space'];
// A header of Karen text: the refusal quotes it.
const REFUSED = [`English,${LONG_WORD},Category`, `long,${LONG_WORD},Fruits`, `spaced,${SPACED_WORD},Fruits`];

const b64 = (text: string) => Buffer.from(text, 'utf8').toString('base64');

async function bridge(command: 'velmoraImportWordList' | 'velmoraImportText', name: string, content: string) {
  await browser.execute((c, n, data) => void window[c]!(n, data.length, data, ''), command, name, b64(content));
  await browser.$('[data-wordlist-dialog]').waitForExist();
}

const closeDialog = () => closeTheDialog(browser);

/** The new exercise's or round's key listeners start after the next frame. */
const settled = () =>
  browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(() => setTimeout(done, 0), 0)));

/**
 * The lines of each element `selector` finds, as the layout has them: its characters in order,
 * the drawn breaks left out, a new line wherever a character's box lies lower than the last
 * one's. With `boxes`, each child element is one character (the dictionary's letter boxes).
 */
function linesOf(selector: string, boxes = false): Promise<string[][]> {
  return browser.execute(
    (q: string, perBox: boolean) => {
      const pieces = (root: Element): [string, DOMRect | undefined][] => {
        if (perBox) {
          return [...root.querySelectorAll('[class*="dict-char-box"]')].map((box) => [
            box.textContent ?? '',
            box.getBoundingClientRect(),
          ]);
        }
        const out: [string, DOMRect | undefined][] = [];
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
          for (let i = 0; i < node.length; i++) {
            if (node.data[i] === '\u200B') continue;
            const range = document.createRange();
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            const rects = [...range.getClientRects()].filter((r) => r.width > 0);
            out.push([node.data[i], rects.at(-1)]);
          }
        }
        return out;
      };
      return [...document.querySelectorAll(q)].map((root) => {
        const lines: string[] = [];
        let top = -Infinity;
        for (const [text, rect] of pieces(root)) {
          if (rect && rect.top > top + 2 && lines.length > 0 && top !== -Infinity) lines.push('');
          if (lines.length === 0) lines.push('');
          if (rect) top = rect.top;
          lines[lines.length - 1] += text;
        }
        return lines;
      });
    },
    selector,
    boxes,
  );
}

/** What is wrong with the lines of a text: each line that starts inside a syllable, named with the line before it. */
function brokenSyllables(lines: readonly string[]): string[] {
  const text = lines.join('');
  const starts = new Set(syllables(text).map(({ start }) => start));
  const wrong: string[] = [];
  let at = 0;
  for (const [i, line] of lines.entries()) {
    if (i > 0 && !starts.has(at)) wrong.push(`"${lines[i - 1].slice(-4)}" / "${line.slice(0, 4)}"`);
    at += line.length;
  }
  return wrong;
}

/** Lines of a spaced text that break away from a space. */
function offSpaces(lines: readonly string[]): string[] {
  return lines
    .slice(1)
    .flatMap((line, i) =>
      /\s$/.test(lines[i]) || /^\s/.test(line) ? [] : [`"${lines[i].slice(-4)}" / "${line.slice(0, 4)}"`],
    );
}

interface Place {
  name: string;
  /** Opens the place with its long text (0) or its spaced one (1) in view. */
  show(which: 0 | 1): Promise<void>;
  /** The elements holding Karen text there: rows of letter boxes, or English with Karen in it. */
  texts: readonly (readonly [string, ('boxes' | 'english')?])[];
}

/** The text of the first element `selector` finds, without the drawn breaks. */
const textAt = (selector: string) =>
  browser.execute((q) => document.querySelector(q)?.textContent?.replace(/\u200B/g, '') ?? null, selector);

const choose = async (id: string, index: number) => {
  await browser.$(`#${id}`).selectByIndex(index);
  await settled();
};

const clickButton = (label: string) =>
  browser.execute((text) => {
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim().startsWith(text));
    (button as HTMLElement).click();
    (document.activeElement as HTMLElement | null)?.blur();
  }, label);

const PLACES: readonly Place[] = [
  {
    name: 'lesson card',
    async show(which) {
      await open(browser, '/learn/');
      await browser.$('#learn-level-select').selectByVisibleText('Expert');
      await choose('learn-exercise-select', which);
    },
    texts: [['.dict-target-word']],
  },
  {
    name: 'My Texts',
    async show(which) {
      await openMyTexts(browser);
      await choose('learn-exercise-select', which);
    },
    texts: [['.dict-target-word']],
  },
  {
    name: 'dictionary practice',
    async show(which) {
      await open(browser, '/dictionary/learn/');
      const word = which === 0 ? LONG_WORD : SPACED_WORD;

      await browser.waitUntil(async () => (await textAt('.dict-learn-word-pill')) === LONG_WORD);
      if (which === 1) await clickButton('Next');
      await browser.waitUntil(async () => (await textAt('.dict-learn-word-pill')) === word);
      await settled();
      await typeText(browser, word);
      await browser.$('.dict-word-card-done').waitForExist();
    },
    texts: [['.dict-learn-word-pill'], ['.dict-input-text'], ['.dict-target-word-alt', 'boxes']],
  },
  {
    name: 'normal game target',
    async show(which) {
      await open(browser, '/game/normal/');
      await browser.$('#normal-text-source').selectByVisibleText('ဟာလေဝ်လောဝ်ထီႋ');
      await clickButton('Start Game');
      await settled();
      if (which === 1) await typeText(browser, LONG_TEXT);
      await browser.waitUntil(async () =>
        (await linesOf('[data-target]'))[0]?.join('').startsWith(ARROW + (which ? ' ' : '')),
      );
    },
    texts: [['[data-target]']],
  },
  {
    name: 'dictionary game',
    async show(which) {
      await open(browser, '/game/dictionary/');
      await clickButton('Hard');
      // The Hard pool holds the list's three words; the draw takes the first or the second.
      await browser.execute((v: number) => void (Math.random = () => v), (which + 0.5) / 3);
      await clickButton('Start Game');
      await settled();
      const word = which === 0 ? LONG_WORD : SPACED_WORD;
      await typeText(browser, word.slice(0, word.length - 1));
    },
    texts: [['[data-word]'], ['[data-target]'], ['[data-typed]']],
  },
  {
    name: 'word-list dialogs',
    async show(which) {
      await open(browser, '/');
      await bridge('velmoraImportWordList', LIST_NAME, (which === 0 ? REFUSED : LIST).join('\n'));
    },
    texts: [['[data-wordlist-dialog] .wordlist-dialog-body', 'english']],
  },
  {
    name: 'menu',
    async show() {
      await open(browser, '/learn-typing/');
    },
    texts: [['[data-word-list-in-use]', 'english']],
  },
];

const zoomTo = async (steps: number, width: number) => {
  await x11('keys', WINDOW, 'Control_L', '0');
  for (let i = 0; i < steps; i++) await x11('keys', WINDOW, 'Control_L', 'equal');
  await browser.waitUntil(async () => (await browser.execute(() => innerWidth)) === width);
};

describe('Karen lines', () => {
  beforeAll(async () => {
    await open(browser, '/');
    await bridge('velmoraImportWordList', LIST_NAME, LIST.join('\n'));
    await closeDialog();
    await bridge('velmoraImportText', `${ARROW}.txt`, [LONG_TEXT, '', SPACED_TEXT].join('\n'));
    await closeDialog();
  });

  test.each([
    ['800 × 600', 0, 800],
    ['200 %', 6, 400],
  ])(
    'at %s no place breaks a line inside a syllable, and a spaced text breaks at its spaces',
    async (_, steps, width) => {
      await zoomTo(steps, width);
      const faults: string[] = [];
      const wrapped = new Set<string>();
      for (const place of PLACES) {
        for (const which of [0, 1] as const) {
          await place.show(which);
          for (const [selector, kind] of place.texts) {
            const found = await linesOf(selector, kind === 'boxes');
            if (found.length === 0) faults.push(`${place.name}: nothing at ${selector}`);
            for (const lines of found) {
              if (lines.length > 1 && which === 0) wrapped.add(place.name);
              const at = `${place.name} ${which ? 'spaced' : 'long'} ${selector}`;
              faults.push(...brokenSyllables(lines).map((cut) => `${at}: cut ${cut}`));
              if (which === 1 && kind === undefined)
                faults.push(...offSpaces(lines).map((cut) => `${at}: off a space ${cut}`));
            }
          }
          if (place.name === 'word-list dialogs') await closeDialog();
        }
      }
      expect(faults).toEqual([]);
      // The long texts wrap, or the test shows nothing: everywhere at 200 %, at 800 px wide
      // everywhere but the lesson card, whose 64-character word fits on one line.
      expect([...wrapped]).toEqual(PLACES.map((p) => p.name).filter((name) => steps > 0 || name !== 'lesson card'));
    },
  );

  test('a copy of a drawn text through Edit › Copy holds the text without its breaks', async () => {
    await zoomTo(6, 400);
    await openMyTexts(browser);
    await choose('learn-exercise-select', 0);
    const drawn = await browser.execute(() => {
      const text = document.querySelector('.dict-target-word')!;
      (document.activeElement as HTMLElement | null)?.blur();
      getSelection()!.selectAllChildren(text);
      return text.textContent ?? '';
    });
    expect(drawn).toContain('\u200B');
    await menuItem(2, 3);
    await clickButton('Your Text');
    const body = browser.$('#learn-text-body');
    await body.waitForExist();
    // Zoomed in, the field lies below the fold, where a pointer's click would miss it.
    await browser.execute(() => document.querySelector<HTMLElement>('#learn-text-body')!.focus());
    await browser.keys([Key.Ctrl, 'v']);
    expect(await body.getValue()).toBe(LONG_TEXT);
    await zoomTo(0, 800);
  });
});
