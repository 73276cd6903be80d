// The numbers that shape what a word list gives the pages, and the limits of its import.
// content.ts and wordListImport.ts apply them; they stand apart, importing nothing, so the frame
// and the help page can label the import's figures without loading the key tables, the word
// rules and the readers of workbooks on every page.

/** Upper lengths of the first three lesson bands; the fourth takes the rest. */
export const LESSON_BAND_LIMITS = [6, 12, 24] as const;
/** The beginner level takes at most this many words from the first band. */
export const BEGINNER_WORDS = 28;
/** A beginner word is at least this long: a single character is drilled as a key, not a word. */
export const BEGINNER_MIN_LENGTH = 2;

export type DictionaryDifficulty = 'easy' | 'medium' | 'hard';
/** The dictionary game's pools: longest meaning in UTF-16 units. */
export const DICTIONARY_POOL_LIMITS: Readonly<Record<DictionaryDifficulty, number>> = { easy: 4, medium: 8, hard: 999 };

/** The underwater game's words: this many key outputs at least and at most. */
export const UNDERWATER_TOKENS = { min: 2, max: 9 } as const;

/** The normal game's texts are meanings of at least this many characters. */
export const NORMAL_TEXT_MIN_LENGTH = 3;

/** Limits that keep the import and every page load quick; the README lists them. */
export const IMPORT_LIMITS = {
  /** A text file or a workbook; the host reads no more than this (host/import_file.h holds the same number). */
  fileBytes: 2 * 1024 * 1024,
  records: 20_000,
  /** Characters of one Karen meaning; the longest built-in one has 40. */
  meaningLength: 100,
  /** Characters of one English word or category. */
  textLength: 200,
  /**
   * Characters of the list as kept. Local storage holds 5 MiB per origin, counted as two
   * bytes a character for Karen text; this leaves 1.2 MiB for the theme and what else the
   * pages keep.
   */
  keptCharacters: 2_000_000,
} as const;
