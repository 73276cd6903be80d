// The racing car game: difficulty and pools for the visit, the race's phases and
// its timers. Each timer and the key listener exist only in their phase.
import { useEffect, useRef, useState } from 'preact/hooks';
import { useProgressReport } from '../../core/useProgressReport';
import { startGuardedLoad } from '../../core/wordlist';
import { useInterval, useTimeout, useWindowKeys } from '../shared';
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
  isRaceKey,
  judgeKey,
  startRace,
  tickClock,
  type RaceState,
} from './rules';
import type { Random } from '../shared/random';

const random: Random = Math.random;

export function RacingCarGame() {
  const [difficulty, setDifficulty] = useState<RaceDifficulty>('beginner');
  const [charPools, setCharPools] = useState<RacePools>(BUILTIN_CHAR_POOLS);
  const [race, setRace] = useState<RaceState>(MENU_STATE);
  const level = RACE_DIFFICULTIES[difficulty];
  const pool = charPools[difficulty];
  const playing = race.phase === 'playing';
  // Each target is one output; the score rises with every correct key, and only then.
  useProgressReport('/game/car/', () => ({
    keys: { target: race.target, typed: '', refused: race.errors, completed: race.score },
    session: { active: playing, ended: race.phase === 'finished' ? 1 : 0 },
  }));

  // Timers and keys read the level and pool in force when they fire.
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
  }, [race.phase, race.countdown, pool, countdownTimer]);

  useInterval(() => setRace(tickClock), playing ? 1000 : null);
  useInterval(() => setRace((s) => aiTick(s, latest.current.level, random)), playing ? AI_TICK_MS : null);

  const feedbackTimer = useTimeout();
  useWindowKeys(playing, (event, key) => {
    if (!isRaceKey(key)) return;
    event.preventDefault();
    const { level: now, pool: targets } = latest.current;
    setRace((s) => judgeKey(s, key, now, targets, random).state);
    if (key !== 'Escape') feedbackTimer.start(() => setRace((s) => ({ ...s, feedback: 'none' })), FEEDBACK_MS);
  });

  const begin = () => setRace(startRace);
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
