// Pure helpers of the games' countdown display.

/** Whole percent of the round left: timeLeft ÷ total × 100, rounded. */
export function timerPercent(timeLeft: number, total: number): number {
  return total > 0 ? Math.round((timeLeft / total) * 100) : 0;
}

/** Colour step of the time bar: brand above 30 %, amber above 10 %, red otherwise. */
export function timeBarTone(percent: number): 'brand' | 'amber' | 'red' {
  return percent > 30 ? 'brand' : percent > 10 ? 'amber' : 'red';
}
