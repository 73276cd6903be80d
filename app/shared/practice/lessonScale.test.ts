import { describe, expect, it } from 'vitest';
import { lessonKeyboardScale } from './lessonScale';

describe('lesson keyboard scale', () => {
  it.each([
    ['1000 px high window, 1200 px container', 1, 1200, 1000, 10, 1.1],
    ['1200 px high window, 1200 px container', 1, 1200, 1200, 10, 1.35],
    ['a long exercise keeps the lower bound', 1, 1200, 1200, 181, 1.1],
    ['a 300 px container', 1, 300, 1200, 10, 0.46],
    ['an unmeasured container keeps the scale', 0.8, 0, 1200, 10, 0.8],
    ['a move under 0.01 is not applied', 1, 690 + 688 * 0.009, 1200, 10, 1],
    ['a width in range scales to it', 1, 690 + 688 * 0.02, 1200, 10, 1.02],
  ])('%s', (_, current, width, innerHeight, exerciseLength, expected) => {
    expect(lessonKeyboardScale(current, { width, innerHeight, exerciseLength })).toBeCloseTo(expected, 9);
  });
});
