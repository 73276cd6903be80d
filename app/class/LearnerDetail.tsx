// One learner's figures as their own My Progress shows them, from the class's files, read
// only: nothing here changes what this computer keeps.
import { useEffect, useRef } from 'preact/hooks';
import type { ClassRow } from '../core/progress/classProgress';
import type { KeyTallies, SessionRecord } from '../core/progress/keyStats';
import { ProgressFigures } from '../shared/progress/ProgressFigures';

export interface OpenLearner {
  readonly row: ClassRow;
  readonly progress: { readonly keys: KeyTallies; readonly sessions: readonly SessionRecord[] };
}

export function LearnerDetail({ learner, onBack }: { learner: OpenLearner; onBack: () => void }) {
  const heading = useRef<HTMLHeadingElement>(null);
  useEffect(() => heading.current?.focus(), []);
  const { row } = learner;
  return (
    <div class="class-detail">
      <div class="class-detail-head">
        <h2 ref={heading} class="class-detail-title" tabIndex={-1}>
          Figures of <bdi class="karen-font">{row.name}</bdi>
        </h2>
        <button type="button" class="modern-button button-secondary" onClick={onBack}>
          Back to the Class
        </button>
      </div>
      <p class="class-detail-note">
        Read only, from {row.files.length === 1 ? '1 file' : `${row.files.length} files`}
        {row.computers > 1 ? ` of ${row.computers} computers` : ''}.
      </p>
      <ProgressFigures progress={learner.progress} practise={false} />
    </div>
  );
}
