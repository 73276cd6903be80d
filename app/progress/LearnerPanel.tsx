// Whose progress this is, and the learners managed from here: a new name, removing this
// learner with their progress, adding another. Each answer is announced.
import { useContext, useEffect, useState } from 'preact/hooks';
import type { Learner } from '../core/progress/learners';
import { listLearners } from '../core/progress/learnerStore';
import { isolated } from '../core/words/outsideText';
import {
  KarenName,
  LearnerNameDialog,
  RemoveLearnerDialog,
  removedText,
  type RemoveOutcome,
} from '../frame/LearnerDialogs';
import { LearnerContext } from '../frame/learnerFrame';

type Asking = 'add' | 'rename' | 'remove';

export function LearnerPanel() {
  const frame = useContext(LearnerContext);
  const [learners, setLearners] = useState<readonly Learner[] | null>(null);
  const [asking, setAsking] = useState<Asking | null>(null);
  const [status, setStatus] = useState('');
  const id = frame.learner?.id;

  useEffect(() => {
    if (id === undefined || asking !== null) return undefined;
    let live = true;
    void listLearners().then((read) => live && setLearners(read));
    return () => {
      live = false;
    };
  }, [id, asking]);

  const me = learners?.find((l) => l.id === id) ?? null;
  if (!frame.learner) return null;

  const named = (stored: Learner | null) => {
    const was = asking;
    setAsking(null);
    if (!stored) return;
    if (was === 'rename') {
      frame.renamed(stored);
      setStatus(`Renamed ${isolated(me?.name ?? '')} to ${isolated(stored.name)}.`);
    } else setStatus(`Added ${isolated(stored.name)}. Choose them with the learner button above to practise as them.`);
  };

  const removed = (outcome: RemoveOutcome) => {
    setAsking(null);
    if (!outcome || !me) return;
    if ('problem' in outcome) return setStatus(outcome.problem);
    setStatus(removedText(me.name, outcome.removed));
    frame.removed(me.id);
  };

  return (
    <section class="learner-panel" aria-labelledby="learner-panel-title">
      <h2 id="learner-panel-title" class="learner-panel-title">
        Progress of <KarenName name={frame.learner.name} />
      </h2>
      <div class="learner-panel-actions">
        <button type="button" class="modern-button button-secondary" disabled={!me} onClick={() => setAsking('rename')}>
          Rename
        </button>
        <button
          type="button"
          class="modern-button button-secondary"
          disabled={!me || learners?.length === 1}
          title={learners?.length === 1 ? 'The last learner cannot be removed' : undefined}
          onClick={() => setAsking('remove')}
        >
          Remove learner
        </button>
        <button
          type="button"
          class="modern-button button-secondary"
          disabled={!learners}
          onClick={() => setAsking('add')}
        >
          Add a learner
        </button>
      </div>
      <p class="learner-panel-status" role="status">
        {status}
      </p>
      {asking === 'add' && <LearnerNameDialog onDone={named} />}
      {asking === 'rename' && me && <LearnerNameDialog learner={me} onDone={named} />}
      {asking === 'remove' && me && <RemoveLearnerDialog learner={me} onDone={removed} />}
    </section>
  );
}
