// Animation frames a test runs by hand: each frame asked for waits in `frames` until the
// test calls it, and a cancel drops every waiting one.
import { vi } from 'vitest';

export function stubFrames(frames: FrameRequestCallback[]): void {
  vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => frames.push(cb));
  vi.stubGlobal('cancelAnimationFrame', () => frames.splice(0));
}
