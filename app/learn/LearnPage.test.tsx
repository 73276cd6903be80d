// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { runFrames, stubFrames } from '../../test/frames';
import { installHighlights } from '../../test/marks';
import { BUILTIN_LESSONS } from './lessons';
import LearnPage from './page';
import { weakLessonHref } from '../shared/practice/weakLink';

const SHIPPED = readFileSync(resolve(import.meta.dirname, '../../assets/englishtopwo.json'), 'utf8');
const root = document.createElement('div');

/** A word-list response that arrives when the test says so. */
function deferredFetch() {
  let answer!: (body: string | null) => void;
  const response = new Promise<string | null>((done) => (answer = done));
  const fetch = vi.fn(async () => {
    const body = await response;
    if (body === null) throw new TypeError('network down');
    return { ok: true, status: 200, json: async () => JSON.parse(body) };
  });
  vi.stubGlobal('fetch', fetch);
  return async (body: string | null) => {
    await act(async () => {
      answer(body);
      await response;
      await new Promise((r) => setTimeout(r, 0));
    });
    act(() => runFrames(frames));
  };
}

const select = (id: string) => root.querySelector<HTMLSelectElement>(`#${id}`)!;
const exerciseText = () => root.querySelector('.dict-target-word')!.textContent;
// The typed part of the exercise, as the page colours it.
let marked: ReturnType<typeof installHighlights>;
const typedText = () => marked('correct').join('');
const progressText = () => root.querySelector('.learn-progress-badge')!.textContent;

// The page draws part of a key's change a frame later: each step runs the frames it asked for.
const frames: FrameRequestCallback[] = [];

function press(key: string) {
  act(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { key, cancelable: true }));
  });
  act(() => runFrames(frames));
}

function choose(id: string, value: string) {
  act(() => {
    const el = select(id);
    el.value = value;
    el.dispatchEvent(new Event('change', { bubbles: true }));
  });
  act(() => runFrames(frames));
}

beforeEach(() => {
  stubFrames(frames);
  marked = installHighlights();
});

afterEach(() => {
  act(() => render(null, root));
  vi.unstubAllGlobals();
});

describe('LearnPage', () => {
  it('keeps every built-in list when the word list fails to load', async () => {
    const arrive = deferredFetch();
    act(() => render(<LearnPage />, root));
    await arrive(null);
    expect(select('learn-exercise-select').options).toHaveLength(4);
    expect(exerciseText()).toBe(BUILTIN_LESSONS.beginner[0]);
    choose('learn-level-select', 'expert');
    expect(exerciseText()).toBe(BUILTIN_LESSONS.expert[0]);
  });

  it('returns to exercise 1 of the chosen level when the lists arrive, discarding the typing', async () => {
    const arrive = deferredFetch();
    act(() => render(<LearnPage />, root));
    choose('learn-level-select', 'intermediate');
    choose('learn-exercise-select', '2');
    press('r');
    expect(typedText()).toBe('မ');
    await arrive(SHIPPED);
    expect(select('learn-level-select').value).toBe('intermediate');
    expect(select('learn-exercise-select').value).toBe('0');
    expect(select('learn-exercise-select').options).toHaveLength(6);
    expect([exerciseText(), typedText(), progressText()]).toEqual(['ၜွယ်ကါင်း', '', '0%']);
    choose('learn-level-select', 'beginner');
    expect(select('learn-exercise-select').options).toHaveLength(33);
    expect(exerciseText()).toBe('် ြ ိ ု ျ ူ ေ း ါ ့');
  });

  it('types an exercise, refuses a wrong key, and moves on with Enter until the last exercise', async () => {
    const arrive = deferredFetch();
    act(() => render(<LearnPage />, root));
    await arrive(SHIPPED);
    choose('learn-exercise-select', '31'); // "ဆီး", the second-to-last beginner exercise
    press('q');
    press('x');
    expect(root.querySelector('.dict-error-msg')?.textContent).toBe('Wrong key - try again');
    expect(progressText()).toBe('33%');
    for (const key of ['D', ';']) press(key);
    expect(root.querySelector('.dict-word-card-done')).not.toBeNull();
    expect(progressText()).toBe('100%');
    press('u');
    expect(exerciseText()).toBe('ဆီး');
    press('Enter');
    expect([exerciseText(), progressText(), select('learn-exercise-select').value]).toEqual(['မေံဖီး', '0%', '32']);
    for (const key of ['r', 'a', 'H', 'z', 'D', ';']) press(key);
    press('Enter');
    expect([exerciseText(), progressText()]).toEqual(['မေံဖီး', '100%']);
  });

  it('starts the same exercise over on Retry', async () => {
    const arrive = deferredFetch();
    act(() => render(<LearnPage />, root));
    await arrive(null);
    press('u');
    expect(progressText()).toBe('2%');
    act(() => root.querySelector<HTMLButtonElement>('.learn-controls button')!.click());
    act(() => runFrames(frames));
    expect([typedText(), progressText(), exerciseText()]).toEqual(['', '0%', BUILTIN_LESSONS.beginner[0]]);
  });

  it('opens the weak-key level when the address asks for it, and offers it only then', async () => {
    const address = window.location.href;
    window.history.replaceState(
      null,
      '',
      weakLessonHref(
        [
          { output: '\u102D', weight: 0.2 },
          { output: '\u103B', weight: 0.1 },
        ],
        5,
      ),
    );
    try {
      const arrive = deferredFetch();
      act(() => render(<LearnPage />, root));
      expect(select('learn-level-select').value).toBe('weak');
      expect(exerciseText().startsWith('\u102D \u102D \u102D') || exerciseText().startsWith('\u103B')).toBe(true);
      await arrive(SHIPPED);
      expect([select('learn-level-select').value, select('learn-exercise-select').options.length]).toEqual(['weak', 4]);
      expect(exerciseText()).toMatch(/[\u102D\u103B]/);
      choose('learn-level-select', 'beginner');
      expect(exerciseText()).toBe('် ြ ိ ု ျ ူ ေ း ါ ့');
    } finally {
      window.history.replaceState(null, '', address);
    }
    act(() => render(null, root));
    act(() => render(<LearnPage />, root));
    expect([...select('learn-level-select').options].map((o) => o.value)).not.toContain('weak');
  });
});
