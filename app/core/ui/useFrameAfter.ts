// What one key changes is drawn over two frames: the typed character in the key's own frame,
// the rest (the next lit key, the figures, the card's state) in the frame after. Without a GPU
// a frame repaints the box around everything it changed; the character and the lit key lie
// far apart, so one frame for both repainted most of the window while the learner waited to
// see the character. A frame later is well under the time a finger takes to reach the next key.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

type Primitive = string | number | boolean | null;

/**
 * `value` as the frame after the one that first shows it: the key's frame asks for the next
 * one, whose frame callback takes the value in before that frame is drawn. (An effect, run as
 * soon as the key's frame is painted, made the engine paint again at once, and the key's frame
 * reached the window no sooner than the next.) Hand it what is drawn: a due key, a class, a
 * figure. Where `later` is false the value is drawn at once and no frame is asked for.
 */
export function useFrameAfter<T extends Primitive>(value: T, later = true): T {
  const [shown, setShown] = useState(() => ({ value }));
  const latest = useRef(value);
  latest.current = value;
  const pending = useRef(0);
  useLayoutEffect(() => {
    // A request already made takes the latest value in: keys faster than frames never put it off.
    if (!later || pending.current) return;
    pending.current = requestAnimationFrame(() => {
      pending.current = requestAnimationFrame(() => {
        pending.current = 0;
        setShown((s) => (Object.is(s.value, latest.current) ? s : { value: latest.current }));
      });
    });
  }, [value, later]);
  useLayoutEffect(() => () => cancelAnimationFrame(pending.current), []);
  return later ? shown.value : value;
}
