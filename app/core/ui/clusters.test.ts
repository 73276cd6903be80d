import { describe, expect, it } from 'vitest';
import { shapedClusters } from './clusters';

const split = (text: string) => shapedClusters(text).map(({ start, end }) => text.slice(start, end));

// Each case as the web view paints it: a range over a cluster's first
// character colours the whole cluster, one over any other character nothing.
describe('shaped clusters', () => {
  it.each([
    ['non-spacing marks and the medial YA stay with their base', 'ကျာ်ဃှုဲး', ['ကျ', 'ာ်', 'ဃှုဲ', 'း']],
    ['spacing signs and the Karen tone stand alone', 'ယင်ႋကါ', ['ယ', 'င်', 'ႋ', 'က', 'ါ']],
    ['dot below and the vowel signs above and below', 'ဖီ့ဖူ့', ['ဖီ့', 'ဖူ့']],
    ['the vowel sign E and the medial RA join their consonant', 'သေဝ့်ပြီး', ['သေ', 'ဝ့်', 'ပြီ', 'း']],
    ['a consonant stacked after a virama', 'မင်္ဂလာ', ['မ', 'င်္ဂ', 'လ', 'ာ']],
    ['u signs join even where drawn spacing', 'ၰူးချုပ်', ['ၰူ', 'း', 'ချု', 'ပ်']],
    ['a mark after a space or at the start stands alone', 'ေ ိ ္က', ['ေ', ' ', 'ိ', ' ', '္က']],
    ['tall AA then AI, typed as one key', 'ဝါဲ', ['ဝ', 'ါဲ']],
    ['nothing', '', []],
  ])('%s: %s', (_, text, clusters) => {
    expect(split(text)).toEqual(clusters);
  });
});
