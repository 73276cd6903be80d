// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { typingOnScreen } from '../../core/input/useKeys';
import type { SessionFigures } from '../../core/progress/keyStats';
import { useGameRound, type GameRound, type GameRoundRules } from './useGameRound';
import { stubFrames } from '../../../test/frames';

// The round's session: the steps it was told, and the figures asked for when play stopped.
const session = vi.hoisted(() => ({ steps: [] as string[], ends: [] as unknown[] }));
vi.mock('./useRoundActivity', async () => {
  const { useRef } = await import('preact/hooks');
  return {
    useRoundActivity: (playing: boolean, figures?: () => SessionFigures) => {
      const was = useRef(false);
      if (was.current && !playing) session.ends.push(figures?.());
      was.current = playing;
      return { step: (step: { kind: string }) => session.steps.push(step.kind) };
    },
  };
});

interface Count {
  readonly phase: 'menu' | 'ready' | 'playing' | 'over';
  readonly timeLeft: number;
  readonly hits: number;
  /** What the last press showed. */
  readonly shown: string | null;
  /** Elapsed frame time, summed. */
  readonly moved: number;
}

const MENU: Count = { phase: 'menu', timeLeft: 3, hits: 0, shown: null, moved: 0 };
const PLAYING: Count = { ...MENU, phase: 'playing' };

// "a" hits; every other key is not the game's.
const RULES: GameRoundRules<Count> = {
  initial: MENU,
  playing: (c) => c.phase === 'playing',
  takesKeys: (c) => c.phase === 'playing' || c.phase === 'ready',
  tick: (c) => (c.timeLeft <= 1 ? { ...c, timeLeft: 0, phase: 'over' } : { ...c, timeLeft: c.timeLeft - 1 }),
  press: (c, press) =>
    c.phase === 'playing' && press.value === 'a'
      ? { round: { ...c, hits: c.hits + 1, shown: 'a' }, step: { kind: 'passed' }, cancelDefault: true }
      : { round: c, step: { kind: 'passed' }, cancelDefault: false },
  frame: { step: (c, dtMs) => ({ ...c, moved: c.moved + dtMs }), maxStepMs: 40 },
  feedback: { ms: 300, clear: (c) => ({ ...c, shown: null }) },
  figures: (c) => ({ hits: c.hits }),
};

let game!: GameRound<Count>;
function Game() {
  game = useGameRound(RULES);
  return null;
}

const root = document.createElement('div');
const frames: FrameRequestCallback[] = [];
beforeEach(() => {
  vi.useFakeTimers();
  stubFrames(frames);
  session.steps = [];
  session.ends = [];
  act(() => render(<Game />, root));
});
afterEach(() => {
  act(() => render(null, root));
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function keys(...values: string[]): boolean[] {
  const events = values.map((key) => new KeyboardEvent('keydown', { key, cancelable: true }));
  act(() => events.forEach((event) => window.dispatchEvent(event)));
  return events.map((event) => event.defaultPrevented);
}

function seconds(n: number) {
  act(() => void vi.advanceTimersByTime(n * 1000));
}

describe('useGameRound', () => {
  it('runs the clock, the frames and the session only while a round is played', () => {
    seconds(5);
    expect([game.round.timeLeft, frames.length]).toEqual([3, 0]);
    act(() => game.start(PLAYING));
    for (const now of [1000, 1016, 1300]) act(() => frames.shift()!(now));
    expect(game.round.moved).toBe(0 + 16 + 40);
    keys('a');
    seconds(3);
    expect(game.round).toMatchObject({ phase: 'over', timeLeft: 0 });
    expect(frames).toEqual([]);
    expect(session.ends).toEqual([{ hits: 1 }]);
    seconds(5);
    expect(game.round.timeLeft).toBe(0);
  });

  it('judges keys that come before a redraw each on the round the one before left', () => {
    act(() => game.start(PLAYING));
    expect(keys('a', 'a', 'a')).toEqual([true, true, true]);
    expect(game.round.hits).toBe(3);
    expect(session.steps).toHaveLength(3);
  });

  it('takes keys only while the rules say, and leaves a key that changes nothing its default', () => {
    expect([keys('a'), typingOnScreen()]).toEqual([[false], false]);
    act(() => game.update({ ...MENU, phase: 'ready' }));
    expect([keys('a', 'Tab'), typingOnScreen()]).toEqual([[false, false], true]);
    act(() => game.start(PLAYING));
    expect(keys('x', 'a')).toEqual([false, true]);
    expect([game.round.hits, session.steps]).toEqual([1, ['passed']]);
  });

  it('clears what a press showed after the last press, and a new round drops a pending clear', () => {
    act(() => game.start(PLAYING));
    keys('a');
    act(() => void vi.advanceTimersByTime(200));
    keys('a');
    act(() => void vi.advanceTimersByTime(299));
    expect(game.round.shown).toBe('a');
    act(() => void vi.advanceTimersByTime(1));
    expect(game.round.shown).toBeNull();
    keys('a');
    act(() => game.start({ ...PLAYING, shown: 'new round' }));
    act(() => void vi.advanceTimersByTime(300));
    expect(game.round.shown).toBe('new round');
  });
});
