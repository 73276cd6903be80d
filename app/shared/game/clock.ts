// Pure helpers of the games' clocks and their countdown display.

/** A round of the normal, fruit and lane games lasts this long; the race's and dictionary's levels set their own. */
export const ROUND_SECONDS = 60;

/** Whole percent of the round left: timeLeft ÷ total × 100, rounded. */
export function timerPercent(timeLeft: number, total: number): number {
  return total > 0 ? Math.round((timeLeft / total) * 100) : 0;
}

/** Colour step of the time bar: brand above 30 %, amber above 10 %, red otherwise. */
export function timeBarTone(percent: number): 'brand' | 'amber' | 'red' {
  return percent > 30 ? 'brand' : percent > 10 ? 'amber' : 'red';
}

/** One tick of a 1000 ms game clock: a tick with 1 s or less left sets 0 and ends the round. */
export function tickSeconds(timeLeft: number): { timeLeft: number; ended: boolean } {
  return timeLeft <= 1 ? { timeLeft: 0, ended: true } : { timeLeft: timeLeft - 1, ended: false };
}

/** The clock tick of a round driven by a `gameState` of "playing" and "finished". */
export function tickPlayingClock<T extends { gameState: string; timeLeft: number }>(round: T): T {
  if (round.gameState !== 'playing') return round;
  const { timeLeft, ended } = tickSeconds(round.timeLeft);
  return ended ? { ...round, timeLeft, gameState: 'finished' } : { ...round, timeLeft };
}
