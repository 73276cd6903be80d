import { describe, expect, it } from 'vitest';
import { KEY_MAP } from '../keyboard/keymap';
import {
  HAS_SEGMENTER,
  deleteLastGrapheme,
  mapGraphemes,
  shapedClusters,
  splitGraphemes,
  splitGraphemesByMarks,
  syllableBreaks,
  syllables,
} from './text';

const MYANMAR_TEXTS = [
  'ေ ိ ီ ု ူ ါ ာ ဲ ့ ံ း ျ ြ ှ ွ ် ္',
  'ကေါ ခါ ဂိ ဃီ ငု စူ ဆာ တဲ နံ ပ့ ဖး မြ လျ သှ ဟွ',
  'ကို ခါး ဘာ မေး နာ တူ ပြီး ရေ လို သာ ဟုတ် ကဲ့ အို',
  'ကျွန် တို့ သည် ပြည် ထောင် စု မြန် မာ နိုင် ငံ တွင် နေ ထိုင် ကြ သည်',
  'မင်္ဂလာ ပါ ကျေးဇူး တင် ပါ သည် ဘယ် သို့ သွား မည် နည်း',
  'မိဘ ဆရာ သမား တို့ အား ရိုသေ လေးစား ပါ သူ တို့ သည် ကျွန်ုပ် တို့ ၏ လမ်း ညွှန် များ ဖြစ် ကြ သည်',
  'ၰူးထီႋ ဏဲထီႋ ထေံထီႋ ကဝ်ဖီ မထင်ႋ ၰင် ဖဝ့်သး သါကုဲ ယင်ႋကါ ခိုဝ် နွာဲ ကၠုံစီ ဍူရိင် ဖါႋယါႋ အှ်ေ မေံဖီး',
  'ယးကါဝါဲ သေဝ့် ဟာလေဝ်လောဝ်ထီႋ ၜးထီႋအွာ',
  '\u1000\u1039\u1000 \u1004\u103A\u1039\u1002\u102B',
];

// Every output after a consonant, and every pair of outputs after it: marks
// next to marks, signs that start their own grapheme, the virama before a consonant.
const OUTPUTS = Object.values(KEY_MAP);
const PAIRS = OUTPUTS.flatMap((a) => OUTPUTS.map((b) => `\u1000${a}${b}`));

const rawSegmenter = new Intl.Segmenter('und', { granularity: 'grapheme' });
const rawSplit = (text: string) => Array.from(rawSegmenter.segment(text), (s) => s.segment);

describe('splitGraphemes', () => {
  it('uses the platform segmenter here', () => {
    expect(HAS_SEGMENTER).toBe(true);
  });

  it.each([
    ['', []],
    ['\u1000\u102D\u102F', ['\u1000\u102D\u102F']],
    ['\u1000\u1039\u1000', ['\u1000\u1039', '\u1000']],
    ['\u1004\u103A\u1039\u1002\u102C', ['\u1004\u103A\u1039', '\u1002', '\u102C']],
    ['\u1000\u102B\u1032', ['\u1000', '\u102B\u1032']],
    ['\u1031\u102D \u1000', ['\u1031\u102D', ' ', '\u1000']],
    ['ku', ['k', 'u']],
  ])('splits %j', (text, graphemes) => {
    expect(splitGraphemes(text)).toEqual(graphemes);
    expect(splitGraphemesByMarks(text)).toEqual(graphemes);
  });

  it('the mark-based fallback agrees with the segmenter on Myanmar text', () => {
    for (const text of [...MYANMAR_TEXTS, ...PAIRS]) {
      expect(splitGraphemesByMarks(text), text).toEqual(splitGraphemes(text));
    }
  });

  it('agrees with the raw segmenter wherever no virama precedes a consonant', () => {
    for (const text of [...MYANMAR_TEXTS, ...PAIRS].filter((t) => !/\u1039[^\p{M}]/u.test(t))) {
      expect(splitGraphemesByMarks(text), text).toEqual(rawSplit(text));
    }
  });
});

describe('deleteLastGrapheme', () => {
  it.each([
    ['', ''],
    ['\u1000\u102D\u102F', ''],
    ['\u1000\u1000', '\u1000'],
    ['\u1000\u1039\u1000', '\u1000\u1039'],
    ['\u101E\u1031\u101D\u1037\u103A', '\u101E\u1031'],
    ['\u1000\u102B\u1032', '\u1000'],
    ['ab', 'a'],
  ])('%j -> %j', (text, rest) => {
    expect(deleteLastGrapheme(text)).toBe(rest);
  });
});

describe('mapGraphemes with the key map', () => {
  it.each([
    ['ku', '\u102F\u1000'],
    ['Q', '\u1008'],
    ['q', '\u1006'],
    ['Y', '\u102B\u1032'],
    ['\u00C9', '\u00C9'],
    ['\u1000\u102D', '\u1000\u102D'],
    ['a A', '\u1031 \u1017'],
    ['', ''],
  ])('%j -> %j', (text, out) => {
    expect(mapGraphemes(text, KEY_MAP)).toBe(out);
  });

  it('falls back to the lower-case entry', () => {
    expect(mapGraphemes('Ab', { a: 'x' })).toBe('xb');
    expect(mapGraphemes('toString', {})).toBe('toString');
  });
});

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
    ['a spacing vowel that joins as in a grapheme', 'ကၖခ', ['ကၖ', 'ခ']],
    ['nothing', '', []],
  ])('%s: %s', (_, text, clusters) => {
    expect(split(text)).toEqual(clusters);
  });
});

describe('syllables', () => {
  const pieces = (text: string) => syllables(text).map(({ start, end }) => text.slice(start, end));

  it.each([
    ['', []],
    // A consonant with its signs; the next consonant starts a syllable.
    ['ကဝ်ဖီ', ['ကဝ်', 'ဖီ']],
    // An asat-marked final consonant and its tone belong to the syllable before it.
    ['ၜွယ်ကါင်း', ['ၜွယ်', 'ကါင်း']],
    ['မထင်ႋ', ['မ', 'ထင်ႋ']],
    // The asat after the dot below, and medials before a final.
    ['\u101E\u1031\u101D\u1037\u103A\u101E\u1038', ['\u101E\u1031\u101D\u1037\u103A', '\u101E\u1038']],
    ['တၟေါဝ့်ကၠါင်', ['တၟေါဝ့်', 'ကၠါင်']],
    // A sign that starts a grapheme of its own (U+108B, U+102B) stays with its syllable.
    ['ထီႋၰူး', ['ထီႋ', 'ၰူး']],
    ['ယးကါဝါဲ', ['ယး', 'ကါ', 'ဝါဲ']],
    // A consonant stacked under a virama, and a kinzi, join the syllable above.
    ['\u1000\u1039\u1000\u102C', ['\u1000\u1039\u1000\u102C']],
    ['\u1000\u1019\u1039\u1018\u102C', ['\u1000\u1019\u1039\u1018\u102C']],
    ['\u1019\u1004\u103A\u1039\u1002\u101C\u102C', ['\u1019\u1004\u103A\u1039\u1002', '\u101C\u102C']],
    // An independent vowel starts a syllable.
    ['ဥကါ', ['ဥ', 'ကါ']],
    // Spaces, digits, punctuation and Latin stand alone; a final after them cannot join.
    ['လါ ယး။', ['လါ', ' ', 'ယး', '။']],
    ['(ဆါင်း)', ['(', 'ဆါင်း', ')']],
    ['၁၂ ab', ['၁', '၂', ' ', 'a', 'b']],
    [' ယ်', [' ', 'ယ်']],
    // A sign after a space is a drill of its own, as the clusters have it.
    ['ေ ိ', ['ေ', ' ', 'ိ']],
  ])('%j', (text, expected) => {
    expect(pieces(text)).toEqual(expected);
  });

  it('cuts every text into pieces that add up to it, each one or more whole shaped clusters', () => {
    for (const text of [...MYANMAR_TEXTS, ...PAIRS]) {
      const cuts = syllables(text);
      expect(cuts.map(({ start, end }) => text.slice(start, end)).join(''), text).toBe(text);
      const clusterStarts = new Set(shapedClusters(text).map(({ start }) => start));
      for (const { start } of cuts) expect(clusterStarts.has(start), `${text} at ${start}`).toBe(true);
    }
  });
});

describe('syllableBreaks', () => {
  it.each([
    ['ကဝ်ဖီမထင်ႋ', [3, 5, 6]],
    // Between syllables only: not at a space, before punctuation or inside brackets' edges.
    ['လါ ယးကါ။', [5]],
    ['လာ(ဆါင်း)သး', []],
    ['ကင်', []],
    ['abc', []],
  ])('%j breaks at %j', (text, expected) => {
    expect(syllableBreaks(text)).toEqual(expected);
  });
});
