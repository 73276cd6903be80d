// The fruit-slicing game: settings and pools for the visit, and one round at a time.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { startGuardedLoad } from '../../core/words/wordlist';
import { ResultCard, StarIcon, useGameRound } from '../../shared/game';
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
  INITIAL_ARENA_HEIGHT,
  MENU_ROUND,
  activePool,
  deriveFruitPools,
  judgeKey,
  placeBackgroundDots,
  resultHeading,
  slicedCount,
  spawnInterval,
  startRound,
  stepFrame,
  tickClock,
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
  // The arena's height as the playing screen last drew it, read by the frames.
  const arenaHeight = useRef(INITIAL_ARENA_HEIGHT);

  // Random placement and the request wait for the browser, so the prerendered markup stays stable.
  useEffect(() => setBackgroundDots(placeBackgroundDots(random)), []);
  useEffect(() => startGuardedLoad({ derive: deriveFruitPools, apply: setCharPools }).cancel, []);

  const pool = useMemo(() => activePool(charPools, difficulty), [charPools, difficulty]);
  const { pointsPerSlice } = FRUIT_DIFFICULTIES[difficulty];
  const every = spawnInterval(difficulty, speedSetting);
  const { motionMultiplier } = SPEED_SETTINGS[speedSetting];
  const game = useGameRound<FruitRound>({
    initial: MENU_ROUND,
    playing: (r) => r.gameState === 'playing',
    tick: tickClock,
    // Capping is the rules' business; the loop hands over the raw elapsed time.
    frame: {
      step: (r, elapsedMs, at) => {
        const context = { arenaHeight: arenaHeight.current, pool, spawnInterval: every, motionMultiplier, random };
        return stepFrame(r, at, elapsedMs, context);
      },
      maxStepMs: Infinity,
    },
    // A key that changes nothing is not the game's: it keeps its default action.
    press: (r, press) => {
      const judged = judgeKey(r, press, pointsPerSlice, now());
      return { ...judged, cancelDefault: judged.round !== r };
    },
    // The round's record: its slices, and (from the presses) slices against all presses, wrong ones included.
    figures: (r) => ({
      hits: slicedCount(r.score, pointsPerSlice),
    }),
  });
  const { round, update: setRound } = game;
  const start = () => game.start(startRound());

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
      {round.gameState === 'playing' && <FruitPlaying round={round} dots={backgroundDots} arenaHeight={arenaHeight} />}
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
