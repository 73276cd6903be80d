// The racing car game: difficulty and pools for the visit, the race's phases and
// its timers. Each timer and the key listener exist only in their phase.
import { useEffect, useRef, useState } from 'preact/hooks';
import { startGuardedLoad } from '../../core/words/wordlist';
import { useGameRound, useInterval, useTimeout } from '../../shared/game';
import {
  AI_TICK_MS,
  BUILTIN_CHAR_POOLS,
  COUNTDOWN_STEP_MS,
  FEEDBACK_MS,
  RACE_DIFFICULTIES,
  type RaceDifficulty,
  type RacePools,
} from './data';
import { RaceMenu } from './RaceMenu';
import { RacePlaying } from './RacePlaying';
import { RaceResults } from './RaceResults';
import {
  MENU_STATE,
  aiTick,
  countdownStep,
  deriveRacePools,
  judgeKey,
  startRace,
  tickClock,
  type RaceState,
} from './rules';
import type { Random } from '../../shared/game/random';

const random: Random = Math.random;

export function RacingCarGame() {
  const [difficulty, setDifficulty] = useState<RaceDifficulty>('beginner');
  const [charPools, setCharPools] = useState<RacePools>(BUILTIN_CHAR_POOLS);
  const level = RACE_DIFFICULTIES[difficulty];
  const pool = charPools[difficulty];
  const game = useGameRound<RaceState>({
    initial: MENU_STATE,
    playing: (s) => s.phase === 'playing',
    // Taken from the countdown on, so that the learner's first keys are the race's, not the browser's.
    takesKeys: (s) => s.phase === 'playing' || s.phase === 'countdown',
    tick: tickClock,
    press: (s, press) => {
      const judged = judgeKey(s, press, level, pool, random);
      return { round: judged.state, step: judged.step, cancelDefault: judged.outcome !== 'ignored' };
    },
    // Cleared after every key the race took; a skip has cleared it already,
    // and a race left as it was is not drawn again.
    feedback: { ms: FEEDBACK_MS, clear: (s) => (s.feedback === 'none' ? s : { ...s, feedback: 'none' }) },
  });
  const { round: race, update: setRace } = game;
  const playing = race.phase === 'playing';

  // Timers read the level and pool in force when they fire.
  const latest = useRef({ level, pool });
  latest.current = { level, pool };

  useEffect(() => startGuardedLoad({ derive: deriveRacePools, apply: setCharPools }).cancel, []);

  const countdownTimer = useTimeout();
  useEffect(() => {
    if (race.phase !== 'countdown' || race.countdown <= 0) return undefined;
    countdownTimer.start(
      () => setRace((s) => countdownStep(s, latest.current.level, latest.current.pool, random)),
      COUNTDOWN_STEP_MS,
    );
    return countdownTimer.cancel;
  }, [race.phase, race.countdown, pool, countdownTimer, setRace]);

  useInterval(() => setRace((s) => aiTick(s, latest.current.level, random)), playing ? AI_TICK_MS : null);

  const begin = () => game.start(startRace);
  return (
    <div class="karen-font h-full min-h-0 overflow-y-auto" data-phase={race.phase}>
      {race.phase === 'menu' && <RaceMenu difficulty={difficulty} onSelect={setDifficulty} onStart={begin} />}
      {race.phase === 'countdown' && (
        <div class="race-countdown-overlay">
          <div class="race-countdown-number">{race.countdown > 0 ? race.countdown : 'GO!'}</div>
          <p class="mt-4 font-medium text-surface-500">Get ready to type...</p>
        </div>
      )}
      {playing && <RacePlaying race={race} level={level} />}
      {race.phase === 'finished' && (
        <RaceResults race={race} onAgain={begin} onMenu={() => setRace((s) => ({ ...s, phase: 'menu' }))} />
      )}
    </div>
  );
}
