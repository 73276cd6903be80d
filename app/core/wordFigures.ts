// What a word list fills in the pages: the lesson bands, the dictionary game's pools and the
// underwater game's words. The build's checker prints these for the shipped list and the
// import confirms them for a teacher's list, from this one computation.
import { tokenize } from './wordRules';
import { distinctMeanings, keptEntries, type WordRecord } from './wordlist';

/** Lesson bands: upper length bounds; the last band is open. */
export const LESSON_BAND_LIMITS = [6, 12, 24] as const;
export const BEGINNER_WORDS = 28;
/** Dictionary game pools by longest meaning. */
export const DICTIONARY_POOL_LIMITS = { easy: 4, medium: 8, hard: 999 } as const;
export const UNDERWATER_TOKENS = { min: 2, max: 9 } as const;

export interface PageFigures {
  distinctMeanings: number;
  /** Distinct meanings of up to 6, 7 to 12, 13 to 24 and over 24 characters. */
  lessonBands: [number, number, number, number];
  beginnerWords: number;
  dictionaryPools: { easy: number; medium: number; hard: number };
  underwater: number;
}

export function pageFigures(records: readonly WordRecord[]): PageFigures {
  const distinct = distinctMeanings(records);
  const bands: [number, number, number, number] = [0, 0, 0, 0];
  for (const m of distinct) {
    const band = LESSON_BAND_LIMITS.findIndex((limit) => m.length <= limit);
    bands[band === -1 ? 3 : band]++;
  }
  const kept = keptEntries(records);
  const pool = (limit: number) => kept.filter((e) => e.meaning.length <= limit).length;
  const underwater = distinctMeanings(records, (m) => {
    const tokens = tokenize(m);
    return tokens !== null && tokens.length >= UNDERWATER_TOKENS.min && tokens.length <= UNDERWATER_TOKENS.max;
  });
  return {
    distinctMeanings: distinct.length,
    lessonBands: bands,
    beginnerWords: Math.min(
      BEGINNER_WORDS,
      distinct.filter((m) => m.length >= 2 && m.length <= LESSON_BAND_LIMITS[0]).length,
    ),
    dictionaryPools: {
      easy: pool(DICTIONARY_POOL_LIMITS.easy),
      medium: pool(DICTIONARY_POOL_LIMITS.medium),
      hard: pool(DICTIONARY_POOL_LIMITS.hard),
    },
    underwater: underwater.length,
  };
}
