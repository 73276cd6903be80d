import { describe, expect, it } from 'vitest';
import { coverSource } from './backdrop';

describe('coverSource', () => {
  it.each([
    // picture w, h; window w, h; the part shown: x, y, w, h
    ['a wider picture loses its sides', [3000, 2000], [800, 800], [500, 0, 2000, 2000]],
    ['a taller picture loses its top and bottom', [1000, 2000], [1000, 500], [0, 750, 1000, 500]],
    ['a picture of the same shape is shown whole', [2956, 1968], [1478, 984], [0, 0, 2956, 1968]],
    ['a smaller picture is enlarged the same way', [400, 300], [800, 800], [50, 0, 300, 300]],
  ])('%s', (_, [sw, sh], [dw, dh], shown) => {
    expect(coverSource(sw, sh, dw, dh)).toEqual(shown);
  });
});
