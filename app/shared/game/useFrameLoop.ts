// One callback per display frame while running, with the elapsed time capped
// so a tab that was hidden or a long stall does not teleport the objects.
import { useEffect, useRef } from 'preact/hooks';

/** Default cap of one step, in ms. */
export const MAX_FRAME_STEP_MS = 50;

/** Calls `step(dtMs, nowMs)` each frame while `running`; dt is capped at `maxStepMs` and is 0 on the first frame. */
export function useFrameLoop(
  step: (dtMs: number, nowMs: number) => void,
  running: boolean,
  maxStepMs: number = MAX_FRAME_STEP_MS,
): void {
  const latest = useRef(step);
  latest.current = step;
  useEffect(() => {
    if (!running) return undefined;
    let last: number | null = null;
    let id = requestAnimationFrame(function frame(now) {
      const dt = last === null ? 0 : Math.min(maxStepMs, Math.max(0, now - last));
      last = now;
      latest.current(dt, now);
      id = requestAnimationFrame(frame);
    });
    return () => cancelAnimationFrame(id);
  }, [running, maxStepMs]);
}
