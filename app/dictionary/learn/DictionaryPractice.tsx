// Loads the word list and runs the typing of one word after another; the
// navigation is handed up to the page's top bar.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { ScaledKeyboard } from '../../learn/ScaledKeyboard';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH } from '../../core/keyboardLayout';
import { expectedNextChar } from '../../core/text';
import { WORD_RUN_WORDS } from '../../core/keyStats';
import { useProgressReport } from '../../core/useProgressReport';
import { useTypingConvention } from '../../core/useTypingConvention';
import { startPlainLoad, type KeptEntry } from '../../core/wordlist';
import { useKeyboardScale, type BoxSize } from '../../learn/useKeyboardScale';
import { canGoNext, canGoPrev, dictionaryKeyboardScale, randomOtherIndex, stepIndex } from './rules';
import { WordCard } from './WordCard';
import { useCompact } from '../../core/useCompact';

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

export interface DictionaryPracticeProps {
  onTopBarControlsChange: (controls: NavigationControls) => void;
  /** Random source of the Random button. */
  random?: () => number;
}

export function DictionaryPractice({ onTopBarControlsChange, random = Math.random }: DictionaryPracticeProps) {
  const [entries, setEntries] = useState<readonly KeptEntry[]>([]);
  const [loading, setLoading] = useState(true);
  const [wordIndex, setWordIndex] = useState(0);
  const [completedCount, setCompletedCount] = useState(0);
  const compact = useCompact();

  const target = entries[wordIndex]?.meaning ?? '';
  const typing = useTypingConvention({
    target,
    enabled: !loading && entries.length > 0,
    onComplete: () => setCompletedCount((n) => n + 1),
    onAdvance: () => goNext(),
  });
  const { typed, lastKeyOk, done, reset } = typing;
  useProgressReport('/dictionary/learn/', () => ({
    keys: { target, typed, refused: typing.refused, completed: 0 },
    session: { active: entries.length > 0, ended: Math.floor(completedCount / WORD_RUN_WORDS) },
  }));

  // The latest position, ahead of rendering, so that the actions (also called
  // from key handlers) always step from where the learner is.
  const position = useRef({ index: 0, count: 0, random });
  position.current.random = random;
  const moveTo = useCallback(
    (index: number) => {
      if (index === position.current.index) return;
      position.current.index = index;
      setWordIndex(index);
      reset();
    },
    [reset],
  );
  const goPrev = useCallback(() => moveTo(stepIndex(position.current.index, position.current.count, -1)), [moveTo]);
  const goNext = useCallback(() => moveTo(stepIndex(position.current.index, position.current.count, 1)), [moveTo]);
  const goRandom = useCallback(() => {
    const { index, count, random: draw } = position.current;
    moveTo(randomOtherIndex(count, index, draw));
  }, [moveTo]);

  useEffect(() => {
    const load = startPlainLoad({
      onDone: (loaded) => {
        position.current.count = loaded.length;
        setEntries(loaded);
        setLoading(false);
        reset();
      },
    });
    return load.cancel;
  }, [reset]);

  const canPrev = canGoPrev(wordIndex);
  const canNext = canGoNext(wordIndex, entries.length);
  const report = useRef(onTopBarControlsChange);
  report.current = onTopBarControlsChange;
  // Before the paint, so the top bar's figures change in the frame that shows the word done.
  useLayoutEffect(() => {
    report.current({
      canPrev,
      canNext,
      wordIndex,
      totalWords: entries.length,
      totalCompleted: completedCount,
      goPrev,
      goRandom,
      handleRestart: reset,
      goNext,
    });
  }, [canPrev, canNext, wordIndex, entries.length, completedCount, goPrev, goRandom, reset, goNext]);

  const rowRef = useRef<HTMLDivElement>(null);
  const scale = useKeyboardScale(
    rowRef,
    (current: number, { width, height }: BoxSize) =>
      dictionaryKeyboardScale(current, { width, height, innerHeight: window.innerHeight }),
    !loading,
  );

  if (loading) {
    return (
      <div class="dict-learn-loading karen-font flex min-h-[300px] items-center justify-center">
        <p class="m-0 text-surface-500">Loading dictionary...</p>
      </div>
    );
  }
  return (
    <div class="dict-learn karen-font">
      {entries.length > 0 ? (
        <WordCard target={target} typed={typed} done={done} lastKeyOk={lastKeyOk} compact={compact} />
      ) : (
        <div class="dict-empty">No words found. Try a different search.</div>
      )}
      <div ref={rowRef} class="dict-learn-keyboard-row">
        <div
          class="dict-learn-keyboard-clip"
          style={{
            width: `${Math.floor(KEYBOARD_BOX_WIDTH * scale)}px`,
            height: `${Math.floor(KEYBOARD_BOX_HEIGHT * scale)}px`,
          }}
        >
          <ScaledKeyboard
            class="dict-learn-keyboard-box"
            scale={scale}
            nextChar={done || target === '' ? null : (expectedNextChar(target, typed) ?? null)}
          />
        </div>
      </div>
    </div>
  );
}
