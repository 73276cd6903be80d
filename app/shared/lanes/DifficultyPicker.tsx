// The label "Difficulty" over the three level buttons of a lane game's menu.
import { DIFFICULTIES, type Difficulty, type LaneLevel } from './levels';

export interface DifficultyPickerProps {
  readonly levels: Readonly<Record<Difficulty, LaneLevel>>;
  readonly difficulty: Difficulty;
  readonly onDifficulty: (difficulty: Difficulty) => void;
  /** Classes of the label, the chosen button and the others. */
  readonly classes: { readonly label: string; readonly chosen: string; readonly other: string };
}

export function DifficultyPicker({ levels, difficulty, onDifficulty, classes }: DifficultyPickerProps) {
  return (
    <div class="flex flex-col gap-2">
      <span class={`text-xs font-bold uppercase ${classes.label}`}>Difficulty</span>
      <div class="grid grid-cols-3 gap-2">
        {DIFFICULTIES.map((key) => (
          <button
            key={key}
            type="button"
            aria-pressed={key === difficulty}
            class={`cursor-pointer rounded-xl border-2 px-3 py-2 text-sm font-bold transition-colors ${
              key === difficulty ? classes.chosen : classes.other
            }`}
            onClick={() => onDifficulty(key)}
          >
            {levels[key].label}
          </button>
        ))}
      </div>
    </div>
  );
}
