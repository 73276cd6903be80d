// Who is practising, as the frame keeps it for its page: the learner in use once known, and the
// chooser. A run starts without a learner: the first page that needs one goes on as the only
// learner there is, or asks "Who is practising?". A change of learner stores what the page
// holds for the learner who typed it and then loads the page again, for the new one.
import { createContext } from 'preact';
import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from 'preact/hooks';
import {
  chosenLearner,
  forgetChosenLearner,
  keepChosenLearner,
  learnerInUse,
  settleLearnerInUse,
} from '../core/progress/learnerInUse';
import { refOf, type Learner, type LearnerRef } from '../core/progress/learners';
import { listLearners, touchLearner } from '../core/progress/learnerStore';
import { storeBeforeClose } from '../core/progress/progressRecorder';
import { pageEntry, type Route } from '../routes';
import { failureText } from './learnerTexts';

/** The Karen-script face of the font sheet. */
const KAREN_FACE = 'velmoraFont';

/**
 * The chooser sets names in the Karen face: fetched while the store answers, it is there when
 * the chooser is drawn (the home page does not fetch it otherwise). After the page's load, which
 * a font being fetched would hold back.
 */
function fetchKarenFace() {
  const fetch = () => void document.fonts?.load(`16px ${KAREN_FACE}`, '\u1000').catch(() => undefined);
  const later = () => setTimeout(fetch, 0);
  if (document.readyState === 'complete') later();
  else window.addEventListener('load', later, { once: true });
}

/** Asked as the run starts, or from the top bar to change learner. */
export type ChooserMode = 'start' | 'switch';

export interface LearnerFrame {
  /** The learner the page records for, once known: never in the prerendered markup. */
  readonly learner: LearnerRef | null;
  readonly chooser: ChooserMode | null;
  /** The learners read as the run started, for the chooser to show at once. */
  readonly startLearners: readonly Learner[] | null;
  readonly openChooser: () => void;
  readonly closeChooser: () => void;
  /** Goes on as `learner`; gives why not, or null once done. */
  readonly goOnAs: (learner: Learner) => Promise<string | null>;
  /** A learner was renamed or removed (on this page). */
  readonly renamed: (learner: Learner) => void;
  readonly removed: (id: string) => void;
  /** What a change of learner is announced with, once the page shows the new learner. */
  readonly said: string;
}

const nothing = () => undefined;

export const LearnerContext = createContext<LearnerFrame>({
  learner: null,
  chooser: null,
  startLearners: null,
  openChooser: nothing,
  closeChooser: nothing,
  goOnAs: () => Promise.resolve(null),
  renamed: nothing,
  removed: nothing,
  said: '',
});

// The announcement of a change of learner outlives the reload that makes it.
const SAID_KEY = 'velmora-learner-said';

const practising = (learner: LearnerRef) => `Now practising: ${learner.name}.`;

function keepSaid(text: string) {
  try {
    sessionStorage.setItem(SAID_KEY, text);
  } catch {
    // Only the announcement is lost.
  }
}

function takeSaid(): string {
  try {
    const text = sessionStorage.getItem(SAID_KEY) ?? '';
    sessionStorage.removeItem(SAID_KEY);
    return text;
  } catch {
    return '';
  }
}

/** Pages whose figures belong to a learner: those that record progress, and My Progress. */
export function showsLearner(route: string): boolean {
  return route === '/progress/' || (pageEntry(route)?.kind ?? null) !== null;
}

/** Where a run with no learner yet settles one: the home page, where the program opens, and the pages that show one. */
const settlesLearner = (route: string) => route === '/' || showsLearner(route);

/** A user-timing mark of the first frame drawn past the question of who is practising. */
export const LEARNER_READY_MARK = 'velmora-learner-ready';

/** Marks the page as past the question of who is practising: the chooser is up, or was not needed. */
export function markLearnerReady() {
  const root = document.documentElement;
  if (root.hasAttribute('data-learner-ready')) return;
  root.setAttribute('data-learner-ready', '');
  // Once the frame that shows it is drawn: the callback of the frame after it.
  requestAnimationFrame(() => requestAnimationFrame(() => performance.mark(LEARNER_READY_MARK)));
}

export function useLearnerFrame(route: Route): LearnerFrame {
  const [learner, setLearner] = useState<LearnerRef | null>(null);
  const [chooser, setChooser] = useState<ChooserMode | null>(null);
  const [startLearners, setStartLearners] = useState<readonly Learner[] | null>(null);
  const [said, setSaid] = useState('');

  useEffect(() => {
    const text = takeSaid();
    // A frame after the region is there, so that it is read as a change.
    if (text === '') return undefined;
    const frame = requestAnimationFrame(() => setSaid(text));
    return () => cancelAnimationFrame(frame);
  }, []);

  // A layout effect: a learner chosen earlier in the run is in the top bar from the first frame.
  useLayoutEffect(() => {
    if (!settlesLearner(route)) return undefined;
    if (chosenLearner()) {
      setLearner(learnerInUse());
      markLearnerReady();
      return undefined;
    }
    let live = true;
    fetchKarenFace();
    void listLearners().then((learners) => {
      if (!live) return;
      if (learners && learners.length > 1) {
        setStartLearners(learners);
        setChooser('start');
        return;
      }
      // The only learner; or, with a store that cannot be read, the first (My Progress says why).
      if (learners) {
        settleLearnerInUse(learners[0]);
        keepChosenLearner(learners[0]);
      }
      setLearner(learnerInUse());
      markLearnerReady();
    });
    return () => {
      live = false;
    };
  }, [route]);

  const openChooser = useCallback(() => setChooser('switch'), []);
  const closeChooser = useCallback(() => setChooser(null), []);

  const goOnAs = useCallback(
    async (next: Learner): Promise<string | null> => {
      const current = learnerInUse();
      const changes = next.id !== current.id;
      // What this page's learner typed so far is theirs, whatever follows.
      if (changes) await storeBeforeClose();
      const touched = await touchLearner(next.id);
      if (!touched.ok) return failureText(touched.failure, 'switch', chooser === 'switch' ? current : undefined);
      if (!keepChosenLearner(next)) return failureText({ kind: 'storage' }, 'switch', current);
      // The home page holds nothing of a learner's: it goes on as it is. Any other page
      // starts again for the new learner.
      if (changes && route !== '/') {
        keepSaid(practising(next));
        location.reload();
        return null;
      }
      settleLearnerInUse(next);
      setLearner(refOf(next));
      setChooser(null);
      setSaid(practising(next));
      markLearnerReady();
      return null;
    },
    [chooser, route],
  );

  const renamed = useCallback((changed: Learner) => {
    if (changed.id !== learnerInUse().id) return;
    settleLearnerInUse(changed);
    keepChosenLearner(changed);
    setLearner(refOf(changed));
  }, []);

  const removed = useCallback((id: string) => {
    if (id !== learnerInUse().id) return;
    // The run has no learner now: the page starts again and asks.
    forgetChosenLearner();
    location.reload();
  }, []);

  return useMemo(
    () => ({ learner, chooser, startLearners, openChooser, closeChooser, goOnAs, renamed, removed, said }),
    [learner, chooser, startLearners, openChooser, closeChooser, goOnAs, renamed, removed, said],
  );
}
