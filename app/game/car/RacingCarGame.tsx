// The racing car game: difficulty and pools for the visit, the race's phases and
// its timers. Each timer and the key listener exist only in their phase.
import { useEffect, useRef, useState } from 'preact/hooks';
import { useKeys } from '../../core/input/useKeys';
import { startGuardedLoad } from '../../core/words/wordlist';
import { useInterval, useTimeout } from '../../shared/game';
import { useLatestState } from '../../shared/game/useLatestState';
import { useRoundActivity } from '../../shared/game/useRoundActivity';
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
  const [race, latestRace, setRace] = useLatestState<RaceState>(MENU_STATE);
  const level = RACE_DIFFICULTIES[difficulty];
  const pool = charPools[difficulty];
  const playing = race.phase === 'playing';
  const activity = useRoundActivity(playing);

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
  }, [race.phase, race.countdown, pool, countdownTimer, setRace]);

  useInterval(() => setRace(tickClock), playing ? 1000 : null);
  useInterval(() => setRace((s) => aiTick(s, latest.current.level, random)), playing ? AI_TICK_MS : null);

  const feedbackTimer = useTimeout();
  // Taken from the countdown on, so that the learner's first keys are the race's, not the browser's.
  useKeys(playing || race.phase === 'countdown', {
    onPress: (press, event) => {
      if (latestRace.current.phase !== 'playing') return;
      const { level: now, pool: targets } = latest.current;
      const judged = judgeKey(latestRace.current, press, now, targets, random);
      if (judged.outcome === 'ignored') return;
      event.preventDefault();
      setRace(judged.state);
      activity.step(judged.step, press.at);
      if (judged.outcome !== 'skip')
        feedbackTimer.start(() => setRace((s) => ({ ...s, feedback: 'none' })), FEEDBACK_MS);
    },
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
