// The playing screen. Mounted only while a game runs, so its frame loop, clock,
// key listener and arena observer start and stop with the game.
import { useRef } from 'preact/hooks';
import type { StateUpdater, Dispatch } from 'preact/hooks';
import { StatCard, TimeBar, timerPercent, useFrameLoop, useInterval, useResizeObserver } from '../../shared/game';
import { useKeys } from '../../core/input/useKeys';
import type { KeyStep } from '../../core/typing/typing';
import { ROUND_SECONDS, START_LIVES } from './data';
import { FruitArena } from './FruitArena';
import {
  INITIAL_ARENA_HEIGHT,
  arenaHeightOf,
  judgeKey,
  stepFrame,
  tickClock,
  type BackgroundDot,
  type FruitRound,
} from './rules';
import type { Random } from '../../shared/game/random';

export interface FruitPlayingProps {
  round: FruitRound;
  setRound: Dispatch<StateUpdater<FruitRound>>;
  pool: readonly string[];
  spawnInterval: number;
  motionMultiplier: number;
  pointsPerSlice: number;
  dots: readonly BackgroundDot[];
  random: Random;
  /** The page's high-resolution clock, the one frame time stamps use. */
  now: () => number;
  /** The round as the last update left it, ahead of rendering. */
  latestRound: { readonly current: FruitRound };
  /** What each judged press did. */
  onStep: (step: KeyStep, at: number) => void;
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

export function FruitPlaying(props: FruitPlayingProps) {
  const { round, setRound } = props;
  const arenaRef = useRef<HTMLDivElement>(null);
  const size = useResizeObserver(arenaRef);
  const arenaHeight = size.height > 0 ? arenaHeightOf(size.height) : INITIAL_ARENA_HEIGHT;

  // The loop and the keys read the latest values through this ref, never from layout.
  const latest = useRef(props);
  latest.current = props;
  const heightRef = useRef(arenaHeight);
  heightRef.current = arenaHeight;

  // Capping is the rules' business; the loop hands over the raw elapsed time.
  useFrameLoop(
    (elapsedMs, now) => {
      const { pool, spawnInterval, motionMultiplier, random } = latest.current;
      const context = { arenaHeight: heightRef.current, pool, spawnInterval, motionMultiplier, random };
      setRound((r) => stepFrame(r, now, elapsedMs, context));
    },
    true,
    Infinity,
  );

  useInterval(() => setRound(tickClock), 1000);

  useKeys(true, {
    onPress: (press, event) => {
      const { pointsPerSlice, now, latestRound, onStep } = latest.current;
      const judged = judgeKey(latestRound.current, press, pointsPerSlice, now());
      if (judged.round === latestRound.current) return;
      event.preventDefault();
      setRound(() => judged.round);
      onStep(judged.step, press.at);
    },
  });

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
          dots={props.dots}
          fruits={round.fruits}
          slices={round.slices}
          combo={round.combo}
        />
      </div>
    </div>
  );
}
