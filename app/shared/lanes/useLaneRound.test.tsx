// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SessionFigures } from '../../core/progress/keyStats';
import type { KeyStep } from '../../core/typing/typing';
import { catchTarget, leftmost, type LaneRules, type LaneTarget } from './round';
import { useLaneRound, type LaneRoundView } from './useLaneRound';
import { stubFrames } from '../../../test/frames';

// The round's session: what it was told, and the figures asked for when play stopped.
const session = vi.hoisted(() => ({ steps: [] as string[], ends: [] as unknown[] }));
vi.mock('../game/useRoundActivity', async () => {
  const { useRef } = await import('preact/hooks');
  return {
    useRoundActivity: (playing: boolean, figures: () => SessionFigures) => {
      const was = useRef(false);
      if (was.current && !playing) session.ends.push(figures());
      was.current = playing;
      return {
        step: (step: KeyStep) =>
          session.steps.push(step.kind === 'passed' ? 'passed' : `${step.kind} ${'output' in step ? step.output : ''}`),
      };
    },
  };
});

interface Dot extends LaneTarget {
  readonly char: string;
}

// One dot carrying "က" (the U key) that stands still; Escape lets it go.
const RULES: LaneRules<Dot, { level: { spawnMs: number } }> = {
  exitX: -100,
  feedbackMs: 300,
  escape: 'skips',
  spawn: (round) => ({ ...round, seq: 1, targets: [{ id: 1, char: 'က', x: 500, y: 0, speed: 0 }] }),
  hit: (round, output) => {
    const dot = leftmost(round.targets.filter((t) => t.char === output));
    return dot ? catchTarget(round, dot, () => 10) : null;
  },
};

let lane!: LaneRoundView<Dot>;
function Game() {
  lane = useLaneRound(RULES, () => ({ level: { spawnMs: 1e9 } }));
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
  act(() => lane.start());
  act(() => frames.shift()!(2e9));
});
afterEach(() => {
  act(() => render(null, root));
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function key(type: 'keydown' | 'keyup', key: string, code: string): boolean {
  const event = new KeyboardEvent(type, { key, code, cancelable: true });
  act(() => void window.dispatchEvent(event));
  return event.defaultPrevented;
}

describe('useLaneRound', () => {
  it('shows the shifted legends while Shift is held, and judges the shifted key', () => {
    expect(key('keydown', 'Shift', 'ShiftLeft')).toBe(false);
    expect(lane.shifted).toBe(true);
    expect(key('keydown', 'U', 'KeyU')).toBe(true);
    key('keyup', 'Shift', 'ShiftLeft');
    expect(lane.shifted).toBe(false);
    expect(session.steps).toEqual(['refused ဥ']);
  });

  it('clears the feedback of a hit after the game’s time', () => {
    key('keydown', 'u', 'KeyU');
    expect(lane.round).toMatchObject({ hits: 1, score: 10, targets: [] });
    expect(lane.round.typedFeedback).toEqual({ keyToken: 'u', mapped: 'က', matched: true });
    act(() => void vi.advanceTimersByTime(299));
    expect(lane.round.typedFeedback).not.toBeNull();
    act(() => void vi.advanceTimersByTime(1));
    expect(lane.round.typedFeedback).toBeNull();
    expect(session.steps).toEqual(['accepted က']);
  });

  it('keeps the default of a passed key and records nothing for it', () => {
    expect(key('keydown', 'Tab', 'Tab')).toBe(false);
    expect(key('keydown', 'F5', 'F5')).toBe(false);
    expect(key('keydown', 'Enter', 'Enter')).toBe(false);
    expect(lane.round).toMatchObject({ hits: 0, mistakes: 0 });
    expect(session.steps).toEqual([]);
  });

  it('ends a round of mistakes alone with its figures: no hit, no accuracy', () => {
    key('keydown', '`', 'Backquote');
    key('keydown', ' ', 'Space');
    expect(key('keydown', 'Escape', 'Escape')).toBe(true);
    expect(lane.round).toMatchObject({ mistakes: 2, missed: 1, lives: 4 });
    for (let s = 0; s < 60; s++) act(() => void vi.advanceTimersByTime(1000));
    expect(lane.round.gameState).toBe('finished');
    expect(session.steps).toEqual(['refused `', 'refused  ', 'passed']);
    expect(session.ends).toEqual([{ hits: 0, accuracy: 0 }]);
  });
});
