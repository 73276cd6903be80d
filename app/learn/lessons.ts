// The lesson course as data: levels, the built-in exercises shown until the word list has
// loaded (kept in core, where adaptive practice reads them too), and the key groups of the drills.

import type { LessonLevel } from '../core/words/builtinLessons';

export { BUILTIN_LESSONS, type ExerciseLists, type LessonLevel } from '../core/words/builtinLessons';

export const LESSON_LEVELS: readonly { readonly id: LessonLevel; readonly label: string }[] = [
  { id: 'beginner', label: 'Beginner' },
  { id: 'intermediate', label: 'Intermediate' },
  { id: 'advanced', label: 'Advanced' },
  { id: 'expert', label: 'Expert' },
];

/** The level the progress page opens for the learner's weakest keys; offered only then. */
export const WEAK_LEVEL = { id: 'weak', label: 'Weak Keys' } as const;

/** The texts a teacher or learner brought, each cut into exercises. */
export const TEXTS_LEVEL = { id: 'texts', label: 'My Texts' } as const;

export type PageLevel = LessonLevel | typeof WEAK_LEVEL.id | typeof TEXTS_LEVEL.id;

/** Physical keys of the four drills, row by row, index fingers first. */
export const KEY_GROUPS: readonly (readonly string[])[] = [
  ['f', 'j', 'd', 'k', 's', 'l', 'a', ';', 'g', 'h'],
  ['r', 'u', 'e', 'i', 'w', 'o', 'q', 'p', 't', 'y'],
  ['v', 'm', 'c', ',', 'x', '.', 'z', '/', 'b', 'n'],
  ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
];
