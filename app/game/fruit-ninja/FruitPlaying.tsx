// The playing screen: the HUD over the arena, which it measures for the round's frames.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { ROUND_SECONDS, StatCard, TimeBar, timerPercent, useResizeObserver } from '../../shared/game';
import { START_LIVES } from './data';
import { FruitArena } from './FruitArena';
import { INITIAL_ARENA_HEIGHT, arenaHeightOf, type BackgroundDot, type FruitRound } from './rules';

export interface FruitPlayingProps {
  round: FruitRound;
  dots: readonly BackgroundDot[];
  /** Where the arena's height goes as it is drawn, for the frames that move the tiles. */
  arenaHeight: { current: number };
}

function Hearts({ lives }: { lives: number }) {
  return (
    <span class="text-red-500" aria-label={`${lives} lives`}>
      {Array.from({ length: START_LIVES }, (_, i) => (
        <span key={i} class={i < lives ? undefined : 'opacity-20'}>
          ♥
        </span>
      ))}
    </span>
  );
}

export function FruitPlaying({ round, dots, arenaHeight }: FruitPlayingProps) {
  const arenaRef = useRef<HTMLDivElement>(null);
  const size = useResizeObserver(arenaRef);
  const height = size.height > 0 ? arenaHeightOf(size.height) : INITIAL_ARENA_HEIGHT;
  // Handed over as it is drawn, before the next frame: the frames never read layout.
  useLayoutEffect(() => {
    arenaHeight.current = height;
  }, [arenaHeight, height]);

  const percent = timerPercent(round.timeLeft, ROUND_SECONDS);
  return (
    <div class="flex h-full min-h-0 flex-col gap-3">
      <section class="race-card shrink-0 overflow-hidden p-0">
        <TimeBar percent={percent} class="rounded-none" />
        <div class="grid grid-cols-5 gap-2 p-3">
          <StatCard
            label="Time"
            value={`${round.timeLeft}s`}
            valueClass={round.timeLeft <= 10 ? 'text-red-500' : undefined}
          />
          <StatCard label="Score" value={round.score} />
          <StatCard
            label="Combo"
            value={`${round.combo}x`}
            valueClass={round.combo >= 5 ? 'text-amber-500' : undefined}
          />
          <StatCard label="Lives" value={<Hearts lives={round.lives} />} />
          <StatCard label="Typed" value={round.lastTyped === '' ? '-' : round.lastTyped} valueClass="truncate" />
        </div>
      </section>
      <div class="min-h-0 flex-1">
        <FruitArena
          arenaRef={arenaRef}
          width={size.width}
          dots={dots}
          fruits={round.fruits}
          slices={round.slices}
          combo={round.combo}
        />
      </div>
    </div>
  );
}
