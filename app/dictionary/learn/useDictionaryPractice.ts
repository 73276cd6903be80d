// Dictionary practice's model: the loaded words, the word shown, the typing
// of it and the top bar's navigation. Every five words typed make one session.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { WORD_RUN_WORDS } from '../../core/progress/keyStats';
import { useActivity } from '../../core/progress/useActivity';
import { useTypingTarget, type TypingTarget } from '../../core/typing/useTypingTarget';
import { startPlainLoad, type KeptEntry } from '../../core/words/wordlist';
import { canGoNext, canGoPrev, randomOtherIndex, stepIndex } from './rules';

export interface NavigationControls {
  canPrev: boolean;
  canNext: boolean;
  wordIndex: number;
  totalWords: number;
  totalCompleted: number;
  goPrev: () => void;
  goRandom: () => void;
  handleRestart: () => void;
  goNext: () => void;
}

export interface DictionaryPracticeModel {
  readonly loading: boolean;
  readonly entries: readonly KeptEntry[];
  readonly target: string;
  readonly typing: TypingTarget;
  readonly controls: NavigationControls;
}

/** `random` is the Random button's source. */
export function useDictionaryPractice(random: () => number = Math.random): DictionaryPracticeModel {
  const [entries, setEntries] = useState<readonly KeptEntry[]>([]);
  const [loading, setLoading] = useState(true);
  const [wordIndex, setWordIndex] = useState(0);
  const [completedCount, setCompletedCount] = useState(0);
  const [attempt, setAttempt] = useState(0);
  const activity = useActivity();
  const completed = useRef(0);

  // The latest position, ahead of rendering, so that the actions (also called
  // from key handlers) always step from where the learner is.
  const position = useRef({ index: 0, count: 0, random });
  position.current.random = random;
  const moveTo = useCallback((index: number) => {
    if (index === position.current.index) return;
    position.current.index = index;
    setWordIndex(index);
  }, []);
  const goPrev = useCallback(() => moveTo(stepIndex(position.current.index, position.current.count, -1)), [moveTo]);
  const goNext = useCallback(() => moveTo(stepIndex(position.current.index, position.current.count, 1)), [moveTo]);
  const goRandom = useCallback(() => {
    const { index, count, random: draw } = position.current;
    moveTo(randomOtherIndex(count, index, draw));
  }, [moveTo]);
  const handleRestart = useCallback(() => setAttempt((n) => n + 1), []);

  const target = entries[wordIndex]?.meaning ?? '';
  const typing = useTypingTarget({
    target,
    identity: `${wordIndex}:${attempt}`,
    enabled: !loading && entries.length > 0,
    onStep: (step, at) => {
      activity.step(step, at);
      if (step.kind === 'advanced') goNext();
      if (step.kind !== 'accepted' || !step.completed) return;
      completed.current += 1;
      setCompletedCount(completed.current);
      if (completed.current % WORD_RUN_WORDS === 0) {
        activity.end(at);
        activity.start(at);
      }
    },
  });

  useEffect(() => {
    const load = startPlainLoad({
      onDone: (loaded) => {
        position.current.count = loaded.length;
        setEntries(loaded);
        setLoading(false);
      },
    });
    return load.cancel;
  }, []);

  const hasWords = entries.length > 0;
  useEffect(() => {
    if (!hasWords) return undefined;
    activity.start();
    return activity.drop;
  }, [activity, hasWords]);

  return {
    loading,
    entries,
    target,
    typing,
    controls: {
      canPrev: canGoPrev(wordIndex),
      canNext: canGoNext(wordIndex, entries.length),
      wordIndex,
      totalWords: entries.length,
      totalCompleted: completedCount,
      goPrev,
      goRandom,
      handleRestart,
      goNext,
    },
  };
}
