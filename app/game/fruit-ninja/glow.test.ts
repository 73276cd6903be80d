import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { GLOW_REACH, GLOW_SLICE, TILE_RADIUS } from './glow';

// The picture is drawn for the sizes the style sheet lays it out with: a change on one side only
// would cut the glow short or stretch its corners.
const FN_CSS = readFileSync(resolve(import.meta.dirname, '../../styles/fn.css'), 'utf8');

function declared(selector: string, property: string): string {
  const rule = FN_CSS.match(new RegExp(`^${selector.replace('.', '\\.')} \\{([^}]*)\\}`, 'm'));
  const value = rule?.[1].match(new RegExp(`^\\s*${property}:\\s*([^;]+);`, 'm'));
  if (!value) throw new Error(`${selector} sets no ${property}`);
  return value[1];
}

describe('the tile glow picture and its style sheet', () => {
  it.each([
    ['.fn-word-glow', 'inset', `-${GLOW_REACH}px`],
    ['.fn-word-glow', 'border-image-slice', `${GLOW_SLICE}`],
    ['.fn-word-glow', 'border-image-width', `${GLOW_SLICE}px`],
    ['.fn-word-face', 'border-radius', `${TILE_RADIUS}px`],
  ])('%s sets %s to %s', (selector, property, value) => {
    expect(declared(selector, property)).toBe(value);
  });
});
