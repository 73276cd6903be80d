import { describe, expect, it } from 'vitest';
import { drawAvoiding } from './random';
import { draws } from '../../../test/random';

describe('drawAvoiding', () => {
  const notA = (item: string) => item === 'a';

  it.each([
    ['an empty list gives nothing', [], undefined],
    ['a list of one gives its item, avoided or not', ['a'], 'a'],
    ['an avoided draw is drawn again', ['a', 'b'], 'b'],
  ])('%s', (_, items, expected) => {
    expect(drawAvoiding(items as string[], notA, draws(0, 0.9))).toBe(expected);
  });

  it('a list of one takes no draw', () => {
    let calls = 0;
    drawAvoiding(['a'], notA, () => (calls++, 0));
    expect(calls).toBe(0);
  });

  it('stops after the bound on a list with nothing else to give', () => {
    let calls = 0;
    expect(drawAvoiding(['a', 'a'], notA, () => (calls++, 0.5), 20)).toBe('a');
    expect(calls).toBe(21);
  });
});
