import { describe, expect, it } from 'vitest';
import {
  PANEL_KEY_ROWS,
  SYMBOL_BASE_KEYS,
  buildReverseMap,
  characterKeys,
  keyLegend,
  keyToken,
  keyUnits,
  keyValuesWithShift,
} from './keys';

const reverse = buildReverseMap(PANEL_KEY_ROWS);

describe('panel rows', () => {
  it('are 15, 15, 15 and 14 units wide and hold the 47 character keys', () => {
    expect(PANEL_KEY_ROWS.map((row) => row.reduce((sum, key) => sum + keyUnits(key), 0))).toEqual([15, 15, 15, 14]);
    expect(characterKeys(PANEL_KEY_ROWS)).toHaveLength(47);
  });

  it('walks each key before its shifted form', () => {
    expect(keyValuesWithShift(PANEL_KEY_ROWS).slice(0, 4)).toEqual(['`', '~', '1', '!']);
    expect(keyValuesWithShift(PANEL_KEY_ROWS)).toHaveLength(94);
  });

  it('inverts the 21 Shift symbols', () => {
    expect(Object.keys(SYMBOL_BASE_KEYS)).toHaveLength(21);
    expect(SYMBOL_BASE_KEYS['"']).toBe("'");
  });
});

describe('reverse map', () => {
  it('holds 75 tokens, only one of them two code points long', () => {
    expect(reverse.size).toBe(75);
    expect([...reverse.keys()].filter((token) => token.length > 1)).toEqual(['\u102B\u1032']);
  });

  // Each output with the key and Shift that type it; a symbol its key types as itself is left out.
  it.each<[string, { key: string; shift: boolean } | undefined]>([
    ['၁', { key: '1', shift: false }],
    ['ဠ', { key: '1', shift: true }],
    ['၄', { key: '4', shift: false }],
    ['၊', { key: ',', shift: true }],
    ['☆', { key: ']', shift: false }],
    ['\u102B\u1032', { key: 'y', shift: true }],
    ['ဗ', { key: 'a', shift: true }],
    ['ဂ', { key: ';', shift: true }],
    ['$', undefined],
    [',', undefined],
    ['`', undefined],
    ['-', undefined],
    ['?', undefined],
    ['"', undefined],
    ['|', undefined],
  ])('%s -> %j', (token, stroke) => {
    expect(reverse.get(token)).toEqual(stroke);
    expect(reverse.has(token)).toBe(stroke !== undefined);
  });
});

describe('keyToken', () => {
  it.each([
    ['u', 'u'],
    ['Y', 'y'],
    ['$', '4'],
    ['<', ','],
    ['"', "'"],
    ['~', '`'],
    [' ', ' '],
    ['က', 'က'],
    ['Enter', 'Enter'],
    ['toString', 'toString'],
  ])('%j -> %j', (value, token) => {
    expect(keyToken(value)).toBe(token);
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
