// The games and levels a word list can leave without words, named as a teacher sees them.
// The import warns of each by name before it takes such a list, and each page whose game
// would have nothing to type keeps its Start off and says why and what to do. Imports no key
// tables, so the frame can word its messages on every page.
import {
  BEGINNER_MIN_LENGTH,
  DICTIONARY_POOL_LIMITS,
  LESSON_BAND_LIMITS,
  NORMAL_TEXT_MIN_LENGTH,
  UNDERWATER_TOKENS,
} from './limits';
import { isolated } from './outsideText';
import type { PageFigures } from './wordFigures';
import type { WordListSource } from './wordlist';

/** A game or level that has nothing to play without words from the list. */
export type EmptyablePart = 'dictionary-easy' | 'dictionary-medium' | 'dictionary-hard' | 'underwater';
/** A game or level that falls back to its built-in exercises when the list gives it nothing. */
export type FallbackPart = 'lesson-beginner' | 'lesson-intermediate' | 'lesson-advanced' | 'lesson-expert' | 'normal';

export interface PartInfo {
  /** As the menus name it. */
  readonly name: string;
  /** The words it takes, after "needs". */
  readonly needs: string;
  readonly count: (figures: PageFigures) => number;
}

const [SHORT, MEDIUM, LONG] = LESSON_BAND_LIMITS;

export const EMPTYABLE_PARTS: Readonly<Record<EmptyablePart, PartInfo>> = {
  'dictionary-easy': {
    name: 'Dictionary game, Easy',
    needs: `words of up to ${DICTIONARY_POOL_LIMITS.easy} characters`,
    count: (f) => f.dictionaryPools.easy,
  },
  'dictionary-medium': {
    name: 'Dictionary game, Medium',
    needs: `words of up to ${DICTIONARY_POOL_LIMITS.medium} characters`,
    count: (f) => f.dictionaryPools.medium,
  },
  'dictionary-hard': {
    name: 'Dictionary game, Hard',
    needs: 'words of any length',
    count: (f) => f.dictionaryPools.hard,
  },
  underwater: {
    name: 'Underwater game',
    needs: `words typed with ${UNDERWATER_TOKENS.min} to ${UNDERWATER_TOKENS.max} key presses`,
    count: (f) => f.underwater,
  },
};

export const FALLBACK_PARTS: Readonly<Record<FallbackPart, PartInfo>> = {
  'lesson-beginner': {
    name: 'Lessons, Beginner',
    needs: `words of ${BEGINNER_MIN_LENGTH} to ${SHORT} characters`,
    count: (f) => f.beginnerWords,
  },
  'lesson-intermediate': {
    name: 'Lessons, Intermediate',
    needs: `words of ${SHORT + 1} to ${MEDIUM} characters`,
    count: (f) => f.lessonBands[1],
  },
  'lesson-advanced': {
    name: 'Lessons, Advanced',
    needs: `words of ${MEDIUM + 1} to ${LONG} characters`,
    count: (f) => f.lessonBands[2],
  },
  'lesson-expert': {
    name: 'Lessons, Expert',
    needs: `words of more than ${LONG} characters`,
    count: (f) => f.lessonBands[3],
  },
  normal: {
    name: 'Normal game',
    needs: `words of ${NORMAL_TEXT_MIN_LENGTH} characters or more`,
    count: (f) => f.normalTexts,
  },
};

export interface ListGaps {
  /** Left with nothing to play: Start stays off while the list is in use. */
  readonly empty: EmptyablePart[];
  /** Given nothing by the list: they keep their built-in exercises. */
  readonly fallback: FallbackPart[];
}

export function listGaps(figures: PageFigures): ListGaps {
  const zero = <Part extends string>(parts: Readonly<Record<Part, PartInfo>>) =>
    (Object.keys(parts) as Part[]).filter((part) => parts[part].count(figures) === 0);
  return { empty: zero(EMPTYABLE_PARTS), fallback: zero(FALLBACK_PARTS) };
}

/** Where the commands a message points to live: the program's File menu, or the browser edition's menu. */
export interface MenuCommands {
  readonly importList: string;
  readonly builtIn: string;
  readonly importText: string;
}

/** The list in use as a sentence names it: "word-list.csv", "the imported list" or "the built-in list". */
export function listName(source: WordListSource): string {
  if (source.file === null) return 'the built-in word list';
  return source.file === '' ? 'the imported word list' : `\u201C${isolated(source.file)}\u201D`;
}

/** The info line of a game: the list in use and its size. */
export function listInUse(source: WordListSource): string {
  const words = `${source.words.toLocaleString('en-US')} ${source.words === 1 ? 'word' : 'words'}`;
  if (source.file === null) return `built-in list (${words})`;
  return `${source.file === '' ? 'imported list' : isolated(source.file)} (${words})`;
}

/** Why a game or level has nothing to play, and what a teacher can do about it. */
export function noWordsReason(part: EmptyablePart, source: WordListSource, commands: MenuCommands): string {
  const { name, needs } = EMPTYABLE_PARTS[part];
  if (source.file === null && source.words === 0) {
    return `${name} has no words: the built-in word list could not be loaded. Restart the program; if it happens again, reinstall it.`;
  }
  return (
    `${name} has no words: it needs ${needs}, and ${listName(source)} has none. ` +
    `Import a list that has some (${commands.importList}) or go back to the built-in list (${commands.builtIn}).`
  );
}

/** The line over a level or game that shows its built-in exercises because a teacher's list gave it none. */
export function builtinNote(part: FallbackPart, source: WordListSource): string | null {
  if (source.file === null) return null;
  return `Built-in exercises: ${listName(source)} has no ${FALLBACK_PARTS[part].needs}.`;
}
