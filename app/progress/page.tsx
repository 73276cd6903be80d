// My Progress: totals, the keyboard as a heat map, the weakest keys, speed and
// accuracy per session over time, and a reset.
import { pageTitle } from '../routes';
import { useCallback, useContext, useEffect, useRef, useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { hasProgress } from '../core/progress/analysis';
import { LearnerContext } from '../frame/learnerFrame';
import { ProgressFigures } from '../shared/progress/ProgressFigures';
import { ClassFolderLine } from './ClassFolderLine';
import { LearnerPanel } from './LearnerPanel';
import { ResetProgress } from './ResetProgress';
import { useStoredProgress } from './useStoredProgress';
import type { Progress } from '../core/progress/progressStore';
import { pageHref } from '../frame/platform';

function Recorded({ progress, onReset }: { progress: Progress; onReset: () => Promise<void> }) {
  return (
    <ProgressFigures progress={progress}>
      <div class="prog-foot">
        <ResetProgress onReset={onReset} />
      </div>
    </ProgressFigures>
  );
}

/** After a reset the focus goes to the heading that says what is left, not to the page's start. */
function NoPractice({ focus }: { focus: boolean }) {
  const title = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    if (focus) title.current?.focus();
  }, [focus]);
  return (
    <div class="prog-empty">
      <h2 ref={title} class="prog-empty-title" tabIndex={-1}>
        No practice yet
      </h2>
      <p class="prog-empty-text">Type a lesson, and your speed, accuracy and weakest keys will show here.</p>
      <a class="modern-button button-primary" href={pageHref('/learn/')}>
        Go to lessons
      </a>
    </div>
  );
}

export default function ProgressPage() {
  const { learner } = useContext(LearnerContext);
  const [view, reset] = useStoredProgress(learner?.id ?? null);
  const [wasReset, setWasReset] = useState(false);
  const onReset = useCallback(async () => {
    await reset();
    setWasReset(true);
  }, [reset]);
  return (
    <ScreenPage class="prog-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn" title={pageTitle('/progress/')} />
      <div class="page-body prog-body" data-status={view.status}>
        <LearnerPanel />
        <ClassFolderLine />
        {view.status === 'ready' && view.notice !== null && (
          <p class="prog-notice" role="status">
            {view.notice === 'unsaved'
              ? 'The latest progress could not be saved yet (the disk may be full); it is kept until it can be.'
              : 'Your saved progress could not be read, so it starts empty.'}
          </p>
        )}
        {view.status === 'ready' && view.setAside > 0 && (
          <p class="prog-notice" role="status" data-set-aside>
            {view.setAside === 1 ? '1 record' : `${view.setAside.toLocaleString('en-US')} records`} of your saved
            progress could not be read; {view.setAside === 1 ? 'it was' : 'they were'} set aside, not deleted.
          </p>
        )}
        {view.status === 'loading' ? (
          <p class="prog-loading">Loading progress...</p>
        ) : hasProgress(view.progress.keys, view.progress.sessions) ? (
          <Recorded progress={view.progress} onReset={onReset} />
        ) : (
          <NoPractice focus={wasReset} />
        )}
      </div>
    </ScreenPage>
  );
}
