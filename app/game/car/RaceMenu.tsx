// The race menu: difficulty with its facts, a preview of the track, how to play
// and the start button.
import { InfoIcon, PlayIcon, StarIcon } from '../../shared/game';
import { CarDrawing, CarIcon, type CarKind } from './Car';
import { RACE_DIFFICULTIES, RACE_DIFFICULTY_ORDER, type RaceDifficulty } from './data';
import { aiSpeedWord, penaltyText } from './rules';

const HOW_TO = [
  'Type the character shown on screen.',
  'Correct keys move your car. Streak gives bonus speed.',
  'Wrong keys lose progress. `Esc` skips to next word.',
];

export function LaneLabel({ kind }: { kind: CarKind }) {
  return <span class={`race-lane-label race-lane-label-${kind}`}>{kind === 'player' ? 'YOU' : 'AI'}</span>;
}

function PreviewLane({ kind }: { kind: CarKind }) {
  return (
    <div class="race-lane">
      <LaneLabel kind={kind} />
      <div class="race-lane-road">
        <div class={`race-car race-car-${kind}`} style={{ left: '2%' }}>
          <CarDrawing kind={kind} />
        </div>
      </div>
    </div>
  );
}

function DifficultyCard({
  difficulty,
  onSelect,
}: {
  difficulty: RaceDifficulty;
  onSelect: (d: RaceDifficulty) => void;
}) {
  const level = RACE_DIFFICULTIES[difficulty];
  return (
    <section class="race-card race-menu-card race-menu-card-difficulty">
      <h2 class="race-card-header">
        <StarIcon />
        Select Difficulty
      </h2>
      <div class="grid grid-cols-2 gap-2 sm:grid-cols-4">
        {RACE_DIFFICULTY_ORDER.map((key) => {
          const { label, emoji, color } = RACE_DIFFICULTIES[key];
          const active = key === difficulty;
          return (
            <button
              key={key}
              type="button"
              aria-pressed={active}
              class={active ? `race-diff-btn race-diff-btn-active race-diff-btn-${color}` : 'race-diff-btn'}
              onClick={() => onSelect(key)}
            >
              <span
                class={active ? 'race-diff-num race-diff-num-active' : 'race-diff-num'}
                role="img"
                aria-label={label}
              >
                {emoji}
              </span>
              <span class="font-semibold">{label}</span>
            </button>
          );
        })}
      </div>
      <p class="mt-2 text-xs text-surface-500">{level.description}</p>
      <p class="mt-1 flex flex-wrap gap-x-4 text-xs text-surface-600">
        <span>
          Time: <b>{level.timeLimit}s</b>
        </span>
        <span>
          AI: <b>{aiSpeedWord(level.aiSpeed)}</b>
        </span>
        <span>
          Penalty: <b>{penaltyText(level.wrongPenalty)}</b>
        </span>
      </p>
    </section>
  );
}

export function RaceMenu({
  difficulty,
  onSelect,
  onStart,
}: {
  difficulty: RaceDifficulty;
  onSelect: (d: RaceDifficulty) => void;
  onStart: () => void;
}) {
  return (
    <div class="race-menu flex flex-col gap-2">
      <div class="race-menu-top-grid">
        <DifficultyCard difficulty={difficulty} onSelect={onSelect} />
        <section class="race-card race-menu-card race-menu-card-preview">
          <h2 class="race-card-header">
            <CarIcon />
            Race Preview
          </h2>
          <div class="race-track-container race-track-preview">
            <PreviewLane kind="player" />
            <PreviewLane kind="ai" />
          </div>
        </section>
      </div>
      <section class="race-card race-menu-card race-menu-card-howto">
        <h2 class="race-card-header">
          <InfoIcon />
          How to Play
        </h2>
        <div class="race-howto-grid grid grid-cols-1 gap-2 sm:grid-cols-3">
          {HOW_TO.map((text, i) => (
            <div key={text} class="flex items-center gap-2 text-sm text-surface-600">
              <span class="race-howto-num">{i + 1}</span>
              <p>{text}</p>
            </div>
          ))}
        </div>
      </section>
      <div class="race-start-wrap">
        <p class="race-start-tip">Tap Start and beat the robot car!</p>
        <button type="button" class="race-start-btn race-start-btn-kid" onClick={onStart}>
          <span aria-hidden="true">⭐</span>
          <PlayIcon size={20} />
          Start Race
          <span aria-hidden="true">🏁</span>
        </button>
      </div>
    </div>
  );
}
