// A game round as a progress session: it starts when play starts and is kept
// when play stops, with the figures the result card shows. Leaving the page
// mid-round drops it.
import { useEffect, useRef } from 'preact/hooks';
import type { SessionFigures } from '../../core/progress/keyStats';
import { useActivity, type Activity } from '../../core/progress/useActivity';

export function useRoundActivity(playing: boolean, figures?: () => SessionFigures): Activity {
  const activity = useActivity();
  const latest = useRef(figures);
  latest.current = figures;
  const wasPlaying = useRef(false);
  useEffect(() => {
    if (playing && !wasPlaying.current) activity.start();
    if (!playing && wasPlaying.current) activity.end(undefined, latest.current?.());
    wasPlaying.current = playing;
  }, [activity, playing]);
  return activity;
}
