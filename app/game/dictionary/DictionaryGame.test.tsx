// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { renderToString } from 'preact-render-to-string';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DictionaryGame } from './DictionaryGame';

const root = document.createElement('div');
document.body.append(root);

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  act(() => render(null, root));
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

async function mount(body: unknown) {
  vi.stubGlobal('fetch', async () => ({ ok: true, status: 200, json: async () => body }));
  await act(async () => {
    render(<DictionaryGame />, root);
  });
  await act(async () => {
    await vi.runOnlyPendingTimersAsync();
  });
}

const text = (selector: string) => root.querySelector(selector)?.textContent ?? '';
function click(label: string) {
  act(() => {
    [...root.querySelectorAll('button')].find((b) => b.textContent === label)!.click();
  });
}
function press(key: string): boolean {
  const event = new KeyboardEvent('keydown', { key, cancelable: true });
  act(() => {
    window.dispatchEvent(event);
  });
  return event.defaultPrevented;
}

describe('DictionaryGame', () => {
  it('prerenders the loading screen', () => {
    expect(renderToString(<DictionaryGame />)).toContain('Loading dictionary...');
  });

  it('plays a word with a flash, a wrong key and the streak', async () => {
    await mount([
      { word: 'one', meaning: 'ကခ' },
      { word: '', meaning: '  ' },
      { word: 'long', meaning: 'ကခဂဃငစ' },
    ]);
    expect(text('[data-pool]')).toBe('Word pool: 1 words');
    click('Start Game');
    expect(text('[data-word]')).toBe('ကခ');
    expect(text('.dict-game-meaning')).toBe('one');
    expect(press('x')).toBe(true);
    expect(text('.dict-error-msg')).toBe('Wrong key - try again');
    press('u');
    press('c');
    expect(root.querySelector('.dict-game-card-correct')).not.toBeNull();
    act(() => {
      vi.advanceTimersByTime(499);
    });
    expect(root.querySelector('.dict-game-card-correct')).not.toBeNull();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(root.querySelector('.dict-game-card-correct')).toBeNull();
    expect(text('.race-hud')).toContain('Score12');
  });

  it('shows no English hint for a word whose gloss is not known', async () => {
    await mount([{ word: '', meaning: 'ကခ' }]);
    click('Start Game');
    expect(text('[data-word]')).toBe('ကခ');
    expect(root.querySelector('.dict-game-meaning')).toBeNull();
  });

  it('keeps Start off over an empty pool and says why, so no clock runs over an empty card', async () => {
    await mount({ not: 'a list' });
    expect(text('[data-pool]')).toBe('Word pool: 0 words');
    expect(text('[data-no-words]')).toBe(
      'Dictionary game, Easy has no words: the built-in word list could not be loaded. ' +
        'Restart the program; if it happens again, reinstall it.',
    );
    click('Start Game');
    expect(text('[data-description]')).toBe('Short words (1-4 chars), 120 seconds');
    expect(root.querySelector('[data-word]')).toBeNull();
    expect(press('u')).toBe(false);
  });

  it('turns Start off only for the difficulty the list has no words for', async () => {
    await mount([{ word: 'long', meaning: 'ကခဂဃငစ' }]);
    const start = () => [...root.querySelectorAll('button')].find((b) => b.textContent === 'Start Game')!;
    expect(start().disabled).toBe(true);
    expect(text('[data-no-words]')).toBe(
      'Dictionary game, Easy has no words: it needs words of up to 4 characters, and the built-in word list has ' +
        'none. Import a list that has some (File \u203A Import Word List\u2026) or go back to the built-in list ' +
        '(File \u203A Use Built-in Word List).',
    );
    expect(text('[data-word-list]')).toBe('Word list: built-in list (1 word)');
    click('Hard');
    expect(start().disabled).toBe(false);
    expect(root.querySelector('[data-no-words]')).toBeNull();
    click('Start Game');
    expect(text('[data-word]')).toBe('ကခဂဃငစ');
  });
});
