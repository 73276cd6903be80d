// Dictionary practice rules: moving between words, the random pick and the
// keyboard scale. No DOM, no Preact.
import { COMPACT_MAX_HEIGHT, fitKeyboardScale } from '../../core/ui/keyboardLayout';

export function canGoPrev(index: number): boolean {
  return index > 0;
}

export function canGoNext(index: number, count: number): boolean {
  return index < count - 1;
}

/** The index after a step of -1 or +1, or the same index at either end. */
export function stepIndex(index: number, count: number, step: -1 | 1): number {
  if (step < 0) return canGoPrev(index) ? index - 1 : index;
  return canGoNext(index, count) ? index + 1 : index;
}

// A random source stuck on one value must not hang the page; past this many
// draws the next word is taken instead.
const MAX_DRAWS = 64;

/** A uniformly drawn index other than the current one; the same index with fewer than two words. */
export function randomOtherIndex(count: number, current: number, random: () => number = Math.random): number {
  if (count < 2) return current;
  for (let draw = 0; draw < MAX_DRAWS; draw++) {
    const index = Math.floor(random() * count);
    if (index !== current) return index;
  }
  return (current + 1) % count;
}

const MIN_SCALE = 0.38;

export interface DictionaryScaleInput {
  /** The keyboard row's size in pixels. */
  readonly width: number;
  readonly height: number;
  readonly innerHeight: number;
}

/** The keyboard's scale for a measured row, given the scale in force. */
export function dictionaryKeyboardScale(current: number, { width, height, innerHeight }: DictionaryScaleInput): number {
  const max = innerHeight <= 960 ? 0.94 : innerHeight <= COMPACT_MAX_HEIGHT ? 1.02 : 1.35;
  return fitKeyboardScale(current, width, height, { min: MIN_SCALE, max, inset: 16 });
}
