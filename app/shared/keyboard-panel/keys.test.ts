import { describe, expect, it } from 'vitest';
import { PANEL_KEY_ROWS, characterKeys, keyLegend, keyUnits, keyValuesWithShift } from './keys';

describe('panel rows', () => {
  it('lay the keys out as on a US keyboard', () => {
    expect(PANEL_KEY_ROWS.map((row) => row.join(' '))).toEqual([
      '` 1 2 3 4 5 6 7 8 9 0 - = Back',
      'Tab q w e r t y u i o p [ ] \\',
      "Caps a s d f g h j k l ; ' Enter",
      'Shift z x c v b n m , . / Shift',
    ]);
  });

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
