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

  it.each([
    ['၁', '1', false],
    ['ဠ', '1', true],
    ['၄', '4', false],
    ['၊', ',', true],
    ['☆', ']', false],
    ['\u102B\u1032', 'y', true],
    ['ဗ', 'a', true],
    ['ဂ', ';', true],
  ])('%s is typed on %s (shift %s)', (token, key, shift) => {
    expect(reverse.get(token)).toEqual({ key, shift });
  });

  it.each(['$', ',', '`', '-', '?', '"', '|'])('leaves out %s, which its key types as itself', (symbol) => {
    expect(reverse.has(symbol)).toBe(false);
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
