// The top bar's word navigation and counter, driven by the controls object
// that the practice hands up; everything is disabled until it arrives.
import { ChevronLeftIcon } from '../../frame/icons';
import { ChevronRightIcon, RetryIcon, ShuffleIcon } from '../../learn/icons';
import type { NavigationControls } from './DictionaryPractice';

export function NavControls({ controls }: { controls: NavigationControls | null }) {
  const none = controls === null;
  // An empty list has no current word: position 0 rather than "1 / 0".
  const position = none || controls.totalWords === 0 ? 0 : controls.wordIndex + 1;
  return (
    <div class="dict-learn-nav hidden items-center gap-1.5 sm:flex">
      <button
        type="button"
        class="dict-nav-btn"
        disabled={none || !controls.canPrev}
        onClick={() => controls?.goPrev()}
      >
        <ChevronLeftIcon />
        Prev
      </button>
      <button
        type="button"
        class="dict-nav-btn dict-nav-btn-random"
        disabled={none}
        onClick={() => controls?.goRandom()}
      >
        <ShuffleIcon />
        Random
      </button>
      <button type="button" class="dict-nav-btn" disabled={none} onClick={() => controls?.handleRestart()}>
        <RetryIcon />
        Retry
      </button>
      <button
        type="button"
        class="dict-nav-btn"
        disabled={none || !controls.canNext}
        onClick={() => controls?.goNext()}
      >
        Next
        <ChevronRightIcon />
      </button>
      <span class="dict-learn-counter ml-1 whitespace-nowrap text-xs text-surface-600">
        <b class="font-bold text-brand-700">{position}</b> / {none ? 0 : controls.totalWords}{' '}
        <span class="text-surface-400">|</span> Done:{' '}
        <b class="font-bold text-brand-700">{none ? 0 : controls.totalCompleted}</b>
      </span>
    </div>
  );
}
