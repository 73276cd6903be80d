// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { offlinePage } from '../../test/offlinePage';
import { addText, loadTexts } from '../core/texts/textStore';
import LearnPage from './page';

const MOON = '\u101C\u102B';
const { root, until } = offlinePage();

const $ = <T extends Element = HTMLElement>(selector: string) => root.querySelector<T>(selector);
const exerciseText = () => $('.dict-target-word')?.textContent ?? null;

async function mount() {
  act(() => render(<LearnPage />, root));
  // Until the kept texts have been read: the level's select then offers them or asks for one.
  await until('the kept texts read', () => {
    choose('learn-level-select', 'texts');
    return $('.learn-text-entry, #learn-text-select') !== null;
  });
  choose('learn-level-select', 'beginner');
}

function choose(id: string, value: string) {
  act(() => {
    const select = $<HTMLSelectElement>(`#${id}`)!;
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

function write(selector: string, value: string) {
  act(() => {
    const field = $<HTMLInputElement | HTMLTextAreaElement>(selector)!;
    field.value = value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

async function submit() {
  act(() => {
    $<HTMLFormElement>('.learn-text-entry')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
  });
  // The Zawgyi detector loads on first use; the text is then kept, or refused with a reason.
  await until('the text kept or refused', () => $('.learn-text-entry') === null || $('.learn-text-refusal') !== null);
}

function press(key: string, target: EventTarget = window) {
  act(() => {
    target.dispatchEvent(new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true }));
  });
}

describe('My Texts on the lesson page', () => {
  it('asks for a text while none is kept; a pasted one becomes its exercises, kept', async () => {
    await mount();
    choose('learn-level-select', 'texts');
    expect($('.learn-text-entry')).not.toBeNull();
    expect($('.learn-text-entry button[type="button"]')).toBeNull(); // no Cancel: nothing to go back to

    write('#learn-text-name', 'Moon song');
    const body = $<HTMLTextAreaElement>('#learn-text-body')!;
    write('#learn-text-body', `${MOON} ${MOON}။\n\n${MOON}`);
    // Keys written in the field are the field's, not typing of an exercise.
    press('j', body);
    await submit();

    expect($('.learn-text-entry')).toBeNull();
    expect($<HTMLSelectElement>('#learn-text-select')!.selectedOptions[0].textContent).toBe('Moon song');
    expect(exerciseText()).toBe(`${MOON} ${MOON}။ ${MOON}`);
    expect((await loadTexts()).map((t) => t.name)).toEqual(['Moon song']);
  });

  it('shows why a pasted text is refused, by line and column, and keeps nothing', async () => {
    await mount();
    choose('learn-level-select', 'texts');
    write('#learn-text-body', `${MOON}\n${MOON}A`);
    await submit();
    const alert = $('.learn-text-refusal')!;
    expect(alert.getAttribute('role')).toBe('alert');
    expect(alert.textContent).toContain('Your texts have not changed.');
    expect(alert.textContent).toContain('Line 2: the line has U+0041 "A" at column 3, which no key types');
    expect(await loadTexts()).toEqual([]);
  });

  it('lists kept texts, types the chosen one, renames and removes in place', async () => {
    await addText('First', `${MOON}။`, 1);
    await addText('Second', `${MOON} ${MOON}`, 2);
    await mount();
    choose('learn-level-select', 'texts');
    expect(exerciseText()).toBe(`${MOON}။`);
    choose('learn-text-select', [...$<HTMLSelectElement>('#learn-text-select')!.options][1].value);
    expect(exerciseText()).toBe(`${MOON} ${MOON}`);

    act(() => [...root.querySelectorAll('button')].find((b) => b.textContent === 'Rename\u2026')!.click());
    write('#learn-text-rename', 'Renamed');
    act(() => {
      $<HTMLFormElement>('.learn-texts-bar')!.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
    });
    await until('the rename kept', async () => (await loadTexts()).some((t) => t.name === 'Renamed'));
    expect((await loadTexts()).map((t) => t.name)).toEqual(['First', 'Renamed']);

    act(() => [...root.querySelectorAll('button')].find((b) => b.textContent === 'Remove\u2026')!.click());
    expect($('[aria-label="Remove text"]')!.textContent).toContain('Remove Renamed and its 1 exercises?');
    act(() => [...root.querySelectorAll('button')].find((b) => b.textContent === 'Remove')!.click());
    await until('the text removed and the first one shown', () => exerciseText() === `${MOON}။`);
    expect((await loadTexts()).map((t) => t.name)).toEqual(['First']);
  });
});
