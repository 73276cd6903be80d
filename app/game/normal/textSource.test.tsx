// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it, vi } from 'vitest';
import { offlinePage } from '../../../test/offlinePage';
import { addText } from '../../core/texts/textStore';
import NormalGame from './page';

// The toast area's library needs React's own hooks; the texts do not need the area.
vi.mock('../../frame/Toasts', () => ({ Toasts: () => null }));

const MOON = '\u101C\u102B';
const { root, settle, until } = offlinePage();
const $ = <T extends Element = HTMLElement>(selector: string) => root.querySelector<T>(selector);

describe('the normal game’s texts', () => {
  it('offers no choice while no text is kept', async () => {
    act(() => render(<NormalGame />, root));
    await settle();
    expect($('#normal-text-source')).toBeNull();
  });

  it('draws a round from a kept text once it is chosen on the idle screen', async () => {
    const kept = await addText('Song', `${MOON}။`);
    act(() => render(<NormalGame />, root));
    await until('the kept texts offered', () => $('#normal-text-source') !== null);
    const select = $<HTMLSelectElement>('#normal-text-source')!;
    expect([...select.options].map((o) => o.textContent)).toEqual(['the word list', 'Song']);
    act(() => {
      select.value = kept.id;
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    act(() => [...root.querySelectorAll('button')].find((b) => b.textContent?.includes('Start Game'))!.click());
    expect($('[data-target]')!.textContent).toBe(`${MOON}။`);
    // No choice while a round runs.
    expect($('#normal-text-source')).toBeNull();
  });
});
