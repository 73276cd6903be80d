import { describe, expect, it } from 'vitest';
import { practiceWriting } from '../../../test/practice';
import { buildCorpus } from './corpus';
import { keyOrder, nextKey, START_KEYS } from './order';
import { ALL_OUTPUTS, isConsonant, outputClass } from './outputs';
import { canWrite, looseSigns, writingOf } from './writing';

const orderOf = (...texts: string[]) => {
  const corpus = buildCorpus([], texts);
  return keyOrder(corpus, looseSigns(corpus));
};

describe('the order outputs come into play', () => {
  it.each([
    // က twice, ိ and ု once each and tied: D's ိ sits before K's ု on the home row. The others
    // never occur: home row first, and the sixth must be a consonant (Q's ဆ, the top row's first).
    ['most used first, ties by key, two consonants among the first six', ['ကိ ကု'], 'က ိ ု ေ ျ ဆ'],
    // ာ is as frequent as မ but follows only မ: it waits for it.
    ['no sign before a consonant it follows', ['မာ မာ မာ', 'က က က က'], 'က မ ာ'],
    // Digits and punctuation wait, however often they occur.
    ['digits and punctuation last', ['၁၁၁၁ ,,,, ကာ'], 'က ာ'],
  ])('%s', (_rule, texts, start) => {
    const order = orderOf(...texts);
    expect(order.slice(0, start.split(' ').length).join(' ')).toBe(start);
  });

  describe('for the shipped texts', () => {
    const { corpus, loose, order } = practiceWriting();

    it('holds every output once, digits and punctuation at the end', () => {
      expect([...order].sort()).toEqual([...ALL_OUTPUTS].sort());
      const tail = order.findIndex((o) => outputClass(o) === 'digit' || outputClass(o) === 'mark');
      expect(order.slice(tail).every((o) => outputClass(o) === 'digit' || outputClass(o) === 'mark')).toBe(true);
      expect(order.slice(0, tail).some((o) => outputClass(o) === 'digit' || outputClass(o) === 'mark')).toBe(false);
    });

    it('starts with six outputs a learner can write syllables of, two of them consonants or more', () => {
      const first = order.slice(0, START_KEYS);
      expect(first.filter(isConsonant).length).toBeGreaterThanOrEqual(2);
      expect(first.join(' ')).toBe('က ် း ာ ု သ');
    });

    it('brings in each output once a syllable of those before it can hold it, the most used of those first', () => {
      const count = (o: string) => corpus.counts.get(o) ?? 0;
      for (let i = START_KEYS; i < order.length; i++) {
        const before = order.slice(0, i);
        const writable = (o: string) => canWrite(writingOf(corpus, loose, [...before, o]), o);
        expect([order[i], writable(order[i])]).toEqual([order[i], true]);
        const skipped = order.slice(i + 1).filter((o) => writable(o) && count(o) > count(order[i]));
        const sameKind = (o: string) =>
          (outputClass(o) === 'digit' || outputClass(o) === 'mark') ===
          (outputClass(order[i]) === 'digit' || outputClass(order[i]) === 'mark');
        expect([order[i], skipped.filter(sameKind)]).toEqual([order[i], []]);
      }
    });

    it('gives the next output after those in play, skipping one a made text cannot hold yet', () => {
      expect(nextKey(order, order.slice(0, 10), corpus, loose)).toBe(order[10]);
      // The virama follows only an asat in the shipped texts: without the asat, the one after it comes first.
      const virama = order.indexOf('\u1039');
      const withoutAsat = order.slice(0, virama).filter((o) => o !== '\u103A');
      const waiting = [...withoutAsat, '\u1039', order[virama + 1], '\u103A'];
      expect(nextKey(waiting, withoutAsat, corpus, loose)).toBe(order[virama + 1]);
      expect(nextKey(waiting, [...withoutAsat, '\u103A'], corpus, loose)).toBe('\u1039');
      expect(nextKey(order, order, corpus, loose)).toBeNull();
    });
  });
});
