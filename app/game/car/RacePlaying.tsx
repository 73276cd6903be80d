// The race itself: HUD, track and the prompt box.
import { Hud, HudStat, TimeBar, timerPercent } from '../../shared/game';
import { RoadCar, type CarKind } from './Car';
import { LaneLabel } from './RaceMenu';
import type { RaceLevel } from './data';
import type { RaceState } from './rules';

export const STREAK_BADGE_FROM = 3;

function Lane({ kind, progress }: { kind: CarKind; progress: number }) {
  return (
    <div class="race-lane">
      <LaneLabel kind={kind} />
      <div class="race-lane-road">
        <div class="race-road-marks" />
        <div class={`race-progress-fill race-progress-${kind}`} style={{ width: `${progress}%` }} />
        <RoadCar kind={kind} progress={progress} />
      </div>
    </div>
  );
}

const FEEDBACK_CLASS = { correct: ' race-prompt-correct', wrong: ' race-prompt-wrong', none: '' } as const;

export function RacePlaying({ race, level }: { race: RaceState; level: RaceLevel }) {
  return (
    <div class="race-playing">
      <Hud below={<TimeBar percent={timerPercent(race.timeLeft, level.timeLimit)} />}>
        <HudStat
          label="Time"
          value={`${race.timeLeft}s`}
          valueClass={race.timeLeft <= 10 ? 'text-accent-red' : undefined}
        />
        <HudStat label="Score" value={race.score} valueClass="text-brand-600" />
        <HudStat
          label="Streak"
          value={`${race.streak}x`}
          valueClass={race.streak >= 5 ? 'text-amber-500' : undefined}
        />
        <HudStat label="Errors" value={race.errors} />
      </Hud>
      <div class="race-track-container race-track-playing">
        <div class="race-finish-line" />
        <Lane kind="player" progress={race.playerProgress} />
        <Lane kind="ai" progress={race.aiProgress} />
      </div>
      <div class={`race-prompt${FEEDBACK_CLASS[race.feedback]}`} data-feedback={race.feedback}>
        <span class="race-prompt-label">TYPE THIS CHARACTER</span>
        <span class="race-prompt-char" data-testid="race-target">
          {race.target}
        </span>
        <span class="race-skip-hint">Esc = Skip Word</span>
        {race.streak >= STREAK_BADGE_FROM && <span class="race-streak-badge">{race.streak}x Streak!</span>}
      </div>
    </div>
  );
}
