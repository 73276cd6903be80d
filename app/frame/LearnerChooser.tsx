// "Who is practising?": one large button per learner, most recently active first, with the
// focus on the first, so that Enter goes on as the last learner; adding a learner, and
// renaming and removing them while managing. Escape keeps the learner in use, or, as the run
// starts, goes on as the last one.
import { useEffect, useId, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { FULL_TEXT, LEARNER_LIMIT, type Learner, type LearnerRef } from '../core/progress/learners';
import { listLearners } from '../core/progress/learnerStore';
import { KarenName, LearnerNameDialog, RemoveLearnerDialog, removedText, type RemoveOutcome } from './LearnerDialogs';
import { markLearnerReady, type ChooserMode } from './learnerFrame';
import { KEYS_STOP_HERE, useModal } from './useModal';
import { isolated } from '../core/words/outsideText';

/** Not an id: the first tile. */
const FIRST = '';

type Asking = { readonly kind: 'add' } | { readonly kind: 'rename' | 'remove'; readonly learner: Learner };

export interface LearnerChooserProps {
  mode: ChooserMode;
  /** Who practises now, when the chooser was opened to change learner. */
  current: LearnerRef | null;
  initial: readonly Learner[] | null;
  onChoose: (learner: Learner) => Promise<string | null>;
  onCancel: () => void;
  onRenamed: (learner: Learner) => void;
  onRemoved: (id: string) => void;
}

/** The next tile for an arrow key, across the grid's columns as it is laid out. */
function arrowTarget(grid: HTMLElement, from: number, key: string): number | null {
  const count = grid.children.length;
  const columns = getComputedStyle(grid).gridTemplateColumns.split(' ').length || 1;
  const step = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: columns, ArrowUp: -columns }[key];
  if (key === 'Home') return 0;
  if (key === 'End') return count - 1;
  if (step === undefined) return null;
  const to = from + step;
  return to >= 0 && to < count ? to : from;
}

export function LearnerChooser({
  mode,
  current,
  initial,
  onChoose,
  onCancel,
  onRenamed,
  onRemoved,
}: LearnerChooserProps) {
  const dialog = useModal();
  const page = useRef<HTMLElement>(null);
  const grid = useRef<HTMLUListElement>(null);
  const [learners, setLearners] = useState<readonly Learner[] | null>(initial);
  const [unreadable, setUnreadable] = useState(false);
  const [managing, setManaging] = useState(false);
  const [asking, setAsking] = useState<Asking | null>(null);
  const [status, setStatus] = useState('');
  const [busy, setBusy] = useState(false);
  // The tile to take the focus after the next render: a learner's id, or FIRST.
  const focusNext = useRef<string | null>(FIRST);
  // The dialog closes itself as the chooser goes: that close is not the learner's Escape.
  const shown = useRef(true);
  const titleId = useId();
  const hintId = useId();

  const refresh = async () => {
    const read = await listLearners();
    if (read) setLearners(read);
    else setUnreadable(true);
    return read;
  };

  useEffect(() => {
    if (!initial) void refresh();
    // The control that opened the chooser has the focus back after it.
    const opener = document.activeElement;
    return () => {
      shown.current = false;
      if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, as the chooser opens
  }, []);

  useLayoutEffect(() => {
    const want = focusNext.current;
    if (!learners || want === null || asking) return;
    focusNext.current = null;
    const tiles = [...(grid.current?.querySelectorAll<HTMLElement>('[data-learner] button:not(:disabled)') ?? [])];
    const tile =
      want === FIRST ? tiles[0] : tiles.find((t) => t.closest<HTMLElement>('[data-learner]')?.dataset.learner === want);
    (tile ?? tiles[0])?.focus();
    markLearnerReady();
  }, [learners, managing, asking]);

  useEffect(() => {
    if (mode !== 'start') return undefined;
    // As the run starts, keys pressed outside the chooser (the focus left on the page) reach no
    // page below it.
    const guard = (event: KeyboardEvent) => {
      const chooser = page.current;
      if (!chooser || (event.target instanceof Node && chooser.contains(event.target))) return;
      event.stopImmediatePropagation();
    };
    window.addEventListener('keydown', guard, true);
    return () => window.removeEventListener('keydown', guard, true);
  }, [mode]);

  const choose = async (learner: Learner) => {
    if (busy) return;
    setBusy(true);
    setStatus('');
    const problem = await onChoose(learner);
    setBusy(false);
    if (problem !== null) {
      setStatus(problem);
      // Chromium closes a dialog on a second Escape whatever the page says: show it again.
      if (dialog.current && !dialog.current.open) dialog.current.showModal();
      if (problem.includes('another page')) void refresh();
    }
  };

  const last = learners?.[0] ?? null;
  // Escape, or the engine closing the dialog by itself.
  const leave = () => {
    if (mode === 'switch') onCancel();
    else if (last) void choose(last);
  };

  // The list is read again before the dialog goes, so that the focus lands on the tile as it now is.
  const answered = async (text: string, focus: string) => {
    await refresh();
    focusNext.current = focus;
    setStatus(text);
    setAsking(null);
  };

  const onNamed = (stored: Learner | null) => {
    const was = asking;
    if (!stored || !was) {
      focusNext.current = was?.kind === 'rename' ? was.learner.id : FIRST;
      return setAsking(null);
    }
    if (was.kind === 'rename') onRenamed(stored);
    void answered(
      was.kind === 'add'
        ? `Added ${isolated(stored.name)}.`
        : `Renamed ${isolated(was.learner.name)} to ${isolated(stored.name)}.`,
      stored.id,
    );
  };

  const onRemoveDone = (outcome: RemoveOutcome) => {
    const was = asking;
    if (!outcome || !was || was.kind !== 'remove') {
      focusNext.current = was?.kind === 'remove' ? was.learner.id : FIRST;
      return setAsking(null);
    }
    if ('problem' in outcome) return void answered(outcome.problem, was.learner.id);
    onRemoved(was.learner.id);
    void answered(removedText(was.learner.name, outcome.removed), FIRST);
  };

  const onGridKey = (event: KeyboardEvent) => {
    const tiles = [...(grid.current?.querySelectorAll<HTMLElement>('[data-learner] button') ?? [])];
    const from = tiles.indexOf(document.activeElement as HTMLElement);
    if (from < 0 || managing || !grid.current) return;
    const to = arrowTarget(grid.current, from, event.key);
    if (to === null) return;
    event.preventDefault();
    tiles[to]?.focus();
  };

  const full = (learners?.length ?? 0) >= LEARNER_LIMIT;
  const alone = learners?.length === 1;

  const parts = {
    class: 'learner-chooser',
    'aria-labelledby': titleId,
    'aria-describedby': hintId,
    'data-mode': mode,
    'data-managing': managing ? '' : undefined,
    ...KEYS_STOP_HERE,
  };

  const content = (
    <>
      <h2 id={titleId} class="learner-chooser-title">
        Who is practising?
      </h2>
      <p id={hintId} class="learner-chooser-hint">
        {managing ? (
          'Rename or remove a learner. Removing one deletes their progress.'
        ) : last ? (
          <>
            Choose your name. Enter goes on as <KarenName name={last.name} />
            {mode === 'switch' && current ? (
              <>
                ; Escape keeps <KarenName name={current.name} />.
              </>
            ) : (
              '.'
            )}
          </>
        ) : unreadable ? (
          'The learners could not be read: the progress store did not answer.'
        ) : (
          'Reading the learners…'
        )}
      </p>
      <ul ref={grid} class="learner-grid" onKeyDown={onGridKey}>
        {learners?.map((learner) => (
          <li key={learner.id} class="learner-tile" data-learner={learner.id}>
            {managing ? (
              <>
                <KarenName name={learner.name} />
                <span class="learner-tile-actions">
                  <button
                    type="button"
                    class="modern-button button-secondary learner-tile-action"
                    aria-label={`Rename ${learner.name}`}
                    onClick={() => setAsking({ kind: 'rename', learner })}
                  >
                    Rename
                  </button>
                  <button
                    type="button"
                    class="modern-button button-secondary learner-tile-action"
                    aria-label={`Remove ${learner.name}`}
                    disabled={alone}
                    onClick={() => setAsking({ kind: 'remove', learner })}
                  >
                    Remove
                  </button>
                </span>
              </>
            ) : (
              <button
                type="button"
                class="learner-choice"
                aria-current={current?.id === learner.id ? 'true' : undefined}
                onClick={() => void choose(learner)}
              >
                <KarenName name={learner.name} />
              </button>
            )}
          </li>
        ))}
      </ul>
      <p class="learner-status" role="status">
        {status}
      </p>
      {managing && alone && (
        <p class="learner-chooser-note">The last learner cannot be removed: every computer keeps one.</p>
      )}
      {full && <p class="learner-chooser-note">{FULL_TEXT}</p>}
      <div class="learner-chooser-actions">
        <button
          type="button"
          class="modern-button button-primary"
          disabled={full || learners === null}
          onClick={() => setAsking({ kind: 'add' })}
        >
          Add a learner
        </button>
        <button
          type="button"
          class="modern-button button-secondary"
          aria-pressed={managing}
          disabled={learners === null}
          onClick={() => {
            focusNext.current = FIRST;
            setStatus('');
            setManaging(!managing);
          }}
        >
          Manage learners
        </button>
        {mode === 'switch' && (
          <button type="button" class="modern-button button-secondary" onClick={onCancel}>
            Cancel
          </button>
        )}
      </div>
      {asking?.kind === 'add' && <LearnerNameDialog onDone={onNamed} />}
      {asking?.kind === 'rename' && <LearnerNameDialog learner={asking.learner} onDone={onNamed} />}
      {asking?.kind === 'remove' && <RemoveLearnerDialog learner={asking.learner} onDone={onRemoveDone} />}
    </>
  );

  // As the run starts the chooser is the page, in place of the page's own content; to change
  // learner it is a modal dialog over the page.
  if (mode === 'start') {
    return (
      <main class="learner-start">
        <section
          ref={page}
          {...parts}
          onKeyDown={(event) => {
            KEYS_STOP_HERE.onKeyDown(event);
            if (event.key === 'Escape' && !asking) leave();
          }}
        >
          {content}
        </section>
      </main>
    );
  }
  return (
    <dialog
      ref={dialog}
      {...parts}
      onCancel={(event) => {
        event.preventDefault();
        if (!asking) leave();
      }}
      onClose={() => shown.current && leave()}
    >
      {content}
    </dialog>
  );
}
