import { describe, expect, it } from 'vitest';
import {
  ALL_KEY_VALUES,
  KEYBOARD_LAYOUT,
  KEY_MAP,
  KEY_OF_OUTPUT,
  KEY_TABLE,
  keyOutputs,
  mapKey,
  physicalKey,
  shiftedValue,
} from './keymap';
import { MAPPED_OUTPUTS, tokenize } from './tokenize';

const cp = (points: number[]) => String.fromCharCode(...points);

// key, its output's code points, shifted key, shifted output's code points
// prettier-ignore
const EXPECTED: [string, number[], string, number[]][] = [
  ['`', [0x0060], '~', [0x007E]],
  ['1', [0x1041], '!', [0x1020]],
  ['2', [0x1042], '@', [0x100E]],
  ['3', [0x1043], '#', [0x100B]],
  ['4', [0x1044], '$', [0x0024]],
  ['5', [0x1045], '%', [0x0025]],
  ['6', [0x1046], '^', [0x005E]],
  ['7', [0x1047], '&', [0x101B]],
  ['8', [0x1048], '*', [0x002A]],
  ['9', [0x1049], '(', [0x0028]],
  ['0', [0x1040], ')', [0x0029]],
  ['-', [0x002D], '_', [0x005F]],
  ['=', [0x003D], '+', [0x002B]],
  ['q', [0x1006], 'Q', [0x1008]],
  ['w', [0x1010], 'W', [0x101D]],
  ['e', [0x1014], 'E', [0x105E]],
  ['r', [0x1019], 'R', [0x105F]],
  ['t', [0x1021], 'T', [0x100D]],
  ['y', [0x1015], 'Y', [0x102B, 0x1032]],
  ['u', [0x1000], 'U', [0x1025]],
  ['i', [0x1004], 'I', [0x105A]],
  ['o', [0x101E], 'O', [0x1034]],
  ['p', [0x1005], 'P', [0x100F]],
  ['[', [0x101F], '{', [0x106F]],
  [']', [0x2606], '}', [0x1070]],
  ['\\', [0x005C], '|', [0x007C]],
  ['a', [0x1031], 'A', [0x1017]],
  ['s', [0x103B], 'S', [0x103E]],
  ['d', [0x102D], 'D', [0x102E]],
  ['f', [0x103A], 'F', [0x1039]],
  ['g', [0x102B], 'G', [0x103D]],
  ['h', [0x1037], 'H', [0x1036]],
  ['j', [0x103C], 'J', [0x1032]],
  ['k', [0x102F], 'K', [0x1012]],
  ['l', [0x1030], 'L', [0x1013]],
  [';', [0x1038], ':', [0x1002]],
  ["'", [0x0027], '"', [0x0022]],
  ['z', [0x1016], 'Z', [0x1007]],
  ['x', [0x1011], 'X', [0x100C]],
  ['c', [0x1001], 'C', [0x1003]],
  ['v', [0x101C], 'V', [0x1060]],
  ['b', [0x1018], 'B', [0x101A]],
  ['n', [0x100A], 'N', [0x1009]],
  ['m', [0x102C], 'M', [0x105C]],
  [',', [0x002C], '<', [0x104A]],
  ['.', [0x108B], '>', [0x104B]],
  ['/', [0x002F], '?', [0x003F]],
];

describe('key map', () => {
  it.each(EXPECTED)('%s maps to its code points, with Shift too', (key, lower, shiftKey, upper) => {
    expect(KEY_MAP[key]).toBe(cp(lower));
    expect(KEY_MAP[shiftKey]).toBe(cp(upper));
    expect(KEYBOARD_LAYOUT[key]).toEqual({ lower: cp(lower), upper: cp(upper), width: 40 });
  });

  it('has 94 entries with 94 distinct outputs and 47 layout keys', () => {
    expect(Object.keys(KEY_MAP)).toHaveLength(94);
    expect(new Set(Object.values(KEY_MAP)).size).toBe(94);
    expect(Object.keys(KEYBOARD_LAYOUT).sort()).toEqual(EXPECTED.map(([key]) => key).sort());
    expect(KEY_TABLE.map((k) => k.key)).toEqual(EXPECTED.map(([key]) => key));
    expect(KEY_TABLE.map((k) => k.shiftKey)).toEqual(EXPECTED.map(([, , s]) => s));
  });

  it('has exactly one output longer than one character', () => {
    expect(Object.entries(KEY_MAP).filter(([, out]) => out.length !== 1)).toEqual([['Y', '\u102B\u1032']]);
  });

  it.each([
    ['u', '\u1000'],
    ['U', '\u1025'],
    ['Y', '\u102B\u1032'],
    [' ', ' '],
    ['Enter', 'Enter'],
    ['\u1000', '\u1000'],
    ['constructor', 'constructor'],
  ])('mapKey(%j) is %j', (key, out) => {
    expect(mapKey(key)).toBe(out);
  });
});

describe('output -> key', () => {
  it.each(EXPECTED)('%s and its shifted value are found from their outputs', (key, lower, shiftKey, upper) => {
    expect(KEY_OF_OUTPUT.get(cp(lower))).toEqual({ key, shift: false, value: key });
    expect(KEY_OF_OUTPUT.get(cp(upper))).toEqual({ key, shift: true, value: shiftKey });
  });

  it.each([
    ['၁', '1', false],
    ['ဠ', '1', true],
    ['၊', ',', true],
    ['၄', '4', false],
    ['☆', ']', false],
    ['\u102B\u1032', 'y', true],
    ['ဗ', 'a', true],
    ['ဂ', ';', true],
    ['$', '4', true],
  ])('%s is typed on %s (shift %s)', (output, key, shift) => {
    expect(KEY_OF_OUTPUT.get(output)).toMatchObject({ key, shift });
  });

  it('holds every output once', () => {
    expect(KEY_OF_OUTPUT.size).toBe(94);
    expect(ALL_KEY_VALUES).toHaveLength(94);
    expect(ALL_KEY_VALUES.slice(0, 4)).toEqual(['`', '~', '1', '!']);
  });
});

describe('physical key of a key value', () => {
  it.each([
    ['u', 'u'],
    ['U', 'u'],
    ['<', ','],
    ['~', '`'],
    ['"', "'"],
    ['$', '4'],
    [' ', ' '],
    ['Enter', 'Enter'],
    ['\u1000', '\u1000'],
    ['toString', 'toString'],
  ])('%j is %j', (value, key) => {
    expect(physicalKey(value)).toBe(key);
  });

  it.each([
    ['4', '$'],
    ['y', 'Y'],
    ['/', '?'],
    ['Y', undefined],
    ['Enter', undefined],
  ])('Shift on %j gives %j', (key, shifted) => {
    expect(shiftedValue(key)).toBe(shifted);
  });
});

describe('mapped outputs', () => {
  it('leave out the outputs a key types as itself', () => {
    expect(keyOutputs(['`', '~', '1', '!', '4', '$', 'y', 'Y', '1'])).toEqual(['၁', 'ဠ', '၄', 'ပ', '\u102B\u1032']);
    expect(MAPPED_OUTPUTS).toHaveLength(75);
    for (const plain of ['`', '$', ',', '-', '?', '/', '|', "'", '"', '(', ')'])
      expect(MAPPED_OUTPUTS).not.toContain(plain);
  });

  it.each([
    ['ယးကါဝါဲ', ['ယ', 'း', 'က', 'ါ', 'ဝ', 'ါဲ']],
    ['\u102B\u1032', ['\u102B\u1032']],
    ['\u1032\u102B', ['\u1032', '\u102B']],
    ['ပါ', ['ပ', '\u102B']],
    ['သေဝ့်သး', ['သ', 'ေ', 'ဝ', '့', '်', 'သ', 'း']],
    ['', []],
    ['က\u1061', null],
    ['ဏဲဃွှာထီႋ၊ ဏဲစဃွှာထီႋ', null],
    ['လာ(ဆါင်း)သး', null],
    ['က/ခ', null],
    ['abc', null],
  ])('%j splits into %j', (text, tokens) => {
    expect(tokenize(text)).toEqual(tokens);
  });
});
