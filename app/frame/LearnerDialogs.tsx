// The questions about one learner, asked from the chooser and from My Progress: the name of a
// new learner or a new name, and whether to remove a learner with their progress.
import { useEffect, useId, useRef, useState } from 'preact/hooks';
import { forgetPractice } from '../core/practice/practiceStore';
import type { Learner } from '../core/progress/learners';
import { addLearner, removeLearner, renameLearner, sessionCount } from '../core/progress/learnerStore';
import { PersonIcon } from './icons';
import { failureText, sessionsText } from './learnerTexts';
import { WordListDialog } from './WordListDialog';
import { isolated } from '../core/words/outsideText';

const PERSON_BADGE = (
  <div class="race-result-badge race-result-badge-win wordlist-dialog-badge" aria-hidden="true">
    <PersonIcon size={22} />
  </div>
);

/** A name in the Karen face, inside a sentence. */
// Isolated: a name may hold a direction control, which must not reorder the sentence around it.
export const KarenName = ({ name }: { name: string }) => <span class="karen-font learner-name">{isolated(name)}</span>;

/**
 * Asks for the name of a new learner, or a new name for `learner`, and stores it. A name
 * refused, or a store that did not take it, keeps the dialog open and says why in one line.
 */
export function LearnerNameDialog({
  learner,
  onDone,
}: {
  learner?: Learner;
  onDone: (stored: Learner | null) => void;
}) {
  const [typed, setTyped] = useState(learner?.name ?? '');
  const [problem, setProblem] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  const fieldId = useId();
  const problemId = useId();

  const save = () => {
    if (busy) return;
    setBusy(true);
    void (learner ? renameLearner(learner.id, typed) : addLearner(typed)).then((change) => {
      setBusy(false);
      if (change.ok) return onDone(change.value);
      setProblem(failureText(change.failure, learner ? 'rename' : 'add'));
      field.current?.focus();
    });
  };

  return (
    <WordListDialog
      title={learner ? 'Rename learner' : 'Add a learner'}
      tone="ok"
      picture={PERSON_BADGE}
      onClose={() => onDone(null)}
      actions={[
        { label: 'Cancel', value: 'cancel' },
        { label: learner ? 'Rename' : 'Add', value: 'save', primary: true },
      ]}
      onSubmit={(event) => {
        if ((event.submitter as HTMLButtonElement | null)?.value !== 'save') return;
        event.preventDefault();
        save();
      }}
      fields={
        <div class="learner-field">
          <label for={fieldId} class="learner-field-label">
            Name
          </label>
          <input
            ref={field}
            id={fieldId}
            class="learner-field-input karen-font"
            type="text"
            value={typed}
            autoFocus
            autoComplete="off"
            spellcheck={false}
            aria-invalid={problem !== null}
            aria-describedby={problem === null ? undefined : problemId}
            onInput={(event) => {
              setTyped(event.currentTarget.value);
              setProblem(null);
            }}
            onKeyDown={(event) => {
              // Enter saves: the form's own default button would be Cancel, the first.
              if (event.key !== 'Enter' || event.isComposing) return;
              event.preventDefault();
              save();
            }}
          />
          <p id={problemId} class="learner-problem" role="alert">
            {problem}
          </p>
        </div>
      }
    >
      <p>
        {learner ? (
          <>
            A new name for <KarenName name={learner.name} />, of 1 to 40 characters.
          </>
        ) : (
          'Their name, of 1 to 40 characters, as they would like to find it on the chooser.'
        )}
      </p>
    </WordListDialog>
  );
}

export type RemoveOutcome = { readonly removed: number } | { readonly problem: string } | null;

/** Asks whether to remove `learner` and their progress, naming how much; removes them on yes. */
export function RemoveLearnerDialog({
  learner,
  onDone,
}: {
  learner: Learner;
  onDone: (outcome: RemoveOutcome) => void;
}) {
  const [sessions, setSessions] = useState<number | null>(null);
  useEffect(() => {
    let live = true;
    void sessionCount(learner.id).then((count) => live && setSessions(count));
    return () => {
      live = false;
    };
  }, [learner.id]);
  const what =
    sessions === null
      ? ' and all their progress'
      : sessions === 0
        ? ', who has no sessions of progress yet'
        : ` and their ${sessionsText(sessions)} of progress`;
  return (
    <WordListDialog
      title="Remove learner"
      tone="problem"
      actions={[
        { label: 'Cancel', value: 'cancel', focused: true },
        { label: 'Remove', value: 'remove', primary: true },
      ]}
      onClose={(answer) => {
        if (answer !== 'remove') return onDone(null);
        void removeLearner(learner.id).then((change) => {
          // Their adaptive practice goes with their progress.
          if (change.ok) forgetPractice(learner.id);
          onDone(change.ok ? { removed: change.value } : { problem: failureText(change.failure, 'remove') });
        });
      }}
    >
      <p class="learner-remove-question">
        Remove <KarenName name={learner.name} />
        {what}?
      </p>
      <p>Their key figures and sessions are deleted for good. The other learners, the word list and My Texts stay.</p>
    </WordListDialog>
  );
}

/** What the chooser and My Progress announce once a learner is removed. */
export const removedText = (name: string, sessions: number) => `Removed ${name} and ${sessionsText(sessions)}.`;
