// The closing card of a race: result, the two progress bars and the figures.
import { ResultCard } from '../../shared/game';
import { raceResult, type RaceState } from './rules';

function ProgressBar(props: { label: string; labelClass: string; fillClass: string; progress: number }) {
  return (
    <div class="flex flex-col gap-1">
      <div class="flex justify-between text-sm font-bold">
        <span class={props.labelClass}>{props.label}</span>
        <span class={props.labelClass}>{Math.round(props.progress)}%</span>
      </div>
      <div class="h-3 overflow-hidden rounded-full bg-surface-100">
        <div
          class={`h-full rounded-full bg-gradient-to-r ${props.fillClass}`}
          style={{ width: `${props.progress}%` }}
        />
      </div>
    </div>
  );
}

export function RaceResults({ race, onAgain, onMenu }: { race: RaceState; onAgain: () => void; onMenu: () => void }) {
  const result = raceResult(race.playerProgress, race.aiProgress);
  return (
    <div class="animate-fade-in flex min-h-full flex-col items-center justify-center">
      <ResultCard
        win={result.playerAhead}
        title={result.heading}
        message={result.message}
        columns={4}
        stats={[
          { label: 'Score', value: race.score, valueClass: 'text-brand-600' },
          { label: 'Streak', value: `${race.bestStreak}x` },
          { label: 'Correct', value: race.correct, valueClass: 'text-accent-green' },
          { label: 'Errors', value: race.errors, valueClass: 'text-accent-red' },
        ]}
        onPlayAgain={onAgain}
        onSettings={onMenu}
        playAgainLabel="Race Again"
        settingsLabel="Change Difficulty"
      >
        <div class="mb-4 flex w-full flex-col gap-2 text-left">
          <ProgressBar
            label="You"
            labelClass="text-brand-700"
            fillClass="from-brand-400 to-brand-600"
            progress={race.playerProgress}
          />
          <ProgressBar
            label="AI"
            labelClass="text-amber-700"
            fillClass="from-amber-300 to-amber-500"
            progress={race.aiProgress}
          />
        </div>
      </ResultCard>
    </div>
  );
}
