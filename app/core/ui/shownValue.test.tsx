// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { rewritesOnRedraw } from '../../../test/redraw';
import { shownValue } from './shownValue';

describe('shownValue', () => {
  it.each([
    [0, '0'],
    [12, '12'],
    ['3x', '3x'],
  ])('shows %j as %j', (value, text) => {
    expect(shownValue(value)).toBe(text);
  });

  it('keeps elements as they are', () => {
    const hearts = <b>♥</b>;
    expect(shownValue(hearts)).toBe(hearts);
  });

  it('a bare 0 is written again on a redraw that changes nothing; its string is not', async () => {
    expect(await rewritesOnRedraw(() => <span>{0}</span>)).toEqual(['0']);
    expect(await rewritesOnRedraw(() => <span>{shownValue(0)}</span>)).toEqual([]);
  });
});
