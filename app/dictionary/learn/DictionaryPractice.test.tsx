// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { runFrames, stubFrames } from '../../../test/frames';
import DictionaryLearnPage from './page';

const root = document.createElement('div');
const WORDS = [{ meaning: 'ကူး' }, { meaning: 'ယးကါဝါဲ' }, { meaning: '  ' }, { meaning: 'လါ' }];

function serve(body: unknown) {
  vi.stubGlobal(
    'fetch',
    vi.fn(async () => ({ ok: true, status: 200, json: async () => body })),
  );
}

async function settle() {
  await act(async () => {
    await new Promise((r) => setTimeout(r, 0));
  });
}

// The page draws part of a key's change a frame later: each step runs the frames it asked for.
const frames: FrameRequestCallback[] = [];

function press(...keys: string[]) {
  act(() => {
    for (const key of keys) window.dispatchEvent(new KeyboardEvent('keydown', { key, cancelable: true }));
  });
  act(() => runFrames(frames));
}

function click(label: string) {
  act(() => button(label).click());
  act(() => runFrames(frames));
}

const button = (label: string) =>
  [...root.querySelectorAll<HTMLButtonElement>('.dict-nav-btn')].find((b) => b.textContent === label)!;
const counter = () => root.querySelector('.dict-learn-counter')!.textContent;
const pill = () => root.querySelector('.dict-learn-word-pill')?.textContent;

beforeEach(() => stubFrames(frames));

afterEach(() => {
  act(() => render(null, root));
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('dictionary practice', () => {
  it('shows the loading state with navigation disabled, then the first word', async () => {
    serve(WORDS);
    act(() => render(<DictionaryLearnPage />, root));
    expect(root.textContent).toContain('Loading dictionary...');
    expect([button('Prev').disabled, button('Next').disabled, button('Random').disabled]).toEqual([true, true, false]);
    await settle();
    expect([pill(), counter(), button('Prev').disabled, button('Next').disabled]).toEqual([
      'ကူး',
      '1 / 3 | Done: 0',
      true,
      false,
    ]);
  });

  it('counts every completion, also after Retry, and moves on with Enter', async () => {
    serve(WORDS);
    act(() => render(<DictionaryLearnPage />, root));
    await settle();
    press('u', 'l', ';');
    expect(root.querySelector('.dict-complete-msg')?.textContent).toBe('Well done! Press Enter or Esc for next word.');
    click('Retry');
    expect(root.querySelector('.dict-input-placeholder')?.textContent).toBe('Start typing...');
    press('u', 'l', ';', 'Escape');
    expect([pill(), counter()]).toEqual(['ယးကါဝါဲ', '2 / 3 | Done: 2']);
  });

  it('completes "ါဲ" with Shift+Y at once or as its two keys', async () => {
    serve(WORDS);
    act(() => render(<DictionaryLearnPage />, root));
    await settle();
    click('Next');
    press('B', ';', 'u', 'g', 'W', 'Y');
    expect(counter()).toBe('2 / 3 | Done: 1');
    click('Retry');
    press('B', ';', 'u', 'g', 'W', 'g', 'J');
    expect(counter()).toBe('2 / 3 | Done: 2');
  });

  it('refuses a wrong key and keeps Enter after the last word from doing anything', async () => {
    serve(WORDS);
    act(() => render(<DictionaryLearnPage />, root));
    await settle();
    click('Next');
    click('Next');
    press('x');
    expect(root.querySelector('.dict-error-msg')?.textContent).toBe('Wrong key - try again');
    expect(root.querySelector('.dict-word-card-error')).not.toBeNull();
    press('Backspace');
    expect(root.querySelector('.dict-error-msg')).toBeNull();
    press('v', 'g', 'Enter');
    expect([pill(), counter(), button('Next').disabled]).toEqual(['လါ', '3 / 3 | Done: 1', true]);
  });

  it('shows the empty state when the body is not the list, and handles no key', async () => {
    serve({ not: 'a list' });
    act(() => render(<DictionaryLearnPage />, root));
    await settle();
    expect(root.querySelector('.dict-empty')?.textContent).toBe('No words found. Try a different search.');
    expect([button('Prev').disabled, button('Next').disabled, counter()]).toEqual([true, true, '0 / 0 | Done: 0']);
    const event = new KeyboardEvent('keydown', { key: 'u', cancelable: true });
    window.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(false);
  });

  it('goes to a random other word', async () => {
    serve(WORDS);
    const draws = [0.1, 0.2, 0.9];
    vi.spyOn(Math, 'random').mockImplementation(() => draws.shift()!);
    act(() => render(<DictionaryLearnPage />, root));
    await settle();
    click('Random');
    expect([counter(), pill()]).toEqual(['3 / 3 | Done: 0', 'လါ']);
  });
});
