// The fruit game's menu: difficulty, speed, how to play and the start button.
import { PlayIcon } from '../../shared/game';
import {
  FRUIT_DIFFICULTIES,
  FRUIT_DIFFICULTY_ORDER,
  SPEED_ORDER,
  SPEED_SETTINGS,
  type FruitDifficulty,
  type SpeedKey,
} from './data';

const SELECTED_DIFFICULTY: Record<FruitDifficulty, string> = {
  easy: 'bg-emerald-700 border-emerald-700',
  medium: 'bg-amber-700 border-amber-700',
  hard: 'bg-rose-700 border-rose-700',
};

const NEUTRAL = 'border-surface-200 bg-white text-surface-600 hover:bg-surface-50';

function ChoiceButton(props: { label: string; selected: boolean; selectedClass: string; onClick: () => void }) {
  const look = props.selected ? `${props.selectedClass} text-white shadow-sm` : NEUTRAL;
  return (
    <button
      type="button"
      aria-pressed={props.selected}
      class={`min-h-10 rounded-xl border px-3 text-sm font-semibold transition-colors ${look}`}
      onClick={props.onClick}
    >
      {props.label}
    </button>
  );
}

const STEPS = [
  'Characters fly up from the bottom of the arena like fruits',
  'Type the correct key to "slice" a character before it falls',
  'Build combos for bonus points. Miss 5 and the game ends!',
];

export interface FruitMenuProps {
  difficulty: FruitDifficulty;
  speedSetting: SpeedKey;
  onDifficulty: (difficulty: FruitDifficulty) => void;
  onSpeed: (speed: SpeedKey) => void;
  onStart: () => void;
}

export function FruitMenu({ difficulty, speedSetting, onDifficulty, onSpeed, onStart }: FruitMenuProps) {
  return (
    <div class="mx-auto flex w-full max-w-3xl flex-col gap-2.5">
      <section class="race-card">
        <h2 class="mb-1.5 text-sm font-bold text-surface-800">Select Difficulty</h2>
        <div class="grid grid-cols-3 gap-2">
          {FRUIT_DIFFICULTY_ORDER.map((key) => (
            <ChoiceButton
              key={key}
              label={FRUIT_DIFFICULTIES[key].label}
              selected={key === difficulty}
              selectedClass={SELECTED_DIFFICULTY[key]}
              onClick={() => onDifficulty(key)}
            />
          ))}
        </div>
        <p class="mt-2 text-xs text-surface-500">{FRUIT_DIFFICULTIES[difficulty].description}</p>
        <hr class="my-2 border-surface-200" />
        <h2 class="mb-1.5 text-sm font-bold text-surface-800">Fruit Coming Speed</h2>
        <div class="grid grid-cols-2 gap-2 sm:grid-cols-4">
          {SPEED_ORDER.map((key) => (
            <ChoiceButton
              key={key}
              label={SPEED_SETTINGS[key].label}
              selected={key === speedSetting}
              selectedClass="bg-brand-700 border-brand-700"
              onClick={() => onSpeed(key)}
            />
          ))}
        </div>
        <p class="mt-2 text-xs text-surface-500">{SPEED_SETTINGS[speedSetting].description}</p>
      </section>
      <section class="race-card">
        <h2 class="mb-1.5 text-sm font-bold text-surface-800">How to Play</h2>
        <ol class="flex flex-col gap-1">
          {STEPS.map((text, i) => (
            <li key={text} class="flex items-center gap-2 text-sm text-surface-600">
              <span class="race-howto-num">{i + 1}</span>
              <span>{text}</span>
            </li>
          ))}
        </ol>
      </section>
      <button type="button" class="modern-button button-primary min-h-14 w-full text-base" onClick={onStart}>
        <PlayIcon size={18} />
        Start Game
      </button>
    </div>
  );
}
