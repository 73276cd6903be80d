// The settings screen: difficulty, how to play, pool size and the start button.
import { BIRD_DIFFICULTY_KEYS, BIRD_LEVELS, type BirdDifficulty } from './levels';

export interface BirdMenuProps {
  difficulty: BirdDifficulty;
  poolSize: number;
  onDifficulty: (difficulty: BirdDifficulty) => void;
  onStart: () => void;
}

export function BirdMenu({ difficulty, poolSize, onDifficulty, onStart }: BirdMenuProps) {
  return (
    <div class="karen-font mx-auto flex w-full max-w-2xl flex-col gap-4 animate-fade-in" data-testid="bird-menu">
      <div class="flex flex-col gap-3 rounded-3xl border-2 border-sky-300 bg-white/90 p-5 shadow-lg">
        <h2 class="m-0 text-2xl font-extrabold text-sky-900">Bird Typing</h2>
        <p class="m-0 text-sm text-sky-800">Type Velmora characters before birds reach the left side.</p>
        <div class="flex flex-col gap-2">
          <span class="text-xs font-bold tracking-wider text-sky-900 uppercase">Difficulty</span>
          <div class="grid grid-cols-3 gap-2">
            {BIRD_DIFFICULTY_KEYS.map((key) => (
              <button
                key={key}
                type="button"
                aria-pressed={key === difficulty}
                class={`cursor-pointer rounded-xl border-2 px-3 py-2 text-sm font-bold transition-colors ${
                  key === difficulty
                    ? 'border-sky-500 bg-sky-500 text-white shadow-md shadow-sky-200'
                    : 'border-sky-200 bg-white text-sky-800 hover:border-sky-400'
                }`}
                onClick={() => onDifficulty(key)}
              >
                {BIRD_LEVELS[key].label}
              </button>
            ))}
          </div>
        </div>
        <div class="flex flex-col gap-1 rounded-2xl border border-sky-200 bg-sky-50/80 p-3 text-sm text-sky-900">
          <p class="m-0">1. Watch the closest balloon Velmora character.</p>
          <p class="m-0">2. Type physical keys using Velmora keyboard mapping.</p>
          <p class="m-0">3. If birds pass the left edge, you lose hearts.</p>
        </div>
        <p class="m-0 rounded-lg bg-sky-100/70 px-3 py-1.5 text-xs font-semibold text-sky-900">
          Data source: public/englishtopwo.json • Ready tokens: <span data-testid="ready-count">{poolSize}</span>
        </p>
      </div>
      <button type="button" class="race-start-btn race-start-btn-kid" onClick={onStart}>
        Start Bird Typing
      </button>
    </div>
  );
}
