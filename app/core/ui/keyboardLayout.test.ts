import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import {
  KEYBOARD_BOX_HEIGHT,
  KEYBOARD_BOX_WIDTH,
  KEYBOARD_ROWS,
  KEY_HEIGHT,
  KEY_MARGIN,
  KEY_RADIUS,
  fitKeyboardScale,
  isCompact,
  keyboardLighting,
  nextScale,
  rowShadowPicture,
} from './keyboardLayout';
import type { KeyCap, Lighting } from './keyboardLayout';
import { KEY_TABLE, LEFT_HAND_KEYS } from '../keyboard/keymap';

const NOTHING: Lighting = { charKey: null, leftShift: false, rightShift: false, space: false };

describe('keyboardLighting', () => {
  it.each<[string, string | null, Partial<Lighting>]>([
    ['nothing to type', null, {}],
    ['Shift with Q', '\u1008', { charKey: 'q', rightShift: true }],
    ['Shift with U', '\u1025', { charKey: 'u', leftShift: true }],
    ['Shift with 4', '$', { charKey: '4', rightShift: true }],
    ['U alone', '\u1000', { charKey: 'u' }],
    ['space', ' ', { space: true }],
    ['Shift with Y, two characters', '\u102B\u1032', { charKey: 'y', leftShift: true }],
    ['the first of them alone is G', '\u102B', { charKey: 'g' }],
    ['grave accent on the far left', '~', { charKey: '`', rightShift: true }],
    ['a sign no key types', '\u104F', {}],
    ['a cluster no key types', '\u103E\u102F', {}],
  ])('%s', (_name, due, lit) => {
    expect(keyboardLighting(due)).toEqual({ ...NOTHING, ...lit });
  });

  it('lights the key of every output, and for a shifted one the Shift of the other hand', () => {
    const expected = KEY_TABLE.flatMap(({ key, lower, upper }) => {
      const otherHand = LEFT_HAND_KEYS.has(key) ? { rightShift: true } : { leftShift: true };
      return [
        [lower, { ...NOTHING, charKey: key }],
        [upper, { ...NOTHING, charKey: key, ...otherHand }],
      ];
    });
    expect(expected.map(([output]) => [output, keyboardLighting(output as string)])).toEqual(expected);
  });
});

describe('LEFT_HAND_KEYS', () => {
  it('are 21 keys of the layout', () => {
    // The five columns of each row a touch typist's left hand covers.
    expect([...LEFT_HAND_KEYS].sort()).toEqual(
      ['`', '1', '2', '3', '4', '5', 'q', 'w', 'e', 'r', 't', 'a', 's', 'd', 'f', 'g', 'z', 'x', 'c', 'v', 'b'].sort(),
    );
  });
});

const label = (cap: KeyCap) => (cap.kind === 'char' ? cap.key : cap.label);

// The keyboard's sizes as the style sheet sets them, so a change there is measured here.
const KEYBOARD_CSS = readFileSync(resolve(import.meta.dirname, '../../styles/keyboard.css'), 'utf8');

/** The px value of `property` in the style sheet's own rule for `selector`. */
function cssPx(selector: string, property: string): number {
  const rule = KEYBOARD_CSS.match(new RegExp(`^${selector.replace('.', '\\.')} \\{([^}]*)\\}`, 'm'));
  const value = rule?.[1].match(new RegExp(`^\\s*${property}:\\s*(\\d+)px`, 'm'));
  if (!value) throw new Error(`${selector} sets no ${property} in px`);
  return Number(value[1]);
}

describe('KEYBOARD_ROWS', () => {
  it('lays out five rows of keys', () => {
    expect(KEYBOARD_ROWS.map((row) => row.map(label).join(' '))).toEqual([
      '` 1 2 3 4 5 6 7 8 9 0 - = Backspace',
      'Tab q w e r t y u i o p [ ] \\',
      "Caps a s d f g h j k l ; ' Enter",
      'Shift z x c v b n m , . / Shift',
      'Ctrl System Alt Space Alt Fn Ctrl',
    ]);
    expect(KEYBOARD_ROWS.map((row) => row.map((cap) => cap.width).join(' '))).toEqual([
      '40 40 40 40 40 40 40 40 40 40 40 40 40 76',
      '58 40 40 40 40 40 40 40 40 40 40 40 40 40',
      '68 40 40 40 40 40 40 40 40 40 40 40 76',
      '68 40 40 40 40 40 40 40 40 40 40 68',
      '56 56 56 200 56 56 56',
    ]);
  });

  it('measures 686 by 282 pixels with padding and border, inside the box the pages reserve', () => {
    const margin = cssPx('.osk-key', 'margin');
    const frame = 2 * cssPx('.osk', 'padding') + 2 * cssPx('.osk', 'border');
    const rowWidths = KEYBOARD_ROWS.map((row) => row.reduce((sum, cap) => sum + cap.width + 2 * margin, 0));
    const width = Math.max(...rowWidths) + frame;
    const height =
      KEYBOARD_ROWS.length * (cssPx('.osk-key', 'height') + 2 * margin) +
      (KEYBOARD_ROWS.length - 1) * cssPx('.osk', 'gap') +
      frame;
    expect([width, height]).toEqual([686, 282]);
    expect(width).toBeLessThanOrEqual(KEYBOARD_BOX_WIDTH);
    expect(height).toBeLessThanOrEqual(KEYBOARD_BOX_HEIGHT);
  });

  it.each([
    ['`', '~', '`'],
    ['q', 'Q', 'q'],
    ['7', '&', '7'],
    ['\\', '|', '\\'],
    ["'", '"', "'"],
    ['/', '?', '/'],
  ])('key %j shows %j over %j', (key, top, bottom) => {
    const cap = KEYBOARD_ROWS.flat().find((c) => c.kind === 'char' && c.key === key);
    expect(cap).toMatchObject({ latinUpper: top, latinLower: bottom });
  });
});

describe('rowShadowPicture', () => {
  /** The rectangles of the picture's SVG, layer by layer, as "x y width height rx". */
  function layers(picture: string): { opacity: string; rects: string[] }[] {
    const svg = decodeURIComponent(picture.match(/^url\("data:image\/svg\+xml,(.*)"\)$/)![1]);
    return [...svg.matchAll(/<g fill-opacity='([\d.]+)'>(.*?)<\/g>/g)].map(([, opacity, body]) => ({
      opacity,
      rects: [...body.matchAll(/<rect x='(\d+)' y='(\d+)' width='(\d+)' height='(\d+)' rx='(\d+)'\/>/g)].map((m) =>
        m.slice(1).join(' '),
      ),
    }));
  }
  const cap = (width: number): KeyCap => ({ kind: 'special', id: 'tab', label: 'Tab', width });

  it("draws each key's drop and rim where the key's box sits, the rim over the drop", () => {
    // Keys 40 and 76 wide, each with a 2 px margin: boxes at x 2 and 46, 44 high at y 2.
    expect(layers(rowShadowPicture([cap(40), cap(76)]))).toEqual([
      { opacity: '0.05', rects: ['2 4 40 44 8', '46 4 76 44 8'] },
      { opacity: '0.08', rects: ['1 2 42 46 9', '45 2 78 46 9'] },
    ]);
  });

  it("fits each row's box, with the sizes the style sheet gives a key", () => {
    expect([KEY_HEIGHT, KEY_MARGIN, KEY_RADIUS]).toEqual([
      cssPx('.osk-key', 'height'),
      cssPx('.osk-key', 'margin'),
      cssPx('.osk-key', 'border-radius'),
    ]);
    for (const row of KEYBOARD_ROWS) {
      const svg = decodeURIComponent(rowShadowPicture(row));
      const width = row.reduce((sum, c) => sum + c.width + 2 * KEY_MARGIN, 0);
      expect(svg).toContain(`width='${width}' height='${KEY_HEIGHT + 2 * KEY_MARGIN}'`);
    }
  });
});

describe('nextScale', () => {
  it.each([
    [1, 1.005, 1],
    [1, 1.01, 1.01],
    [0.46, 0.47, 0.47],
    [1.1, 1.091, 1.1],
    [1.1, 0.5, 0.5],
  ])('from %d measuring %d applies %d', (current, measured, applied) => {
    expect(nextScale(current, measured)).toBe(applied);
  });
});

describe('fitKeyboardScale', () => {
  const bounds = { min: 0.4, max: 1.2, inset: 10 };
  it.each([
    ['the width bounds it', 1, 10 + 688 * 0.8, 1000, 0.8],
    ['the height bounds it', 1, 2000, 10 + 296 * 0.7, 0.7],
    ['only the width, the height unbounded', 1, 10 + 688 * 0.9, Infinity, 0.9],
    ['at most max', 1, 5000, 5000, 1.2],
    ['at least min', 1, 50, 50, 0.4],
    ['an unmeasured width keeps the scale', 0.7, 0, 1000, 0.7],
    ['an unmeasured height keeps the scale', 0.7, 1000, 0, 0.7],
    ['a move under 0.01 is not applied', 0.8, 10 + 688 * 0.805, 1000, 0.8],
  ])('%s', (_, current, width, height, expected) => {
    expect(fitKeyboardScale(current, width, height, bounds)).toBeCloseTo(expected, 9);
  });
});

describe('isCompact', () => {
  it('switches to the compact layout up to 1080 px', () => {
    expect([isCompact(600), isCompact(1080), isCompact(1081)]).toEqual([true, true, false]);
  });
});
