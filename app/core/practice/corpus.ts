// What the program's Karen text says about writing: how often each output occurs, which
// sign follows which character, and the distinct words practice can draw on. Built once a
// page has its texts (the built-in lessons, the word list in use, My Texts).
import { splitKeyOutputs } from '../keyboard/tokenize';
import { outputClass, signRank, VIRAMA } from './outputs';

export interface CorpusWord {
  readonly text: string;
  /** The outputs that type it, Shift+Y's pair as one where it stands. */
  readonly outputs: readonly string[];
}

export interface PracticeCorpus {
  /** Occurrences of each output. */
  readonly counts: ReadonlyMap<string, number>;
  /**
   * Pairs of characters as the texts hold them, "ab" for a sign b after the base or sign a,
   * and for a base b after a virama (a stacked consonant).
   */
  readonly pairs: ReadonlySet<string>;
  /** The distinct words of the word list and My Texts that keys type, in the order first met. */
  readonly words: readonly CorpusWord[];
}

/** Longer runs without a space are not words to practise (a sentence with no spaces). */
export const MAX_WORD_LENGTH = 30;

const isSignChar = (c: string) => signRank(c) !== undefined;
const isBaseChar = (c: string) => outputClass(c) === 'base';

function addPairs(text: string, pairs: Set<string>) {
  for (let i = 1; i < text.length; i++) {
    const prev = text[i - 1];
    const char = text[i];
    const follows = isBaseChar(prev) || isSignChar(prev);
    if ((isSignChar(char) && follows) || (prev === VIRAMA && isBaseChar(char))) pairs.add(prev + char);
  }
}

function addCounts(text: string, counts: Map<string, number>) {
  for (const piece of text.split(/\s+/)) {
    for (const output of splitKeyOutputs(piece) ?? []) counts.set(output, (counts.get(output) ?? 0) + 1);
  }
}

/**
 * The corpus of `lessons` (texts that teach, not words to draw: the built-in lessons) and
 * `wordTexts` (the word list's meanings and My Texts, whose words practice may draw).
 */
export function buildCorpus(lessons: readonly string[], wordTexts: readonly string[]): PracticeCorpus {
  const counts = new Map<string, number>();
  const pairs = new Set<string>();
  for (const text of [...lessons, ...wordTexts]) {
    addCounts(text, counts);
    addPairs(text, pairs);
  }
  const seen = new Set<string>();
  const words: CorpusWord[] = [];
  for (const text of wordTexts) {
    for (const word of text.split(/\s+/)) {
      if (word === '' || word.length > MAX_WORD_LENGTH || seen.has(word)) continue;
      seen.add(word);
      const outputs = splitKeyOutputs(word);
      // A word must start as a syllable does: a teacher's list may hold a stray sign.
      if (outputs && outputClass(outputs[0]) !== 'sign') words.push({ text: word, outputs });
    }
  }
  return { counts, pairs, words };
}
