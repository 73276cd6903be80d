// The fruit-slicing game: settings and pools for the visit, and one round at a time.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { startGuardedLoad } from '../../core/words/wordlist';
import { ResultCard, StarIcon } from '../../shared/game';
import { useLatestState } from '../../shared/game/useLatestState';
import { useRoundActivity } from '../../shared/game/useRoundActivity';
import {
  BUILTIN_FRUIT_CHARS,
  FRUIT_DIFFICULTIES,
  SPEED_SETTINGS,
  type FruitDifficulty,
  type FruitPools,
  type SpeedKey,
} from './data';
import { FruitMenu } from './FruitMenu';
import { FruitPlaying } from './FruitPlaying';
import {
  MENU_ROUND,
  activePool,
  deriveFruitPools,
  placeBackgroundDots,
  resultHeading,
  slicedCount,
  spawnInterval,
  startRound,
  type BackgroundDot,
  type FruitRound,
} from './rules';
import type { Random } from '../../shared/game/random';

const random: Random = Math.random;
const now = () => performance.now();

export function FruitSliceGame() {
  const [difficulty, setDifficulty] = useState<FruitDifficulty>('easy');
  const [speedSetting, setSpeedSetting] = useState<SpeedKey>('normal');
  const [charPools, setCharPools] = useState<FruitPools>(BUILTIN_FRUIT_CHARS);
  const [backgroundDots, setBackgroundDots] = useState<readonly BackgroundDot[]>([]);
  const [round, latestRound, setRound] = useLatestState<FruitRound>(MENU_ROUND);

  // Random placement and the request wait for the browser, so the prerendered markup stays stable.
  useEffect(() => setBackgroundDots(placeBackgroundDots(random)), []);
  useEffect(() => startGuardedLoad({ derive: deriveFruitPools, apply: setCharPools }).cancel, []);

  const pool = useMemo(() => activePool(charPools, difficulty), [charPools, difficulty]);
  const { pointsPerSlice } = FRUIT_DIFFICULTIES[difficulty];
  // The round's record: its slices, and (from the presses) slices against all presses, wrong ones included.
  const activity = useRoundActivity(round.gameState === 'playing', () => ({
    hits: slicedCount(latestRound.current.score, pointsPerSlice),
  }));
  const start = () => setRound(startRound());

  return (
    <div class="karen-font h-full min-h-0 overflow-y-auto" data-game-state={round.gameState}>
      {round.gameState === 'menu' && (
        <FruitMenu
          difficulty={difficulty}
          speedSetting={speedSetting}
          onDifficulty={setDifficulty}
          onSpeed={setSpeedSetting}
          onStart={start}
        />
      )}
      {round.gameState === 'playing' && (
        <FruitPlaying
          round={round}
          setRound={setRound}
          pool={pool}
          spawnInterval={spawnInterval(difficulty, speedSetting)}
          motionMultiplier={SPEED_SETTINGS[speedSetting].motionMultiplier}
          pointsPerSlice={pointsPerSlice}
          dots={backgroundDots}
          random={random}
          now={now}
          latestRound={latestRound}
          onStep={activity.step}
        />
      )}
      {round.gameState === 'finished' && (
        <div class="flex min-h-full items-center justify-center">
          <ResultCard
            win={round.lives > 0}
            icon={<StarIcon size={32} />}
            title={resultHeading(round.lives)}
            message="Here are your results"
            stats={[
              { label: 'Score', value: round.score, valueClass: 'text-brand-600' },
              { label: 'Max Combo', value: `${round.maxCombo}x` },
              { label: 'Sliced', value: slicedCount(round.score, pointsPerSlice), valueClass: 'text-emerald-500' },
              { label: 'Missed', value: round.missed, valueClass: 'text-red-500' },
            ]}
            onPlayAgain={start}
            onSettings={() => setRound((r) => ({ ...r, gameState: 'menu' }))}
          />
        </div>
      )}
    </div>
  );
}
