// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useTypingConvention } from './useTypingConvention';
import type { TypingConvention, TypingConventionOptions } from './useTypingConvention';

const root = document.createElement('div');
let latest: TypingConvention;

function Probe(props: TypingConventionOptions) {
  latest = useTypingConvention(props);
  return <p>{latest.typed}</p>;
}

function mount(props: TypingConventionOptions) {
  act(() => render(<Probe {...props} />, root));
}

/** Dispatches a key press on the window; gives whether its default action was cancelled. */
function press(key: string, init: KeyboardEventInit = {}): boolean {
  const event = new KeyboardEvent('keydown', { key, cancelable: true, ...init });
  act(() => {
    window.dispatchEvent(event);
  });
  return event.defaultPrevented;
}

afterEach(() => act(() => render(null, root)));

describe('useTypingConvention', () => {
  it('types from window key presses and cancels their default action', () => {
    mount({ target: '\u1000\u102D' });
    expect(press('u', { ctrlKey: true })).toBe(true);
    expect(press('Tab')).toBe(false);
    expect(root.textContent).toBe('\u1000');
    expect(latest.lastKeyOk).toBe(true);
  });

  it('judges each press against the one before even without a redraw between', () => {
    mount({ target: '\u1000\u102D\u102F' });
    act(() => {
      for (const key of ['u', 'd', 'k']) window.dispatchEvent(new KeyboardEvent('keydown', { key }));
    });
    expect(latest.typed).toBe('\u1000\u102D\u102F');
    expect(latest.done).toBe(true);
  });

  it('reports completion once and moves on with Enter', () => {
    const onComplete = vi.fn();
    const onAdvance = vi.fn();
    mount({ target: '\u1000', onComplete, onAdvance });
    press('u');
    expect(press('x')).toBe(false);
    expect(press('Enter')).toBe(true);
    expect([onComplete.mock.calls.length, onAdvance.mock.calls.length]).toEqual([1, 1]);
  });

  it('ignores presses during a composition and follows Shift', () => {
    mount({ target: '\u1000' });
    act(() => {
      window.dispatchEvent(new CompositionEvent('compositionstart'));
    });
    expect(press('u')).toBe(false);
    act(() => {
      window.dispatchEvent(new CompositionEvent('compositionend'));
    });
    press('Shift');
    expect(latest.shiftHeld).toBe(true);
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keyup', { key: 'Shift' }));
    });
    expect([latest.shiftHeld, latest.typed]).toEqual([false, '']);
  });

  it('types by the physical key whatever the layout made of it', () => {
    mount({ target: '\u1031\u1038\u1002' });
    // French: the A key gives "q"; Norwegian: the key right of L gives "ø", with Shift "Ø".
    press('q', { code: 'KeyA' });
    press('ø', { code: 'Semicolon' });
    expect([latest.typed, latest.lastKeyOk]).toEqual(['\u1031\u1038', true]);
    press('Ø', { code: 'Semicolon', shiftKey: true });
    expect(latest.done).toBe(true);
  });

  it('starts over on reset', () => {
    mount({ target: '\u1000\u102D' });
    press('u');
    press('q');
    act(() => latest.reset());
    expect([latest.typed, latest.lastKeyOk]).toEqual(['', true]);
  });

  it('listens only while enabled and mounted', () => {
    mount({ target: '\u1000', enabled: false });
    expect(press('u')).toBe(false);
    mount({ target: '\u1000' });
    act(() => render(null, root));
    expect(press('u')).toBe(false);
  });
});
