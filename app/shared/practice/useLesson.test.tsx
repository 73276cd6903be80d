// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ActivityContext } from '../../core/progress/useActivity';
import { readSpill, type SpillEntry } from '../../core/progress/progressSpill';
import { useLesson } from './useLesson';

const root = document.createElement('div');
const KA = '\u1000'; // u
const KI = '\u102D'; // d

function Lesson({ exercise }: { exercise: string }) {
  const typing = useLesson(exercise, 'one');
  return <p data-percent={typing.percent} data-typed={typing.typed} />;
}

function show(exercise: string) {
  act(() =>
    render(
      <ActivityContext.Provider value="/learn/">
        <Lesson exercise={exercise} />
      </ActivityContext.Provider>,
      root,
    ),
  );
}

function press(...keys: string[]) {
  for (const key of keys) {
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key, cancelable: true }));
    });
  }
}

/** Everything spilled so far, added up: keys as "accepted/refused". */
function spilled() {
  const entries: SpillEntry[] = readSpill();
  const keys: Record<string, string> = {};
  for (const e of entries) {
    for (const [o, t] of Object.entries(e.keys)) keys[o] = `${t.accepted}/${t.refused}`;
  }
  return { keys, sessions: entries.flatMap((e) => e.sessions) };
}

beforeEach(() => {
  // The page's recorder outlives a test: what an earlier one left goes first.
  window.dispatchEvent(new Event('pagehide'));
  localStorage.clear();
});
afterEach(() => act(() => render(null, root)));

describe('a lesson exercise in the learner progress', () => {
  it('charges refusals to the awaited key and keeps the exercise when it is complete', () => {
    show(KA + KI);
    press('x', 'u', 'Shift', 'q', 'q', 'd');
    const { keys, sessions } = spilled();
    expect(keys).toEqual({ [KA]: '1/1', [KI]: '1/2' });
    expect(sessions).toMatchObject([{ page: '/learn/', chars: 2, accuracy: 40 }]);
  });

  it('charges no character for Enter, Escape, arrows, Home, Caps Lock or F5', () => {
    show(KA + KI);
    press('u', 'Enter', 'Escape', 'ArrowLeft', 'Home', 'CapsLock', 'F5', 'd');
    const { keys, sessions } = spilled();
    expect(keys).toEqual({ [KA]: '1/0', [KI]: '1/0' });
    expect(sessions).toMatchObject([{ chars: 2, accuracy: 100 }]);
  });

  it('counts characters taken back with Backspace and typed again once', () => {
    show(KA + KA + KI);
    press('u', 'u', 'Backspace', 'u', 'd');
    expect(spilled().sessions).toMatchObject([{ chars: 3, accuracy: 100 }]);
  });

  it('spills the keys of an unfinished exercise when the page is left, and the exercise as unfinished', () => {
    show(KA + KI + KA);
    press('u', 'x');
    expect(readSpill()).toEqual([]);
    act(() => {
      window.dispatchEvent(new Event('pagehide'));
    });
    expect(spilled()).toMatchObject({
      keys: { [KA]: '1/0', [KI]: '0/1' },
      sessions: [{ page: '/learn/', chars: 1, accuracy: 50, finished: false }],
    });
  });
});
