// The order outputs come into play: the most frequent in the program's Karen text first,
// ties by where the key sits (home row first), digits and punctuation last, and no sign
// before a syllable of the outputs before it can hold it. The first few hold consonants
// enough to make syllables from.
import type { PracticeCorpus } from './corpus';
import { ALL_OUTPUTS, isConsonant, keyboardRank, outputClass } from './outputs';
import { canWrite, writingOf } from './writing';

/** Outputs a new learner starts with, and how many of them are consonants at least. */
export const START_KEYS = 6;
export const START_CONSONANTS = 2;

const last = (output: string) => outputClass(output) === 'digit' || outputClass(output) === 'mark';

/** Every output, in the order they come into play. */
export function keyOrder(corpus: PracticeCorpus, loose: ReadonlySet<string>): string[] {
  const count = (o: string) => corpus.counts.get(o) ?? 0;
  const byUse = (a: string, b: string) => count(b) - count(a) || keyboardRank(a) - keyboardRank(b);
  const letters = ALL_OUTPUTS.filter((o) => !last(o)).sort(byUse);
  const order: string[] = [];
  while (order.length < letters.length) {
    const consonants = order.filter(isConsonant).length;
    const mustBeConsonant = order.length < START_KEYS && START_KEYS - order.length <= START_CONSONANTS - consonants;
    const next = letters.find(
      (o) =>
        !order.includes(o) &&
        (!mustBeConsonant || isConsonant(o)) &&
        canWrite(writingOf(corpus, loose, [...order, o]), o),
    );
    // Only a sign nothing in play leads to is left: the loose ones wait for a consonant.
    order.push(next ?? letters.find((o) => !order.includes(o))!);
  }
  return [...order, ...ALL_OUTPUTS.filter(last).sort(byUse)];
}

/** The next output to come into play after `inPlay`: the first in `order` a made text can hold. */
export function nextKey(
  order: readonly string[],
  inPlay: readonly string[],
  corpus: PracticeCorpus,
  loose: ReadonlySet<string>,
): string | null {
  const playing = new Set(inPlay);
  const waiting = order.filter((o) => !playing.has(o));
  return waiting.find((o) => canWrite(writingOf(corpus, loose, [...inPlay, o]), o)) ?? waiting[0] ?? null;
}
