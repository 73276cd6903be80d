// The top bar's word navigation and counter, driven by the practice's controls.
import { ChevronLeftIcon } from '../../frame/icons';
import { ChevronRightIcon, RetryIcon, ShuffleIcon } from '../../shared/practice/icons';
import type { NavigationControls } from './useDictionaryPractice';
import { useFrameAfter } from '../../core/ui/useFrameAfter';

export function NavControls({ controls }: { controls: NavigationControls }) {
  // An empty list has no current word: position 0 rather than "1 / 0".
  const position = controls.totalWords === 0 ? 0 : controls.wordIndex + 1;
  // With the card's figures, a frame after the key that finished the word.
  const completed = useFrameAfter(controls.totalCompleted);
  return (
    <div class="dict-learn-nav hidden items-center gap-1.5 sm:flex">
      <button type="button" class="dict-nav-btn" disabled={!controls.canPrev} onClick={() => controls.goPrev()}>
        <ChevronLeftIcon />
        Prev
      </button>
      <button
        type="button"
        class="dict-nav-btn dict-nav-btn-random"

        onClick={() => controls.goRandom()}
      >
        <ShuffleIcon />
        Random
      </button>
      <button type="button" class="dict-nav-btn" onClick={() => controls.handleRestart()}>
        <RetryIcon />
        Retry
      </button>
      <button type="button" class="dict-nav-btn" disabled={!controls.canNext} onClick={() => controls.goNext()}>
        Next
        <ChevronRightIcon />
      </button>
      <span class="dict-learn-counter ml-1 whitespace-nowrap text-xs text-surface-600">
        <b class="font-bold text-brand-700">{position}</b> / {controls.totalWords}{' '}
        <span class="text-surface-400">|</span> Done: <b class="font-bold text-brand-700">{completed}</b>
      </span>
    </div>
  );
}
