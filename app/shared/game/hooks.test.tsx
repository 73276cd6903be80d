// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useInterval, useTimeout, type OneShot } from './timers';
import { useFrameLoop } from './useFrameLoop';
import { stubFrames } from '../../../test/frames';

const root = document.createElement('div');
beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  act(() => render(null, root));
  vi.useRealTimers();
});

function mount(node: preact.VNode) {
  act(() => render(node, root));
}

describe('timers', () => {
  it('useInterval ticks with the latest callback and stops on null', () => {
    const ticks: string[] = [];
    const Tick = ({ tag, delay }: { tag: string; delay: number | null }) => {
      useInterval(() => ticks.push(tag), delay);
      return null;
    };
    mount(<Tick tag="a" delay={1000} />);
    vi.advanceTimersByTime(999);
    expect(ticks).toEqual([]);
    vi.advanceTimersByTime(1);
    mount(<Tick tag="b" delay={1000} />);
    vi.advanceTimersByTime(1000);
    mount(<Tick tag="c" delay={null} />);
    vi.advanceTimersByTime(5000);
    expect(ticks).toEqual(['a', 'b']);
  });

  it('useTimeout keeps one pending run and cancels on unmount', () => {
    let shot!: OneShot;
    const Shot = () => {
      shot = useTimeout();
      return null;
    };
    mount(<Shot />);
    const runs: string[] = [];
    shot.start(() => runs.push('first'), 500);
    vi.advanceTimersByTime(300);
    shot.start(() => runs.push('second'), 500);
    vi.advanceTimersByTime(499);
    expect(runs).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(runs).toEqual(['second']);
    shot.start(() => runs.push('third'), 500);
    act(() => render(null, root));
    vi.advanceTimersByTime(1000);
    expect(runs).toEqual(['second']);
  });
});

describe('useFrameLoop', () => {
  it('caps the step and stops when not running', () => {
    const steps: number[] = [];
    const frames: FrameRequestCallback[] = [];
    stubFrames(frames);
    const Loop = ({ running }: { running: boolean }) => {
      useFrameLoop((dt) => steps.push(dt), running, 50);
      return null;
    };
    mount(<Loop running />);
    for (const now of [100, 116, 400]) frames.shift()!(now);
    mount(<Loop running={false} />);
    expect(frames).toEqual([]);
    expect(steps).toEqual([0, 16, 50]);
    vi.unstubAllGlobals();
  });
});
