// What a word list fills the pages with: the lessons' word lists and bands, the dictionary
// game's pools, the underwater game's words, the character games' pools and the normal game's
// texts. The pages draw their content here, and the import's confirmation and the build's
// checker count it here, so a list is confirmed to give exactly what the pages show.
import { KEY_TABLE } from '../keyboard/keymap';
import { tokenize } from '../keyboard/tokenize';
import { distinctMeanings, keyOutputInventory, type KeptEntry, type WordRecord } from './wordlist';
import {
  BEGINNER_MIN_LENGTH,
  BEGINNER_WORDS,
  DICTIONARY_POOL_LIMITS,
  LESSON_BAND_LIMITS,
  NORMAL_TEXT_MIN_LENGTH,
  UNDERWATER_TOKENS,
  type DictionaryDifficulty,
} from './limits';

export * from './limits';

/** Meanings sorted into four bands by length, keeping their order. */
export function lengthBands(meanings: readonly string[]): [string[], string[], string[], string[]] {
  const bands: [string[], string[], string[], string[]] = [[], [], [], []];
  for (const meaning of meanings) {
    const band = LESSON_BAND_LIMITS.findIndex((limit) => meaning.length <= limit);
    bands[band === -1 ? 3 : band].push(meaning);
  }
  return bands;
}

/** The word-list part of each lesson level; an empty list is the page's to fill. */
export interface LessonWords {
  beginner: string[];
  intermediate: string[];
  advanced: string[];
  expert: string[];
}

export function lessonWords(records: readonly WordRecord[]): LessonWords {
  const [short, medium, long, longest] = lengthBands(distinctMeanings(records));
  return {
    beginner: short.filter((meaning) => meaning.length >= BEGINNER_MIN_LENGTH).slice(0, BEGINNER_WORDS),
    intermediate: medium,
    advanced: long,
    expert: longest,
  };
}

/** The entries short enough for the difficulty, duplicates kept (they make a word likelier). */
export function dictionaryPool(entries: readonly KeptEntry[], difficulty: DictionaryDifficulty): KeptEntry[] {
  const limit = DICTIONARY_POOL_LIMITS[difficulty];
  return entries.filter((entry) => entry.meaning.length <= limit);
}

export interface TypableWord {
  readonly word: string;
  /** The key outputs that type it, in order. */
  readonly tokens: readonly string[];
}

/** Distinct meanings that split into key outputs within the bounds, each split once. */
export function underwaterWords(records: readonly WordRecord[]): TypableWord[] {
  const words: TypableWord[] = [];
  distinctMeanings(records, (word) => {
    const tokens = tokenize(word);
    if (tokens === null || tokens.length < UNDERWATER_TOKENS.min || tokens.length > UNDERWATER_TOKENS.max) return false;
    words.push({ word, tokens });
    return true;
  });
  return words;
}

/** The normal game's texts: distinct meanings long enough, in file order. */
export function normalGameTexts(records: readonly WordRecord[]): string[] {
  return distinctMeanings(records, (meaning) => meaning.length >= NORMAL_TEXT_MIN_LENGTH);
}

/** The 47 unshifted character keys, in keyboard order: the race and fruit games' keys. */
export const UNSHIFTED_KEYS: readonly string[] = KEY_TABLE.map(({ key }) => key);
/** Every character key, each unshifted then shifted: the bird game's keys. */
export const ALL_KEYS: readonly string[] = KEY_TABLE.flatMap(({ key, shiftKey }) => [key, shiftKey]);

/** Outputs of the unshifted keys found in the list, in order of discovery. */
export function unshiftedInventory(records: readonly WordRecord[]): string[] {
  return keyOutputInventory(records, UNSHIFTED_KEYS);
}

/** Outputs of all keys, with or without Shift, found in the list, in order of discovery. */
export function fullInventory(records: readonly WordRecord[]): string[] {
  return keyOutputInventory(records, ALL_KEYS);
}

export type CharacterPools<Level extends string> = Readonly<Record<Level, readonly string[]>>;

/** Each level's pool from the list, or its built-in pool where the list gives it nothing. */
function orBuiltin<Level extends string>(
  found: Record<Level, string[]>,
  builtin: CharacterPools<Level>,
): CharacterPools<Level> {
  const pools = {} as Record<Level, readonly string[]>;
  for (const level of Object.keys(found) as Level[]) {
    pools[level] = found[level].length > 0 ? found[level] : builtin[level];
  }
  return pools;
}

const ofLength = (items: readonly string[], min: number, max: number) =>
  items.filter((item) => item.length >= min && item.length <= max);

/** The race's pools: single outputs, then up to two characters, then two or three, then all. */
export function racePools(
  records: readonly WordRecord[],
  builtin: CharacterPools<'beginner' | 'easy' | 'medium' | 'hard'>,
): CharacterPools<'beginner' | 'easy' | 'medium' | 'hard'> {
  const found = unshiftedInventory(records);
  return orBuiltin(
    {
      beginner: ofLength(found, 1, 1),
      easy: ofLength(found, 1, 2),
      medium: ofLength(found, 2, 3),
      hard: found,
    },
    builtin,
  );
}

/** The fruit game's pools: single outputs, then up to two characters, then all. */
export function fruitPools(
  records: readonly WordRecord[],
  builtin: CharacterPools<'easy' | 'medium' | 'hard'>,
): CharacterPools<'easy' | 'medium' | 'hard'> {
  const found = unshiftedInventory(records);
  return orBuiltin({ easy: ofLength(found, 1, 1), medium: ofLength(found, 1, 2), hard: found }, builtin);
}

/** The bird game's pools, from every key with or without Shift: single outputs, up to two, all. */
export function birdPools(
  records: readonly WordRecord[],
  builtin: CharacterPools<'easy' | 'medium' | 'hard'>,
): CharacterPools<'easy' | 'medium' | 'hard'> {
  const found = fullInventory(records);
  return orBuiltin({ easy: ofLength(found, 1, 1), medium: ofLength(found, 1, 2), hard: found }, builtin);
}
