import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { contrastRatio, relativeLuminance } from './contrast';

describe('contrast', () => {
  it.each([
    ['#000000', '#ffffff', 21],
    ['#ffffff', '#ffffff', 1],
    ['#777777', '#ffffff', 4.48],
    ['#0000ff', '#ffffff', 8.59],
  ])('%s on %s is %f', (a, b, ratio) => {
    expect(contrastRatio(a, b)).toBeCloseTo(ratio, 2);
  });

  it('refuses a colour it cannot read', () => {
    expect(() => relativeLuminance('rgba(0, 0, 0, 0.5)')).toThrow(/not a #rrggbb/);
  });
});

describe('the heat map steps of progress.css', () => {
  const css = readFileSync(resolve(import.meta.dirname, 'progress.css'), 'utf8');
  /** --heat-0 to --heat-4 of the first rule with this selector. */
  const steps = (selector: string) => {
    const rule = css.slice(css.indexOf(`${selector} {`));
    return [0, 1, 2, 3, 4].map((n) => new RegExp(`--heat-${n}: (#[0-9a-f]{6});`, 'i').exec(rule)?.[1] ?? '');
  };
  // Key grounds and the darkest and palest legends the tinted keys show, as keyboard.css and
  // progress.css set them.
  const themes = [
    { theme: 'light', selector: '.prog-page', ground: '#ffffff', labels: ['#1e293b'] },
    { theme: 'dark', selector: "[data-theme='dark'] .prog-page", ground: '#0f172a', labels: ['#e2e8f0', '#f1f5f9'] },
  ];

  it.each(themes)('$theme: neighbouring steps differ by a contrast of 1.3 or more, in order', ({ selector }) => {
    const colours = steps(selector);
    expect(colours.every((c) => /^#[0-9a-f]{6}$/i.test(c))).toBe(true);
    for (let i = 1; i < colours.length; i++)
      expect(contrastRatio(colours[i - 1], colours[i])).toBeGreaterThanOrEqual(1.3);
  });

  it.each(themes)('$theme: each step moves away from the key ground, and the labels stay readable', (t) => {
    const colours = steps(t.selector);
    const fromGround = colours.map((c) => contrastRatio(c, t.ground));
    expect(fromGround).toEqual([...fromGround].sort((a, b) => a - b));
    for (const colour of colours)
      for (const label of t.labels) expect(contrastRatio(colour, label)).toBeGreaterThanOrEqual(3);
  });
});
