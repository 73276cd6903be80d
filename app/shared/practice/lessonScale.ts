// The keyboard scale of a lesson exercise, and of every page typed like one. No DOM, no Preact.
import { fitKeyboardScale } from '../../core/ui/keyboardLayout';

const MIN_SCALE = 0.46;
/** Exercises longer than this get a shorter text box and a smaller keyboard bound. */
export const LONG_EXERCISE = 180;

export interface LessonScaleInput {
  /** Width of the keyboard's container in pixels. */
  readonly width: number;
  readonly innerHeight: number;
  readonly exerciseLength: number;
}

/** The keyboard's scale for a measured container, given the scale in force; the container's width alone bounds it. */
export function lessonKeyboardScale(current: number, { width, innerHeight, exerciseLength }: LessonScaleInput): number {
  const max = innerHeight <= 1050 || exerciseLength > LONG_EXERCISE ? 1.1 : 1.35;
  return fitKeyboardScale(current, width, Infinity, { min: MIN_SCALE, max, inset: 2 });
}
