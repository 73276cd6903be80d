// What a word list fills in the pages, counted: the lesson bands, the dictionary game's pools,
// the underwater game's words and the normal game's texts. The build's checker prints these
// for the shipped list and the import confirms them for a teacher's list; both count what the
// pages draw, with the pages' own functions.
import { distinctMeanings, keptEntries, type WordRecord } from './wordlist';
import { dictionaryPool, lengthBands, lessonWords, normalGameTexts, underwaterWords } from './content';

export interface PageFigures {
  distinctMeanings: number;
  /** Distinct meanings in each of the four lesson bands. */
  lessonBands: [number, number, number, number];
  beginnerWords: number;
  dictionaryPools: { easy: number; medium: number; hard: number };
  underwater: number;
  normalTexts: number;
}

export function pageFigures(records: readonly WordRecord[]): PageFigures {
  const distinct = distinctMeanings(records);
  const [short, medium, long, longest] = lengthBands(distinct);
  const kept = keptEntries(records);
  return {
    distinctMeanings: distinct.length,
    lessonBands: [short.length, medium.length, long.length, longest.length],
    beginnerWords: lessonWords(records).beginner.length,
    dictionaryPools: {
      easy: dictionaryPool(kept, 'easy').length,
      medium: dictionaryPool(kept, 'medium').length,
      hard: dictionaryPool(kept, 'hard').length,
    },
    underwater: underwaterWords(records).length,
    normalTexts: normalGameTexts(records).length,
  };
}
