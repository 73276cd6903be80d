import { describe, expect, it } from 'vitest';
import { pressOf } from '../../core/input/press';
import { BIRD_RULES, type Bird } from '../../game/bird/rules';
import { SEA_RULES, type Creature } from '../../game/underwater/rules';
import {
  heartsText,
  leftmost,
  menuRound,
  pressLane,
  startRound,
  tickClock,
  type LanePressResult,
  type LaneRound,
  type LaneTarget,
} from './round';

const bird = (id: number, char: string, x: number): Bird => ({ id, char, x, y: 0, speed: 50, color: 'c' });
const animal = (id: number, tokens: string[], x: number): Creature => ({
  id,
  word: tokens.join(''),
  tokens,
  progress: 0,
  x,
  y: 0,
  speed: 50,
  colorIndex: 0,
  variant: 'fish',
});

const birds: LaneRound<Bird> = { ...startRound<Bird>(), targets: [bird(1, 'က', 300), bird(2, 'ခ', 100)], seq: 2 };
const sea: LaneRound<Creature> = {
  ...startRound<Creature>(),
  targets: [animal(1, ['က', 'ခ'], 300), animal(2, ['ဂ', 'င'], 100)],
  seq: 2,
};

describe('the round clock', () => {
  it.each([
    [60, 59, 'playing'],
    [2, 1, 'playing'],
    [1, 0, 'finished'],
  ])('at %i seconds left gives %i (%s)', (before, after, state) => {
    expect(tickClock({ ...birds, timeLeft: before })).toMatchObject({ timeLeft: after, gameState: state });
  });

  it('stands still outside play', () => {
    const menu = menuRound<Bird>();
    expect(tickClock(menu)).toBe(menu);
  });
});

describe('what a key does in each game', () => {
  /** "passed" (round unchanged, default kept), "judged" (a hit or a mistake), or "skips" (a target let go). */
  function outcome<T extends LaneTarget>(before: LaneRound<T>, { round, cancelDefault }: LanePressResult<T>) {
    if (round === before) return cancelDefault ? 'cancelled' : 'passed';
    if (round.targets.length < before.targets.length && round.lives < before.lives) return 'skips';
    return round.hits + round.mistakes > before.hits + before.mistakes ? 'judged' : 'changed';
  }

  it.each([
    ['Shift', 'passed', 'passed'],
    ['Control', 'passed', 'passed'],
    ['Meta', 'passed', 'passed'],
    ['CapsLock', 'passed', 'passed'],
    ['Tab', 'passed', 'passed'],
    ['F5', 'passed', 'passed'],
    ['Enter', 'passed', 'passed'],
    ['Backspace', 'passed', 'passed'],
    ['ArrowLeft', 'passed', 'passed'],
    ['Escape', 'passed', 'skips'],
    [' ', 'judged', 'judged'],
    ['$', 'judged', 'judged'],
    ['Y', 'judged', 'judged'],
    ['u', 'judged', 'judged'],
  ])('%j: bird %s, underwater %s', (key, inBirds, inSea) => {
    expect(outcome(birds, pressLane(birds, pressOf(key), BIRD_RULES))).toBe(inBirds);
    expect(outcome(sea, pressLane(sea, pressOf(key), SEA_RULES))).toBe(inSea);
  });

  it('changes nothing outside play', () => {
    const finished = { ...birds, gameState: 'finished' as const };
    expect(pressLane(finished, pressOf('u'), BIRD_RULES)).toEqual({
      round: finished,
      step: { kind: 'passed' },
      cancelDefault: false,
    });
  });

  it('skips the leftmost animal on Escape, and keeps the default only where nothing can be skipped', () => {
    const skipped = pressLane(sea, pressOf('Escape'), SEA_RULES);
    expect(skipped.round.targets.map((t) => t.id)).toEqual([1]);
    expect(skipped.round.typedFeedback).toEqual({ keyToken: 'esc', mapped: 'skip', matched: false });
    expect(skipped.step).toEqual({ kind: 'passed' });
    const empty = { ...sea, targets: [] };
    expect(pressLane(empty, pressOf('Escape'), SEA_RULES)).toMatchObject({ round: empty, cancelDefault: true });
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
