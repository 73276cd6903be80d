// A page's channel to the learner's progress. The frame says which page the
// activity belongs to; the page says when a session starts and ends and hands
// over the steps its typing model returned.
import { createContext } from 'preact';
import { useContext, useEffect, useMemo, useRef } from 'preact/hooks';
import { activityKind } from '../../routes';
import type { KeyStep } from '../typing/typing';
import { uniqueId } from '../storage/uniqueId';
import type { SessionFigures } from './keyStats';
import { documentRecorder, statsEventOf, type ProgressRecorder } from './progressRecorder';

/** The route of the page being shown, provided by the frame. */
export const ActivityContext = createContext<string>('/');

export interface Activity {
  /** A session begins (an exercise, a word run, a round); one still open is dropped. */
  start: (at?: number) => void;
  /** What one key press did, at the press's time stamp. */
  step: (step: KeyStep, at: number) => void;
  /** The session is finished and is kept, with the figures the page computed itself. */
  end: (at?: number, figures?: SessionFigures) => void;
  /** The session is left part-way: it is kept, marked unfinished. */
  drop: () => void;
}

/**
 * The page's progress channel; `activityPage` names another activity of the page for its
 * sessions (My Texts on the lesson page), which leaves any session open.
 */
export function useActivity(activityPage?: string): Activity {
  const route = useContext(ActivityContext);
  const page = activityPage ?? route;
  const open = useRef(false);
  const recorder = useRef<ProgressRecorder | null>(null);
  const activity = useMemo<Activity>(() => {
    // Made on first use, so that pages never typed on touch no storage.
    const rec = () => (recorder.current ??= documentRecorder());
    const kind = activityKind(page);
    return {
      start: (at = performance.now()) => {
        rec().apply([{ type: 'start', id: uniqueId(), page, kind, at, wallClock: Date.now() }]);
        open.current = true;
      },
      step: (step, at) => {
        const event = statsEventOf(step, at);
        if (event) rec().apply([event]);
      },
      end: (at = performance.now(), figures) => {
        if (!open.current) return;
        open.current = false;
        rec().apply([{ type: 'end', at, figures }]);
      },
      drop: () => {
        if (!open.current) return;
        open.current = false;
        rec().apply([{ type: 'drop' }]);
      },
    };
  }, [page]);
  useEffect(() => activity.drop, [activity]);
  return activity;
}
