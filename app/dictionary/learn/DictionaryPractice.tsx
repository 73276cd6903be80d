// The word being typed, as the learner sees it, and the keyboard; the page
// owns the model.
import { useRef } from 'preact/hooks';
import { ScaledKeyboard } from '../../shared/practice/ScaledKeyboard';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH } from '../../core/ui/keyboardLayout';
import { dueOutput } from '../../core/typing/target';
import { useKeyboardScale, type BoxSize } from '../../shared/practice/useKeyboardScale';
import { dictionaryKeyboardScale } from './rules';
import type { DictionaryPracticeModel } from './useDictionaryPractice';
import { WordCard } from './WordCard';
import { useCompact } from '../../core/ui/useCompact';
import { useFrameAfter } from '../../core/ui/useFrameAfter';

export interface DictionaryPracticeProps {
  model: DictionaryPracticeModel;
}

export function DictionaryPractice({ model }: DictionaryPracticeProps) {
  const { loading, entries, target, typing } = model;
  const { typed, lastKeyOk, done } = typing;
  const compact = useCompact();
  // The next lit key in the frame after the one that shows the typed character.
  const due = useFrameAfter(dueOutput(target, typed));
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
          <ScaledKeyboard class="dict-learn-keyboard-box" scale={scale} due={due} />
        </div>
      </div>
    </div>
  );
}
