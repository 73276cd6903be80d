// The settings screen: difficulty with its pool size, the hint switch, how to
// play, and Start Game.
import { PlayIcon, StarIcon, InfoIcon } from '../../shared/game/icons';
import { DICT_GAME_LEVELS, DIFFICULTIES, type Difficulty } from './rules';

const SELECTED_CLASS: Record<Difficulty, string> = {
  easy: 'border-transparent bg-emerald-700 text-white shadow-md',
  medium: 'border-transparent bg-amber-700 text-white shadow-md',
  hard: 'border-transparent bg-rose-700 text-white shadow-md',
};

const HOW_TO_PLAY = [
  'Dictionary words appear one at a time. Type each character correctly.',
  'Complete words earn points. Longer words and streaks give bonus points!',
  'Press Escape to skip hard words. Type as many as you can before time runs out!',
];

export interface MenuProps {
  difficulty: Difficulty;
  poolSize: number;
  /** Why the chosen difficulty has no words and how to fix it; null when it has some. */
  noWords: string | null;
  /** The list in use, as its info line names it. */
  listLabel: string;
  showWord: boolean;
  onDifficulty: (difficulty: Difficulty) => void;
  onToggleWord: () => void;
  onStart: () => void;
}

export function Menu({
  difficulty,
  poolSize,
  noWords,
  listLabel,
  showWord,
  onDifficulty,
  onToggleWord,
  onStart,
}: MenuProps) {
  return (
    <div class="karen-font flex animate-fade-in flex-col gap-2.5">
      <section class="race-card">
        <h2 class="race-card-header">
          <StarIcon />
          Select Difficulty
        </h2>
        <div class="grid grid-cols-3 gap-2">
          {DIFFICULTIES.map((key) => (
            <button
              key={key}
              type="button"
              aria-pressed={key === difficulty}
              class={`rounded-xl border px-3 py-2 text-sm font-bold transition-all ${
                key === difficulty
                  ? SELECTED_CLASS[key]
                  : 'border-surface-200 bg-white text-surface-600 hover:bg-surface-50'
              }`}
              onClick={() => onDifficulty(key)}
            >
              {DICT_GAME_LEVELS[key].label}
            </button>
          ))}
        </div>
        <p class="mt-2 text-sm text-surface-600" data-description>
          {DICT_GAME_LEVELS[difficulty].description}
        </p>
        <p class="text-sm text-surface-500" data-pool>
          Word pool: <strong class="text-surface-800">{poolSize.toLocaleString('en-US')}</strong> words
        </p>
        <p class="text-xs text-surface-500" data-word-list>
          Word list: {listLabel}
        </p>
        {noWords !== null && (
          <p class="game-no-words" role="alert" data-no-words>
            {noWords}
          </p>
        )}
      </section>

      <section class="race-card flex items-center justify-between gap-4">
        <div>
          <h2 class="text-sm font-bold text-surface-800">Show English word</h2>
          <p class="text-xs text-surface-500">Display the English word as a hint while typing</p>
        </div>
        <button
          type="button"
          role="switch"
          aria-checked={showWord}
          aria-label="Show English word"
          class={`relative h-7 w-12 shrink-0 rounded-full transition-colors ${showWord ? 'bg-brand-600' : 'bg-surface-300'}`}
          onClick={onToggleWord}
        >
          <span
            class={`absolute top-1 left-1 h-5 w-5 rounded-full bg-white shadow transition-transform ${
              showWord ? 'translate-x-5' : 'translate-x-0'
            }`}
          />
        </button>
      </section>

      <section class="race-card">
        <h2 class="race-card-header">
          <InfoIcon />
          How to Play
        </h2>
        <ol class="flex flex-col gap-1.5">
          {HOW_TO_PLAY.map((step, i) => (
            <li key={i} class="flex items-center gap-3 text-sm text-surface-600">
              <span class="race-howto-num">{i + 1}</span>
              {step}
            </li>
          ))}
        </ol>
      </section>

      <button type="button" class="race-start-btn" disabled={noWords !== null} onClick={onStart}>
        <PlayIcon />
        Start Game
      </button>
    </div>
  );
}
