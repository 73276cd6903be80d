// @vitest-environment happy-dom
import { render } from 'preact';
import { renderToString } from 'preact-render-to-string';
import { afterEach, describe, expect, it } from 'vitest';
import { OnScreenKeyboard } from './OnScreenKeyboard';
import type { OnScreenKeyboardProps } from './OnScreenKeyboard';

function litKeys(html: string): string[] {
  const host = document.createElement('div');
  host.innerHTML = html;
  return Array.from(host.querySelectorAll('.osk-key-lit'), (el) => el.getAttribute('data-key') ?? '?');
}

describe('OnScreenKeyboard markup', () => {
  it.each<[OnScreenKeyboardProps, string[]]>([
    [{ currentKey: '\u1008' }, ['q', 'right-shift']],
    [{ currentKey: '\u1025' }, ['u', 'left-shift']],
    [{ currentKey: '$' }, ['4', 'right-shift']],
    [{ currentKey: '\u1000' }, ['u']],
    [{ currentKey: ' ' }, ['space']],
    [{ currentKey: null }, []],
  ])('%j lights %j', (props, lit) => {
    expect(litKeys(renderToString(<OnScreenKeyboard {...props} />))).toEqual(lit);
  });

  it('draws 60 keys in five rows with both legends on each character key', () => {
    const host = document.createElement('div');
    host.innerHTML = renderToString(<OnScreenKeyboard />);
    expect(host.firstElementChild!.className).toBe('osk karen-font');
    expect(host.querySelectorAll('.osk-row')).toHaveLength(5);
    expect(host.querySelectorAll('.osk-key')).toHaveLength(60);
    const q = host.querySelector('[data-key="q"]')!;
    expect(Array.from(q.querySelectorAll('.osk-legend > span'), (el) => el.textContent)).toEqual([
      'Q',
      '\u1008',
      'q',
      '\u1006',
    ]);
    expect(host.querySelector<HTMLElement>('[data-key="space"]')!.style.width).toBe('200px');
  });
});

describe('OnScreenKeyboard redraw', () => {
  const root = document.createElement('div');
  afterEach(() => render(null, root));

  it('keeps the legends and only relights keys', () => {
    render(<OnScreenKeyboard currentKey={'\u1008'} />, root);
    const legend = root.querySelector('[data-key="q"] .osk-legend');
    const uKey = root.querySelector('[data-key="u"]');
    render(<OnScreenKeyboard currentKey={'\u1025'} />, root);
    expect(root.querySelector('[data-key="q"] .osk-legend')).toBe(legend);
    expect(root.querySelector('[data-key="u"]')).toBe(uKey);
    expect(Array.from(root.querySelectorAll('.osk-key-lit'), (el) => el.getAttribute('data-key'))).toEqual([
      'u',
      'left-shift',
    ]);
  });
});

describe('OnScreenKeyboard tints', () => {
  it('colours the named character keys only, with their tooltips, and leaves the lighting alone', () => {
    const tints = new Map([
      ['u', { color: 'rgba(239, 68, 68, 0.5)', name: 'errors-4', title: '50% wrong of 4 presses' }],
      ['q', { color: 'rgba(16, 185, 129, 0.3)', name: 'errors-0' }],
      ['space', { color: 'red', name: 'never' }],
    ]);
    const host = document.createElement('div');
    host.innerHTML = renderToString(<OnScreenKeyboard currentKey={'\u1000'} keyTints={tints} />);
    const tinted = Array.from(host.querySelectorAll<HTMLElement>('.osk-key-tinted'));
    expect(tinted.map((el) => [el.dataset.key, el.dataset.tint, el.title])).toEqual([
      ['q', 'errors-0', ''],
      ['u', 'errors-4', '50% wrong of 4 presses'],
    ]);
    expect(tinted[1].style.getPropertyValue('--osk-tint')).toBe('rgba(239, 68, 68, 0.5)');
    expect(litKeys(host.innerHTML)).toEqual(['u']);
  });
});
