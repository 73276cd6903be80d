// The bird and underwater games as configurations of the lane engine: what a key does in each.
import { describe, expect, it } from 'vitest';
import { pressOf } from '../core/input/press';
import { pressLane, startRound, type LanePressResult, type LaneRound, type LaneTarget } from '../shared/lanes/round';
import { BIRD_RULES, type Bird } from './bird/rules';
import { SEA_RULES, type Creature } from './underwater/rules';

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
