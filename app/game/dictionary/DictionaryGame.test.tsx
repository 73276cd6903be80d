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

  it('runs an empty pool down to the results', async () => {
    await mount({ not: 'a list' });
    expect(text('[data-pool]')).toBe('Word pool: 0 words');
    click('Start Game');
    expect(text('[data-word]')).toBe('');
    expect(text('[data-typed]')).toBe('Type the word...');
    expect(press('u')).toBe(false);
    act(() => {
      vi.advanceTimersByTime(120_000);
    });
    expect(text('h2')).toBe("Time's Up!");
    expect(text('.race-result-card')).toContain('Accuracy0%');
    click('Settings');
    expect(text('[data-description]')).toBe('Short words (1-4 chars), 120 seconds');
  });
});
