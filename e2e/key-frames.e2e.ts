// What each frame shows after a key on the typing pages, in the real engine: the typed
// character by the key's own frame, the next lit key by the frame after, and nothing in
// between or later that lights another key. A frame loop started before the page's own frame
// callbacks runs first in every frame, and notes what the previous frames left on the page.
import { describe, expect, test } from 'vitest';
import { keyPressesFor, type KeyPress } from '../app/shared/game/keyPresses';
import { withoutLineBreaks } from '../app/core/ui/karenLines';
import { open, type Browser } from './harness';
import { pressKeys } from './keys';
import { sessionPerFile } from './session';

let browser: Browser;
sessionPerFile((started) => (browser = started));

/** The page as one frame starts: the lit keys and what shows the typing. */
interface Snapshot {
  frame: number;
  lit: string;
  typed: string;
  /** Every text's colours, the typed text's and the target's. */
  marks: string;
}

interface Recording {
  snapshots: Snapshot[];
  /** The frame that had last started when each key (Shift aside) came. */
  keys: number[];
}

type RecorderWindow = Window & { velmoraFrames: Recording & { frame: number } };

/** Starts noting every frame; `typed` is where the page shows the typing (a field's value, its text). */
function startRecording(typed: string) {
  return browser.execute((selector) => {
    const record = { frame: 0, snapshots: [] as Snapshot[], keys: [] as number[] };
    (window as unknown as RecorderWindow).velmoraFrames = record;
    const within = () => [...document.querySelectorAll<HTMLElement>(selector)];
    // Texts are coloured by highlights over them: the typed text's are part of what shows it.
    const marks = (inside: (node: Node) => boolean) =>
      [...CSS.highlights.entries()]
        .map(([name, ranges]) => {
          const texts = [...ranges]
            .filter((r) => inside(r.startContainer))
            .map((r) => r.startContainer.textContent?.slice(r.startOffset, r.endOffset));
          return texts.length > 0 ? `${String(name)}:${texts.join('|')}` : '';
        })
        .filter(Boolean)
        .sort()
        .join(' ');
    const shown = () =>
      within()
        .map((el) => (el instanceof HTMLTextAreaElement || el instanceof HTMLInputElement ? el.value : el.textContent))
        .join('|');
    requestAnimationFrame(function frame() {
      record.frame++;
      const lit = [...document.querySelectorAll('.osk-key-lit')].map((k) => k.getAttribute('data-key')).sort();
      record.snapshots.push({
        frame: record.frame,
        lit: lit.join(' '),
        typed: `${shown()} ${marks((node) => within().some((el) => el.contains(node)))}`,
        marks: marks(() => true),
      });
      requestAnimationFrame(frame);
    });
    window.addEventListener('keydown', (e) => e.key !== 'Shift' && record.keys.push(record.frame), { capture: true });
    // A field's character comes with its input event, which may follow the key in a later task.
    window.addEventListener('input', () => (record.keys[record.keys.length - 1] = record.frame), { capture: true });
  }, typed);
}

const recording = () =>
  browser.execute(() => {
    const { snapshots, keys } = (window as unknown as RecorderWindow).velmoraFrames;
    return { snapshots, keys };
  });

/** Presses each key alone, letting frames pass after it until what it changed has settled. */
async function pressOneByOne(presses: readonly KeyPress[]) {
  for (const press of presses) {
    const before = (await recording()).keys.length;
    await pressKeys(browser, [press]);
    await browser.waitUntil(async () => {
      const { snapshots, keys } = await recording();
      return keys.length > before && snapshots.at(-1)!.frame >= keys[before] + 6;
    });
  }
}

/**
 * For each key: the snapshot at the start of frame n + 1 shows what frame n drew. The key came
 * after frame k started, so frame k + 1 is its own frame and k + 2 the one after. What the key
 * ends as (the snapshot before the next key) is the typed text from k + 1 on and the lit keys
 * from k + 2 on, without a frame of anything else.
 */
function framesAfterKeys({ snapshots, keys }: Recording) {
  return keys.map((k, i) => {
    const until = (keys[i + 1] ?? snapshots.at(-1)!.frame) - 1;
    const shown = (frame: number) => snapshots.find((s) => s.frame === frame + 1)!;
    const end = shown(until);
    const from = (first: number, part: 'lit' | 'typed' | 'marks') => {
      for (let f = first; f <= until; f++) if (shown(f)[part] !== end[part]) return `frame ${f - k}: ${shown(f)[part]}`;
      return 'steady';
    };
    return { lit: end.lit, typed: from(k + 1, 'typed'), litFrom: from(k + 2, 'lit'), marksFrom: from(k + 2, 'marks') };
  });
}

const steady = (count: number) =>
  Array.from({ length: count }, () => ({ typed: 'steady', litFrom: 'steady', marksFrom: 'steady' }));
const framesShown = (keys: ReturnType<typeof framesAfterKeys>) =>
  keys.map(({ typed, litFrom, marksFrom }) => ({ typed, litFrom, marksFrom }));

describe('frames after a key', () => {
  test('/learn/: the home-row drill shows each character in its key frame and lights the next key in the frame after', async () => {
    await open(browser, '/learn/');
    await browser.waitUntil(() => browser.execute(() => document.querySelector('.osk-key-lit') !== null));
    await startRecording('.learn-target-text');
    // Two syllables of the drill, a wrong key between them.
    await pressOneByOne([...keyPressesFor('် ြ'), { key: 'x', shift: false }, ...keyPressesFor(' ')]);
    const keys = framesAfterKeys(await recording());
    expect(framesShown(keys)).toEqual(steady(5));
    expect(keys.map((k) => k.lit)).toEqual(['space', 'j', 'space', 'space', 'd']);
  });

  test.each([
    ['/dictionary/learn/', '.dict-learn-word-pill', '.dict-target-word-alt, .dict-input-display'],
    ['/practice/', '.learn-target-text[aria-label]', '.learn-target-text'],
  ])('%s: the typed text in the key frame, the lit key steady from the frame after', async (route, text, typed) => {
    await open(browser, route);
    await browser.waitUntil(() =>
      browser.execute(
        (s) => document.querySelector(s) !== null && document.querySelector('.osk-key-lit') !== null,
        text,
      ),
    );
    const word = await browser.execute(
      (s) => document.querySelector(s)!.getAttribute('aria-label') ?? document.querySelector(s)!.textContent ?? '',
      text,
    );
    await startRecording(typed);
    await pressOneByOne(keyPressesFor([...withoutLineBreaks(word)].slice(0, 4).join('')));
    const keys = framesAfterKeys(await recording());
    expect(framesShown(keys)).toEqual(steady(4));
  });

  test('normal game: the field in the key frame, the lit key steady from the frame after, to the end of a text', async () => {
    await open(browser, '/game/normal/');
    await browser.$('.normal-game-action').click();
    await browser.waitUntil(
      async () => (await browser.execute(() => document.querySelector('[data-target]')?.textContent)) !== '',
    );
    const text = await browser.execute(() => document.querySelector('[data-target]')!.textContent);
    await startRecording('#input-box, #typing-help');
    const presses = keyPressesFor(text);
    await pressOneByOne(presses);
    const keys = framesAfterKeys(await recording());
    expect(framesShown(keys)).toEqual(steady(presses.length));
  });
});
