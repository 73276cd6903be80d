// Animation frames a test runs by hand: each frame asked for waits in `frames` until the
// test calls it, and a cancel drops every waiting one.
import { vi } from 'vitest';

export function stubFrames(frames: FrameRequestCallback[]): void {
  vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => frames.push(cb));
  vi.stubGlobal('cancelAnimationFrame', () => frames.splice(0));
}

/** Runs the waiting frames, and those they ask for, as the engine would before drawing. */
export function runFrames(frames: FrameRequestCallback[]): void {
  for (let i = 0; frames.length > 0 && i < 100; i++) frames.shift()!(performance.now());
}
