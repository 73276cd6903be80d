import { describe, expect, it } from 'vitest';
import { seeded } from '../../../test/random';
import { IMPORTED_MEANINGS, SHIPPED_MEANINGS, practiceWriting } from '../../../test/practice';
import { splitKeyOutputs } from '../keyboard/tokenize';
import { BUILTIN_LESSONS } from '../words/builtinLessons';
import { meaningProblems, TEXT_CHARACTERS } from '../words/wordRules';
import { buildCorpus } from './corpus';
import { makeText, MIN_REAL_WORDS, TEXT_LENGTH, wordsInPlay } from './textMaker';
import { looseSigns } from './writing';

// What the made syllables are checked against, stated here from how Myanmar text is stored
// rather than taken from the maker: medials, vowel signs (E, above, below, AA, AI, then the
// anusvara), asat, tone marks, and the virama that stacks the next consonant.
const STORAGE_ORDER = ['ျြွှၞၟၠ', 'ေ', 'ိီဳဴ', 'ုူ', 'ါာ', 'ဲ', 'ံ', '်', '့းႋ', '္'];
const placeOf = (sign: string) => STORAGE_ORDER.findIndex((group) => group.includes(sign));
const isBase = (c: string) => /^\p{L}$/u.test(c) && c >= '\u1000' && c <= '\u109F';
const isConsonant = (c: string) => isBase(c) && !/^[\u1023-\u102A]$/.test(c);
const VIRAMA = '\u1039';
const ASAT = '\u103A';

/** The rules a made word's syllables break, in words; empty when it looks like Karen written in Unicode. */
function syllableFaults(word: string, corpusText: string, loose: ReadonlySet<string>): string[] {
  const letters = word.replace(/^\(/, '').replace(/[^\u1000-\u1049\u105A-\u109F]+$/u, '');
  if (/^[\u1040-\u1049]+$/.test(letters)) return [];
  const faults: string[] = [];
  if (!isBase(letters[0])) faults.push(`${word} starts with a sign`);
  const syllables = letters.split(/(?=\p{L})/u);
  syllables.forEach((syllable, i) => {
    const signs = [...syllable.slice(1)];
    if (new Set(signs).size !== signs.length) faults.push(`${syllable} holds a sign twice`);
    signs.forEach((sign, j) => {
      const before = syllable[j];
      if (placeOf(sign) < 0) faults.push(`${syllable}: ${sign} is no sign`);
      if (j > 0 && placeOf(sign) < placeOf(before)) faults.push(`${syllable}: ${sign} stored after ${before}`);
      const paired = corpusText.includes(before + sign) || (loose.has(sign) && j === 0 && isConsonant(before));
      if (!paired) faults.push(`${syllable}: ${sign} after ${before} is in no text`);
    });
    // An asat kills a final consonant: a word cannot open with one, as in "င်" alone.
    if (i === 0 && signs[0] === ASAT) faults.push(`${word} opens with a killed consonant`);
    if (syllable.endsWith(VIRAMA) && !isConsonant(syllables[i + 1]?.[0] ?? '')) {
      faults.push(`${word}: no consonant stacked after the virama`);
    }
  });
  return faults;
}

const LESSONS = Object.values(BUILTIN_LESSONS).flat();

describe('made texts', () => {
  const lists = [
    ['the built-in word list', SHIPPED_MEANINGS],
    ['an imported list', IMPORTED_MEANINGS],
  ] as const;
  const SIZES = [6, 12, 25, 40, 60, 94];
  const TEXTS_EACH = Math.ceil(10_000 / (lists.length * SIZES.length));

  describe.each(lists)('with %s', (_list, meanings) => {
    const w = practiceWriting(meanings);
    const corpusText = [...LESSONS, ...meanings].join('\n');

    it.each(SIZES)(`keep every rule over ${TEXTS_EACH} texts with the first %i outputs in play`, (size) => {
      const inPlay = w.order.slice(0, size);
      const playing = new Set(inPlay);
      const random = seeded(size);
      const faults = new Set<string>();
      const sources = { words: 0, syllables: 0 };
      for (let n = 0; n < TEXTS_EACH; n++) {
        const focus = inPlay[n % size];
        const made = makeText({ ...w, inPlay, focus, random });
        if (!made) throw new Error(`no text for focus ${focus}`);
        sources[made.source]++;
        const { text } = made;
        const words = text.split(' ');
        const outputs = words.map((word) => splitKeyOutputs(word));
        if (text.length < TEXT_LENGTH.min || text.length > TEXT_LENGTH.max) faults.add(`${text.length} long: ${text}`);
        if (words.some((word) => word === '')) faults.add(`spaces: "${text}"`);
        for (const [i, split] of outputs.entries()) {
          if (!split || split.some((o) => !playing.has(o))) faults.add(`${words[i]} holds an output not in play`);
        }
        if (outputs.filter((split) => split?.includes(focus)).length * 3 < words.length) {
          faults.add(`${focus} in less than a third of the words of ${text}`);
        }
        for (const problem of meaningProblems(text, TEXT_CHARACTERS)) faults.add(`${problem.kind} in ${text}`);
        if (made.source === 'syllables') {
          for (const word of words) for (const fault of syllableFaults(word, corpusText, w.loose)) faults.add(fault);
        }
      }
      expect([...faults].slice(0, 10)).toEqual([]);
      expect(sources.words + sources.syllables).toBe(TEXTS_EACH);
    });
  });

  it('pair no sign but the one the shipped texts never show after anything in storage order', () => {
    expect([...practiceWriting().loose]).toEqual(['\u1034']);
  });

  it('repeat from a seed, and differ from another', () => {
    const w = practiceWriting();
    const inPlay = w.order.slice(0, 12);
    const text = (seed: number) => makeText({ ...w, inPlay, focus: inPlay[11], random: seeded(seed) })?.text;
    expect(text(5)).toBe(text(5));
    expect(text(5)).not.toBe(text(6));
  });
});

describe('texts of real words', () => {
  // Twenty words of က, ါ, း, ဲ, ပ and ယ, six of them with ဲ.
  const WORDS = [
    'ကါ',
    'ပါ',
    'ယါ',
    'ကး',
    'ပး',
    'ယး',
    'ကါး',
    'ပါး',
    'ယါး',
    'ကပ',
    'ပက',
    'ယက',
    'ကယ',
    'ပယ',
    'ကဲ',
    'ပဲ',
    'ယဲ',
    'ကဲး',
    'ပဲး',
    'ယဲး',
  ];
  const IN_PLAY = ['က', 'ါ', 'း', 'ဲ', 'ပ', 'ယ'];
  const make = (words: readonly string[], focus: string, inPlay = IN_PLAY) => {
    const corpus = buildCorpus([], [words.join(' ')]);
    return makeText({ corpus, loose: looseSigns(corpus), inPlay, focus, random: seeded(3) });
  };

  it('come from the list where it holds enough words in play, one with the focus', () => {
    const made = make(WORDS, 'ဲ')!;
    expect(made.source).toBe('words');
    const words = made.text.split(' ');
    expect(words.every((word) => WORDS.includes(word))).toBe(true);
    expect(words.filter((word) => word.includes('ဲ')).length * 3).toBeGreaterThanOrEqual(words.length);
  });

  it.each([
    [
      'fewer words in play than needed',
      WORDS.slice(0, MIN_REAL_WORDS - 1 - 6).concat(WORDS.slice(14, 20)),
      'ဲ',
      IN_PLAY,
    ],
    ['no word with the focus', WORDS.slice(0, 14), 'ဲ', IN_PLAY],
    ['enough words, but with outputs out of play', WORDS, 'ါ', ['က', 'ါ', 'ပ', 'ယ', 'း']],
  ])('are made of syllables with %s', (_case, words, focus, inPlay) => {
    expect(make(words, focus, inPlay)?.source).toBe('syllables');
  });

  it('count only the words made of outputs in play', () => {
    const corpus = buildCorpus([], [WORDS.join(' ')]);
    expect(wordsInPlay(corpus, ['က', 'ါ', 'ပ']).map((w) => w.text)).toEqual(['ကါ', 'ပါ', 'ကပ', 'ပက']);
  });
});
