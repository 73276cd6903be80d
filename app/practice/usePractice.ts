// Adaptive practice on the page: the program's Karen text read once (the built-in lessons,
// the word list in use, My Texts), the learner's practice read or started from their
// progress, one text at a time typed like a lesson, and what each finished text changed.
// The card types the text and hands each step here; a key changes the page's state only
// when it finishes the text, so the keys, the settings and the chart redraw only then.
import { useCallback, useContext, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { buildCorpus } from '../core/practice/corpus';
import {
  bringIn,
  focusOf,
  newPractice,
  nextOutput,
  practised,
  standing,
  withTargetSpeed,
  type Focus,
  type PracticeState,
  type PracticeWriting,
  type TextOutcome,
} from '../core/practice/model';
import { keyOrder } from '../core/practice/order';
import { PracticeKeeper, settled } from '../core/practice/practiceKeeper';
import { loadPractice, savePractice } from '../core/practice/practiceStore';
import { MIN_PRESSES } from '../core/practice/keyFigures';
import { makeText } from '../core/practice/textMaker';
import { looseSigns } from '../core/practice/writing';
import { loadProgress, mergeSpill } from '../core/progress/progressStore';
import { uniqueId } from '../core/storage/uniqueId';
import { loadTexts } from '../core/texts/textStore';
import type { KeyStep } from '../core/typing/typing';
import { BUILTIN_LESSONS } from '../core/words/builtinLessons';
import { distinctMeanings, startGuardedLoad } from '../core/words/wordlist';
import { LearnerContext } from '../frame/learnerFrame';
import { seeded } from '../shared/game/random';

export interface PracticeText {
  /** Counts the texts of this visit; names the text for the typing. */
  readonly n: number;
  readonly text: string;
  /** The seed it was made from: the same seed makes it again. */
  readonly seed: number;
  readonly focus: Focus;
}

export interface Practice {
  readonly writing: PracticeWriting;
  readonly state: PracticeState;
  readonly text: PracticeText | null;
  /** What each press of the text did: for the typing of the text, which the card owns. */
  readonly onStep: (step: KeyStep, at: number) => void;
  /** Enter or Escape on a finished text: the next one. */
  readonly onNext: () => void;
  /** What the last finished text gave; null while a text is being typed. */
  readonly outcome: TextOutcome | null;
  /** An output brought in by hand, told until the next text is finished. */
  readonly broughtIn: string | null;
  readonly next: string | null;
  /** The storage refused the last save. */
  readonly unsaved: boolean;
  readonly setTarget: (speed: number) => void;
  readonly bringInNext: () => void;
  readonly newText: () => void;
}

interface Loaded {
  readonly writing: PracticeWriting;
  readonly keeper: PracticeKeeper;
}

const LESSONS = Object.values(BUILTIN_LESSONS).flat();

/** The list in use, or nothing where it fails to load: the lessons and My Texts still teach. */
function listMeanings(): { meanings: Promise<string[]>; cancel: () => void } {
  let cancel = () => undefined as void;
  const meanings = new Promise<string[]>((resolve) => {
    const load = startGuardedLoad({
      derive: (records) => distinctMeanings(records),
      apply: resolve,
      onFailure: () => resolve([]),
    });
    cancel = load.cancel;
  });
  return { meanings, cancel };
}

/** A learner new to practice starts from what their progress already holds. */
async function keptTallies(learner: string) {
  await mergeSpill();
  const load = await loadProgress(learner);
  return load.ok ? load.progress.keys : {};
}

/** The first seed of this visit: from the address (`?seed=`), to make a visit's texts again, or at random. */
function firstSeed(): number {
  const asked = Number(new URLSearchParams(window.location.search).get('seed'));
  return Number.isSafeInteger(asked) && asked > 0 ? asked : Math.floor(Math.random() * 2 ** 30) + 1;
}

function textFor(state: PracticeState, writing: PracticeWriting, n: number, seed: number): PracticeText | null {
  const focus = focusOf(state, writing);
  if (!focus) return null;
  const wanted = new Map(
    practised(state, writing)
      .filter((o) => !standing(state, o).judged)
      .map((o) => [o, MIN_PRESSES + 1]),
  );
  const made = makeText({ ...writing, inPlay: state.inPlay, focus: focus.output, wanted, random: seeded(seed) });
  return made && { n, text: made.text, seed, focus };
}

export function usePractice(): Practice | null {
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [state, setState] = useState<PracticeState | null>(null);
  const [text, setText] = useState<PracticeText | null>(null);
  const [outcome, setOutcome] = useState<TextOutcome | null>(null);
  const [broughtIn, setBroughtIn] = useState<string | null>(null);
  const [unsaved, setUnsaved] = useState(false);
  const seedBase = useRef(0);
  // Nothing is read until the frame knows who is practising.
  const learner = useContext(LearnerContext).learner?.id ?? null;

  useEffect(() => {
    if (learner === null) return undefined;
    let live = true;
    const list = listMeanings();
    void (async () => {
      const [meanings, texts] = await Promise.all([list.meanings, loadTexts().catch(() => [])]);
      const corpus = buildCorpus(LESSONS, [...meanings, ...texts.map((t) => t.text)]);
      const loose = looseSigns(corpus);
      const writing: PracticeWriting = { corpus, loose, order: keyOrder(corpus, loose) };
      const kept = loadPractice();
      const start = kept ? settled(kept) : newPractice(writing, await keptTallies(learner));
      if (!live) return;
      const keeper = new PracticeKeeper(start, {
        save: (k) => setUnsaved(!savePractice(k)),
        later: (run, ms) => {
          const id = setTimeout(run, ms);
          return () => clearTimeout(id);
        },
      });
      // A new learner's practice, or one whose text was left part-way, is kept as it now is.
      if (!kept || kept.open) keeper.save();
      seedBase.current = firstSeed();
      setLoaded({ writing, keeper });
      setState(start);
      setText(textFor(start, writing, 1, seedBase.current));
    })();
    return () => {
      live = false;
      list.cancel();
    };
  }, [learner]);

  const keeper = loaded?.keeper;
  // Leaving or hiding the page keeps what was typed; a text left for another (or Back) counts part-way.
  useEffect(() => {
    if (!keeper) return undefined;
    const leave = () => keeper.leave();
    const hidden = () => document.visibilityState === 'hidden' && keeper.leave();
    window.addEventListener('pagehide', leave);
    window.addEventListener('beforeunload', leave);
    document.addEventListener('visibilitychange', hidden);
    return () => {
      window.removeEventListener('pagehide', leave);
      window.removeEventListener('beforeunload', leave);
      document.removeEventListener('visibilitychange', hidden);
    };
  }, [keeper]);

  useEffect(() => {
    if (!keeper || !text) return undefined;
    keeper.begin(uniqueId(), performance.now(), Date.now());
    return () => keeper.drop();
  }, [keeper, text]);

  const showNext = useCallback(
    (from: PracticeState) => {
      if (!loaded) return;
      setText((shown) => {
        const n = (shown?.n ?? 0) + 1;
        return textFor(from, loaded.writing, n, seedBase.current + n - 1);
      });
    },
    [loaded],
  );

  const onStep = useCallback(
    (step: KeyStep, at: number) => {
      if (!loaded || !text) return;
      loaded.keeper.step(step, at);
      if (step.kind === 'accepted' && step.completed) {
        const done = loaded.keeper.finish(loaded.writing, at, text.focus.output);
        setOutcome(done);
        setBroughtIn(null);
        setState(loaded.keeper.state);
      }
    },
    [loaded, text],
  );
  const onNext = useCallback(() => {
    if (!loaded) return;
    setOutcome(null);
    showNext(loaded.keeper.state);
  }, [loaded, showNext]);

  const actions = useMemo(() => {
    const change = (update: (s: PracticeState) => PracticeState) => {
      if (!loaded) return;
      loaded.keeper.change(update);
      setState(loaded.keeper.state);
    };
    return {
      setTarget: (speed: number) => change((s) => withTargetSpeed(s, speed)),
      bringInNext: () => {
        if (!loaded) return;
        const brought = bringIn(loaded.keeper.state, loaded.writing);
        if (brought.added === null) return;
        change(() => brought.state);
        setBroughtIn(brought.added);
        setOutcome(null);
        showNext(loaded.keeper.state);
      },
      newText: () => {
        if (!loaded) return;
        // The text left counts as typed so far: its presses go in before the next is made.
        loaded.keeper.drop();
        setOutcome(null);
        setState(loaded.keeper.state);
        showNext(loaded.keeper.state);
      },
    };
  }, [loaded, showNext]);

  if (!loaded || !state) return null;
  return {
    writing: loaded.writing,
    state,
    text,
    onStep,
    onNext,
    outcome,
    broughtIn,
    next: nextOutput(state, loaded.writing),
    unsaved,
    ...actions,
  };
}
