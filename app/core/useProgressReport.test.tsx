// @vitest-environment happy-dom
import { render } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { LessonExercise } from '../learn/LessonExercise';
import { readSpill, type SpillEntry } from './progress/progressSpill';
import { useProgressReport } from './useProgressReport';

const root = document.createElement('div');
const KA = '\u1000'; // u
const KI = '\u102D'; // d

async function press(...keys: string[]) {
  for (const key of keys) {
    void act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key, cancelable: true }));
    });
    await act(() => new Promise((r) => setTimeout(r, 0)));
  }
}

/** Everything spilled so far, added up. */
function spilled() {
  const entries: SpillEntry[] = readSpill();
  const keys: Record<string, string> = {};
  for (const e of entries) {
    for (const [o, t] of Object.entries(e.keys)) keys[o] = `${t.accepted}/${t.refused}`;
  }
  return { keys, sessions: entries.flatMap((e) => e.sessions) };
}

beforeEach(() => localStorage.clear());
afterEach(() => void act(() => render(null, root)));

describe('useProgressReport', () => {
  it('records a lesson exercise: refusals against the awaited key, and the exercise when it is complete', async () => {
    void act(() => render(<LessonExercise exercise={KA + KI} onProgressChange={() => undefined} />, root));
    await press('x', 'u', 'Shift', 'q', 'q', 'd');
    const { keys, sessions } = spilled();
    expect(keys).toEqual({ [KA]: '1/1', [KI]: '1/2' });
    expect(sessions).toHaveLength(1);
    expect(sessions[0]).toMatchObject({ page: '/learn/', chars: 2, accuracy: 40 });
  });

  it('spills the keys of an unfinished exercise when the page is left, without a session', async () => {
    void act(() => render(<LessonExercise exercise={KA + KI + KA} onProgressChange={() => undefined} />, root));
    await press('u', 'x');
    expect(readSpill()).toEqual([]);
    void act(() => {
      window.dispatchEvent(new Event('pagehide'));
    });
    expect(spilled()).toEqual({ keys: { [KA]: '1/0', [KI]: '0/1' }, sessions: [] });
  });

  it('counts the last key of a part that its own completion removes', async () => {
    // Like the normal game's panel: completing the text replaces the part in the same render.
    function Part({ text, onDone }: { text: string; onDone: () => void }) {
      const [typed, setTyped] = useState('');
      const latest = { typed };
      useProgressReport('/game/normal/', () => ({
        keys: { target: text, typed: latest.typed, refused: 0, completed: 0 },
      }));
      useEffect(() => {
        const onKey = (e: KeyboardEvent) => {
          if (e.key !== 'u') return;
          latest.typed = text;
          setTyped(text);
          onDone();
        };
        window.addEventListener('keydown', onKey);
        return () => window.removeEventListener('keydown', onKey);
      });
      return null;
    }
    function Game() {
      const [round, setRound] = useState(0);
      const [active, setActive] = useState(true);
      useProgressReport('/game/normal/', () => ({ session: { active, ended: active ? 0 : 1 } }));
      return active ? <Part key={round} text={KA} onDone={() => (setRound(round + 1), setActive(false))} /> : null;
    }
    void act(() => render(<Game />, root));
    await press('u');
    const { keys, sessions } = spilled();
    expect(keys).toEqual({ [KA]: '1/0' });
    expect(sessions).toMatchObject([{ page: '/game/normal/', chars: 1 }]);
  });
});
