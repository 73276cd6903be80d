// The numbers that shape what a word list gives the pages. content.ts applies them; they
// stand apart, importing nothing, so the frame can label the import's figures without
// loading the key tables and word rules on every page.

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
