// The settings screen: difficulty, how to play, pool size and the start button.
import { DifficultyPicker } from '../../shared/lanes/DifficultyPicker';
import type { Difficulty } from '../../shared/lanes/levels';
import { listInUse } from '../../core/words/wordListGaps';
import type { WordListSource } from '../../core/words/wordlist';
import { BIRD_LEVELS } from './levels';

export interface BirdMenuProps {
  difficulty: Difficulty;
  poolSize: number;
  /** The list in use; null until it has loaded. */
  source: WordListSource | null;
  onDifficulty: (difficulty: Difficulty) => void;
  onStart: () => void;
}

export function BirdMenu({ difficulty, poolSize, source, onDifficulty, onStart }: BirdMenuProps) {
  return (
    <div class="karen-font mx-auto flex w-full max-w-2xl flex-col gap-4 animate-fade-in" data-testid="bird-menu">
      <div class="flex flex-col gap-3 rounded-3xl border-2 border-sky-300 bg-white/90 p-5 shadow-lg">
        <h2 class="m-0 text-2xl font-extrabold text-sky-900">Bird Typing</h2>
        <p class="m-0 text-sm text-sky-800">Type Velmora characters before birds reach the left side.</p>
        <DifficultyPicker
          levels={BIRD_LEVELS}
          difficulty={difficulty}
          onDifficulty={onDifficulty}
          classes={{
            label: 'tracking-wider text-sky-900',
            chosen: 'border-sky-700 bg-sky-700 text-white shadow-md shadow-sky-200',
            other: 'border-sky-200 bg-white text-sky-800 hover:border-sky-400',
          }}
        />
        <div class="flex flex-col gap-1 rounded-2xl border border-sky-200 bg-sky-50/80 p-3 text-sm text-sky-900">
          <p class="m-0">1. Watch the closest balloon Velmora character.</p>
          <p class="m-0">2. Type physical keys using Velmora keyboard mapping.</p>
          <p class="m-0">3. If birds pass the left edge, you lose hearts.</p>
        </div>
        <p class="m-0 rounded-lg bg-sky-100/70 px-3 py-1.5 text-xs font-semibold text-sky-900">
          Word list: <span data-testid="word-list">{source === null ? '\u2026' : listInUse(source)}</span> • Ready
          tokens: <span data-testid="ready-count">{poolSize}</span>
        </p>
      </div>
      <button type="button" class="race-start-btn race-start-btn-kid" onClick={onStart}>
        Start Bird Typing
      </button>
    </div>
  );
}
