// The settings screen: how to play, difficulty, word count, load state and the start button.
import { DifficultyPicker } from '../../shared/lanes/DifficultyPicker';
import type { Difficulty } from '../../shared/lanes/levels';
import { listInUse } from '../../core/words/wordListGaps';
import type { WordListSource } from '../../core/words/wordlist';
import { SEA_DIFFICULTIES } from './data';

export interface SeaMenuProps {
  readonly difficulty: Difficulty;
  readonly wordCount: number;
  /** The list in use; null until it has loaded. */
  readonly source: WordListSource | null;
  readonly loading: boolean;
  readonly loadError: string | null;
  readonly onDifficulty: (difficulty: Difficulty) => void;
  readonly onStart: () => void;
}

export function SeaMenu({ difficulty, wordCount, source, loading, loadError, onDifficulty, onStart }: SeaMenuProps) {
  const ready = !loading && loadError === null && wordCount > 0;
  return (
    <div class="karen-font mx-auto flex w-full max-w-2xl flex-col gap-4 animate-fade-in" data-testid="sea-menu">
      <div class="flex flex-col gap-3 rounded-3xl border-2 border-[#67e8f9] bg-linear-to-br from-[#ecfeff] via-[#f0f9ff] to-[#dbeafe] p-6 shadow-lg">
        <h2 class="m-0 text-2xl font-extrabold text-[#164e63]">Underwater Sea Animal Typing</h2>
        <p class="m-0 text-sm text-[#155e75]">Type Velmora words before sea animals swim out of screen.</p>
        <div class="flex flex-col gap-1 rounded-2xl border border-[#a5f3fc] bg-white/80 p-3 text-sm text-[#155e75]">
          <p class="m-0">1. Follow the closest sea animal word.</p>
          <p class="m-0">2. Type using Velmora keyboard mapping.</p>
          <p class="m-0">3. `Esc = Skip` one animal and lose one heart.</p>
        </div>
        <DifficultyPicker
          levels={SEA_DIFFICULTIES}
          difficulty={difficulty}
          onDifficulty={onDifficulty}
          classes={{
            label: 'tracking-widest text-[#155e75]',
            chosen: 'border-cyan-700 bg-cyan-700 text-white shadow-md shadow-cyan-200',
            other: 'border-[#a5f3fc] bg-white text-[#155e75] hover:border-[#67e8f9]',
          }}
        />
        <p class="m-0 rounded-lg bg-[#cffafe]/70 px-3 py-1.5 text-xs font-semibold text-[#155e75]">
          Word list: <span data-testid="word-list">{source === null ? '\u2026' : listInUse(source)}</span> • Ready
          words: <span data-testid="ready-count">{wordCount}</span>
        </p>
        {loading && <p class="m-0 text-xs font-bold text-[#0e7490]">Loading dictionary words...</p>}
        {loadError !== null && (
          <p
            class="m-0 rounded-lg border border-[#fecdd3] bg-[#fff1f2] px-3 py-2 text-sm font-semibold text-[#be123c]"
            role="alert"
            data-testid="load-error"
          >
            {loadError}
          </p>
        )}
      </div>
      <button
        type="button"
        disabled={!ready}
        class="w-full cursor-pointer rounded-2xl border-2 border-[#06b6d4] bg-linear-to-r from-[#22d3ee] via-[#38bdf8] to-[#60a5fa] px-4 py-3 text-lg font-black text-[#083344] shadow-lg transition-transform hover:-translate-y-0.5 disabled:cursor-not-allowed disabled:opacity-60 disabled:hover:translate-y-0"
        onClick={onStart}
      >
        Start Sea Animal Typing
      </button>
    </div>
  );
}
