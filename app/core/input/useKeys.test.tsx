// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TYPING_QUIET_MS } from './typingQuiet';
import { useKeys } from './useKeys';

const root = document.createElement('div');
document.body.append(root);
// Every press arms the idle-motion timer: each test starts with none running.
beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'] }));
afterEach(() => {
  act(() => render(null, root));
  window.dispatchEvent(new CompositionEvent('compositionend'));
  vi.runAllTimers();
  vi.useRealTimers();
});

function Keys({ enabled, seen }: { enabled: boolean; seen: string[] }) {
  useKeys(enabled, {
    onPress: (press, event) => {
      seen.push(`${press.kind} ${press.value}`);
      event.preventDefault();
    },
    onRelease: (press) => seen.push(`up ${press.value}`),
  });
  return null;
}

function mount(node: preact.VNode) {
  act(() => render(node, root));
}

/** Dispatches a key-down on `target`; true when the page cancelled its default. */
function press(key: string, init: KeyboardEventInit = {}, target: EventTarget = window): boolean {
  const event = new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true, ...init });
  target.dispatchEvent(event);
  return event.defaultPrevented;
}

describe('useKeys', () => {
  it('delivers presses only while enabled and outside a composition', () => {
    const seen: string[] = [];
    mount(<Keys enabled={false} seen={seen} />);
    press('a', { code: 'KeyA' });
    mount(<Keys enabled seen={seen} />);
    expect(press('b', { code: 'KeyB' })).toBe(true);
    window.dispatchEvent(new CompositionEvent('compositionstart'));
    expect(press('c', { code: 'KeyC' })).toBe(false);
    window.dispatchEvent(new CompositionEvent('compositionend'));
    press('d', { code: 'KeyD' });
    expect(seen).toEqual(['character b', 'character d']);
  });

  it('skips the presses of a composition that began while disabled', () => {
    const seen: string[] = [];
    mount(<Keys enabled={false} seen={seen} />);
    window.dispatchEvent(new CompositionEvent('compositionstart'));
    mount(<Keys enabled seen={seen} />);
    press('x', { code: 'KeyX' });
    window.dispatchEvent(new CompositionEvent('compositionend'));
    press('y', { code: 'KeyY' });
    expect(seen).toEqual(['character y']);
  });

  it('hands over the US key value of the physical key, and releases even while composing', () => {
    const seen: string[] = [];
    mount(<Keys enabled seen={seen} />);
    press('q', { code: 'KeyA' });
    press('Z', { code: 'KeyY', shiftKey: true });
    press('AltGraph', { code: 'AltRight' });
    press('Enter', { code: 'Enter' });
    window.dispatchEvent(new CompositionEvent('compositionstart'));
    window.dispatchEvent(new KeyboardEvent('keyup', { key: 'Shift', code: 'ShiftLeft' }));
    expect(seen).toEqual(['character a', 'character Y', 'modifier Alt', 'enter Enter', 'up Shift']);
  });

  it('leaves Enter and Space to a focused button, and Enter to a link', () => {
    const seen: string[] = [];
    mount(<Keys enabled seen={seen} />);
    const button = document.createElement('button');
    const link = Object.assign(document.createElement('a'), { href: '/learn/' });
    document.body.append(button, link);
    expect(press('Enter', { code: 'Enter' }, button)).toBe(false);
    expect(press(' ', { code: 'Space' }, button)).toBe(false);
    press('Enter', { code: 'Enter' }, link);
    press(' ', { code: 'Space' }, link);
    press('u', { code: 'KeyU' }, button);
    expect(seen).toEqual(['character  ', 'character u']);
    button.remove();
    link.remove();
  });

  it("leaves every key to a text field being written in, but not the page's own typing field", () => {
    const seen: string[] = [];
    mount(<Keys enabled seen={seen} />);
    const fields = [
      document.createElement('textarea'),
      Object.assign(document.createElement('input'), { type: 'text' }),
      Object.assign(document.createElement('div'), { contentEditable: 'true' }),
    ];
    const checkbox = Object.assign(document.createElement('input'), { type: 'checkbox' });
    // The page's own typing field, whose keys it judges.
    const judged = document.createElement('textarea');
    judged.setAttribute('data-judged', '');
    document.body.append(...fields, checkbox, judged);
    for (const field of fields) {
      expect(press('u', { code: 'KeyU' }, field)).toBe(false);
      expect(press('Escape', { code: 'Escape' }, field)).toBe(false);
    }
    press('u', { code: 'KeyU' }, checkbox);
    press('j', { code: 'KeyJ' }, judged);
    expect(seen).toEqual(['character u', 'character j']);
    for (const element of [...fields, checkbox, judged]) element.remove();
  });

  it('gives the focus back to the page after a pointer click on a button, not after a key click', () => {
    mount(<Keys enabled seen={[]} />);
    const button = document.createElement('button');
    document.body.append(button);
    button.focus();
    button.dispatchEvent(new MouseEvent('click', { bubbles: true, detail: 0 }));
    expect(document.activeElement).toBe(button);
    button.dispatchEvent(new MouseEvent('click', { bubbles: true, detail: 1 }));
    expect(document.activeElement).not.toBe(button);
    button.remove();
  });

  it('holds the idle motion still from a key the page takes until a quiet spell after the last', () => {
    const typing = () => document.documentElement.hasAttribute('data-typing');
    mount(<Keys enabled={false} seen={[]} />);
    press('a', { code: 'KeyA' });
    expect(typing()).toBe(false);
    mount(<Keys enabled seen={[]} />);
    const field = document.createElement('textarea');
    document.body.append(field);
    press('a', { code: 'KeyA' }, field);
    expect(typing()).toBe(false);
    field.remove();
    press('a', { code: 'KeyA' });
    expect(typing()).toBe(true);
    vi.advanceTimersByTime(TYPING_QUIET_MS - 100);
    press('b', { code: 'KeyB' });
    vi.advanceTimersByTime(TYPING_QUIET_MS - 100);
    expect(typing()).toBe(true);
    vi.advanceTimersByTime(100);
    expect(typing()).toBe(false);
  });
});
