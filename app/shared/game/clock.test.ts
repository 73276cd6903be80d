import { describe, expect, it } from 'vitest';
import { tickPlayingClock, tickSeconds, timeBarTone, timerPercent } from './clock';

describe('round clock', () => {
  // Every game's round ticks through this clock; the other members of a round ride along.
  it.each([
    ['playing', 60, 59, 'playing'],
    ['playing', 2, 1, 'playing'],
    ['playing', 1, 0, 'finished'],
    ['playing', 0, 0, 'finished'],
  ])('%s with %d s left ticks to %d s (%s)', (gameState, before, after, next) => {
    const round = { gameState, timeLeft: before, score: 45, lives: 3 };
    expect(tickPlayingClock(round)).toEqual({ gameState: next, timeLeft: after, score: 45, lives: 3 });
    expect(tickSeconds(before)).toEqual({ timeLeft: after, ended: next === 'finished' });
  });

  it.each(['menu', 'finished'])('leaves a %s round as it is', (gameState) => {
    const round = { gameState, timeLeft: 1, score: 45 };
    expect(tickPlayingClock(round)).toBe(round);
  });
});

describe('time bar', () => {
  it.each([
    [80, 80, 100],
    [79, 80, 99],
    [1, 3, 33],
    [2, 3, 67],
    [1, 8, 13],
    [0, 80, 0],
    [5, 0, 0],
  ])('%d s of %d s left is %d percent', (timeLeft, total, percent) => {
    expect(timerPercent(timeLeft, total)).toBe(percent);
  });

  it.each([
    [100, 'brand'],
    [31, 'brand'],
    [30.5, 'brand'],
    [30, 'amber'],
    [29, 'amber'],
    [11, 'amber'],
    [10.5, 'amber'],
    [10, 'red'],
    [9, 'red'],
    [0, 'red'],
  ])('is %d percent full in the %s colour', (percent, tone) => {
    expect(timeBarTone(percent)).toBe(tone);
  });
});
