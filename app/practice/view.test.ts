import { describe, expect, it } from 'vitest';
import type { PracticeState } from '../core/practice/model';
import { changeText, stripKeys } from './view';

const a20 = 'a'.repeat(20);
const STATE: PracticeState = {
  inPlay: ['က', '\u102C', 'သ', 'မ', 'င'],
  figures: {
    // 300 ms a press: 200 a minute, twice the target.
    က: { ms: 300, timed: 30, recent: a20 },
    // 90 a minute with no miss: near.
    '\u102C': { ms: 666.7, timed: 30, recent: a20 },
    // 50 a minute: far, and the focus.
    သ: { ms: 1200, timed: 30, recent: 'r' + 'a'.repeat(19) },
    မ: { ms: 300, timed: 2, recent: 'aa' },
  },
  targetSpeed: 100,
  texts: [],
};

describe('the strip of keys', () => {
  it('shows those in play as they came, each by how close it is, then the rest greyed in the order they come', () => {
    const keys = stripKeys(STATE, ['က', '\u102C', 'သ', 'မ', 'င', 'တ', 'ေ'], { output: 'သ', shortfall: 'slow' });
    expect(keys.map((k) => [k.output, k.state, k.focus])).toEqual([
      ['က', 'at', false],
      ['\u102C', 'near', false],
      ['သ', 'far', true],
      ['မ', 'new', false],
      ['င', 'new', false],
      ['တ', 'locked', false],
      ['ေ', 'locked', false],
    ]);
    expect(keys.map((k) => k.description)).toEqual([
      'က, at the target: 200 characters a minute, 100 % of the last 20 presses right',
      '\u102C, slow: 90 characters a minute, 100 % of the last 20 presses right',
      'သ, the focus, slow: 50 characters a minute, 95 % of the last 20 presses right',
      'မ, new, not judged yet',
      'င, new, not judged yet',
      'တ, not in play yet',
      'ေ, not in play yet',
    ]);
  });
});

describe('what a text changed', () => {
  it.each([
    [{ kind: 'added', output: 'ၡ' }, 'ၡ is now in play'],
    [{ kind: 'reached', output: 'ဲ' }, 'ဲ reached the target'],
    [{ kind: 'focus', output: 'ဲ', shortfall: 'slow' }, 'focus: ဲ, slow'],
    [{ kind: 'focus', output: 'က', shortfall: 'missed' }, 'focus: က, missed'],
    [{ kind: 'focus', output: 'က', shortfall: null }, 'focus: က'],
  ] as const)('%o reads "%s"', (change, text) => {
    expect(changeText(change)).toBe(text);
  });
});
