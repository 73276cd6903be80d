import { describe, expect, it } from 'vitest';
import { glowGeometry, glowLayer, glowProperties, type Glow } from './glowPicture';

const blue = 'rgba(59, 130, 246, 0.3)';

describe('glowGeometry', () => {
  it.each<[string, Glow[], { radius: number; border: number }, { inset: string; slice: string; width: string }]>([
    [
      'a glow offset downwards reaches further below than above',
      [{ blur: 16, dy: 4, color: blue }],
      { radius: 12, border: 2 },
      { inset: '-14px -18px -22px -18px', slice: '24 28 32 28', width: '24px 28px 32px 28px' },
    ],
    [
      'two glows reach as far as the larger on each side',
      [
        { blur: 24, color: blue },
        { blur: 8, color: blue },
      ],
      { radius: 16, border: 0 },
      { inset: '-24px -24px -24px -24px', slice: '40 40 40 40', width: '40px 40px 40px 40px' },
    ],
    [
      'a glow offset upwards, beside one offset downwards',
      [
        { blur: 16, dy: 4, color: blue },
        { blur: 20, dy: -6, color: blue },
      ],
      { radius: 6, border: 1 },
      { inset: '-27px -21px -21px -21px', slice: '32 26 26 26', width: '32px 26px 26px 26px' },
    ],
    [
      "a spread below zero draws the shadow inside the box's edge, so it reaches less far",
      [
        { blur: 15, dy: 10, spread: -3, color: blue },
        { blur: 6, dy: 4, spread: -4, color: blue },
      ],
      { radius: 14, border: 0 },
      { inset: '-2px -12px -22px -12px', slice: '16 26 36 26', width: '16px 26px 36px 26px' },
    ],
  ])('%s', (_, glows, box, expected) => {
    expect(glowGeometry(glows, box)).toEqual(expected);
  });
});

describe('glowLayer', () => {
  it('gives no layer, and so no properties, where nothing can draw the picture', () => {
    const layer = glowLayer([{ blur: 8, color: blue }], { radius: 4, border: 1 });
    expect(layer).toBeNull();
    expect(glowProperties('x', layer)).toEqual({});
  });
});
