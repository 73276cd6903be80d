import { describe, expect, it } from 'vitest';
import { PANEL_KEY_ROWS, characterKeys, keyLegend, keyUnits, keyValuesWithShift } from './keys';

describe('panel rows', () => {
  it('are 15, 15, 15 and 14 units wide and hold the 47 character keys', () => {
    expect(PANEL_KEY_ROWS.map((row) => row.reduce((sum, key) => sum + keyUnits(key), 0))).toEqual([15, 15, 15, 14]);
    expect(characterKeys(PANEL_KEY_ROWS)).toHaveLength(47);
  });

  it('walks each key before its shifted form', () => {
    expect(keyValuesWithShift(PANEL_KEY_ROWS).slice(0, 4)).toEqual(['`', '~', '1', '!']);
    expect(keyValuesWithShift(PANEL_KEY_ROWS)).toHaveLength(94);
  });
});

describe('keyLegend', () => {
  it.each([
    ['u', false, 'က'],
    ['q', true, 'ဈ'],
    ['4', true, '$'],
    ['1', true, 'ဠ'],
    ['`', false, '`'],
    ['Back', true, '⌫'],
    ['Shift', false, '⇧'],
  ])('%s (shifted %s) shows %s', (key, shifted, legend) => {
    expect(keyLegend(key, shifted)).toBe(legend);
  });
});
