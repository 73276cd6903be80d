// The progress page's view of the store: what earlier pages spilled is moved in first, then
// the learner's progress is read once; a store that cannot be read shows as empty. Nothing is
// read until the frame knows who is practising.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { takeNotice, takeSetAside, type StoreNotice } from '../core/progress/progressNotice';
import { clearSpill } from '../core/progress/progressSpill';
import { forgetPractice } from '../core/practice/practiceStore';
import { EMPTY_PROGRESS, loadProgress, mergeSpill, resetProgress, type Progress } from '../core/progress/progressStore';

export type StoredProgress =
  | { readonly status: 'loading' }
  | {
      readonly status: 'ready';
      readonly progress: Progress;
      readonly notice: StoreNotice | null;
      /** Records set aside since the learner was last told (setAside.ts). */
      readonly setAside: number;
    };

export function useStoredProgress(learner: string | null): [StoredProgress, () => Promise<void>] {
  const [view, setView] = useState<StoredProgress>({ status: 'loading' });

  useEffect(() => {
    if (learner === null) return undefined;
    let live = true;
    void (async () => {
      await mergeSpill();
      const load = await loadProgress(learner);
      const notice = takeNotice(load.ok);
      const setAside = takeSetAside();
      const progress = load.ok ? load.progress : EMPTY_PROGRESS;
      if (live) setView({ status: 'ready', progress, notice, setAside });
    })();
    return () => {
      live = false;
    };
  }, [learner]);

  const reset = useCallback(async () => {
    if (learner === null) return;
    await resetProgress(learner);
    clearSpill(learner);
    forgetPractice(learner);
    setView({ status: 'ready', progress: EMPTY_PROGRESS, notice: null, setAside: 0 });
  }, [learner]);

  return [view, reset];
}
