// Lesson rules: the exercise lists built from the word list and the exercise
// shown for a choice. No DOM, no Preact.
import { mapKey } from '../core/keyboard/keymap';
import type { WordRecord } from '../core/words/wordlist';
import { lessonWords } from '../core/words/content';
import { BUILTIN_LESSONS, KEY_GROUPS, type ExerciseLists, type LessonLevel } from './lessons';

const MIXED_DRILL_LENGTH = 20;

const ASCII_LETTER_OR_DIGIT = /^[A-Za-z0-9]$/;

/** A group's outputs fit for a drill: single characters, not Latin letters or digits, no space, no repeats. */
export function drillOutputs(keys: readonly string[]): string[] {
  const outputs: string[] = [];
  for (const key of keys) {
    const out = mapKey(key);
    if (out.length !== 1 || out === ' ' || ASCII_LETTER_OR_DIGIT.test(out) || outputs.includes(out)) continue;
    outputs.push(out);
  }
  return outputs;
}

/** The key drills: one per group, then one of the first 20 outputs of all groups together. */
export function keyDrills(groups: readonly (readonly string[])[] = KEY_GROUPS): string[] {
  const drills: string[] = [];
  const all: string[] = [];
  for (const group of groups) {
    const outputs = drillOutputs(group);
    if (outputs.length > 0) drills.push(outputs.join(' '));
    for (const out of outputs) if (!all.includes(out)) all.push(out);
  }
  if (all.length > 0) drills.push(all.slice(0, MIXED_DRILL_LENGTH).join(' '));
  return drills;
}

/** The four lists installed once the word list has loaded; an empty list keeps its built-in one. */
export function buildExerciseLists(records: readonly WordRecord[]): ExerciseLists {
  const words = lessonWords(records);
  const orBuiltin = (level: LessonLevel, list: readonly string[]) => (list.length > 0 ? list : BUILTIN_LESSONS[level]);
  return {
    beginner: orBuiltin('beginner', [...keyDrills(), ...words.beginner]),
    intermediate: orBuiltin('intermediate', words.intermediate),
    advanced: orBuiltin('advanced', words.advanced),
    expert: orBuiltin('expert', words.expert),
  };
}

/** The exercise at the index, or the list's first one when the index is out of range. */
export function exerciseAt(list: readonly string[], index: number): string {
  return index >= 0 && index < list.length ? list[index] : (list[0] ?? '');
}
