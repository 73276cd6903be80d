import { describe, expect, it } from 'vitest';
import { heartsText, leftmost, menuRound, startRound, tickClock, type LaneRound, type LaneTarget } from './round';

const field: LaneRound<LaneTarget> = startRound<LaneTarget>();

describe('the round clock', () => {
  it.each([
    [60, 59, 'playing'],
    [2, 1, 'playing'],
    [1, 0, 'finished'],
  ])('at %i seconds left gives %i (%s)', (before, after, state) => {
    expect(tickClock({ ...field, timeLeft: before })).toMatchObject({ timeLeft: after, gameState: state });
  });

  it('stands still outside play', () => {
    const menu = menuRound<LaneTarget>();
    expect(tickClock(menu)).toBe(menu);
  });
});

describe('leftmost', () => {
  it('takes the smallest x, the earlier on a tie, and nothing from an empty field', () => {
    expect(leftmost([{ x: 5 }, { x: -3 }, { x: 0 }])).toEqual({ x: -3 });
    const [a, b] = [{ x: 2 }, { x: 2 }];
    expect(leftmost([a, b])).toBe(a);
    expect(leftmost([])).toBeUndefined();
  });
});

describe('hearts', () => {
  it.each([
    [5, '❤ 5/5'],
    [0, '❤ 0/5'],
  ])('%i hearts read %j', (lives, text) => {
    expect(heartsText(lives)).toBe(text);
  });
});
