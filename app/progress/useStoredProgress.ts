// The progress page's view of the store: what earlier pages spilled is moved in
// first, then everything is read once; a store that cannot be read shows as empty.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { takeNotice } from '../core/progress/progressNotice';
import { clearSpill } from '../core/progress/progressSpill';
import { forgetPractice } from '../core/practice/practiceStore';
import { EMPTY_PROGRESS, loadProgress, mergeSpill, resetProgress, type Progress } from '../core/progress/progressStore';

export type StoredProgress =
  { readonly status: 'loading' } | { readonly status: 'ready'; readonly progress: Progress; readonly notice: boolean };

export function useStoredProgress(): [StoredProgress, () => Promise<void>] {
  const [view, setView] = useState<StoredProgress>({ status: 'loading' });

  useEffect(() => {
    let live = true;
    void (async () => {
      await mergeSpill();
      const load = await loadProgress();
      const notice = takeNotice(load.ok);
      if (live) setView({ status: 'ready', progress: load.ok ? load.progress : EMPTY_PROGRESS, notice });
    })();
    return () => {
      live = false;
    };
  }, []);

  const reset = useCallback(async () => {
    await resetProgress();
    clearSpill();
    forgetPractice();
    setView({ status: 'ready', progress: EMPTY_PROGRESS, notice: false });
  }, []);

  return [view, reset];
}
