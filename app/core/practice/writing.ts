// Made syllables that look like Karen written in Unicode, from the outputs in play: a base
// (consonant or independent vowel), then signs in storage order, no sign twice, each sign
// after a character the program's text shows it after. A virama ends its syllable, and the
// next one, in the same word, starts with the consonant it stacks. Pure; the random source
// is the caller's.
import type { PracticeCorpus } from './corpus';
import { ALL_OUTPUTS, ASAT, isConsonant, outputClass, signRank, VIRAMA } from './outputs';

/** A uniform draw in [0, 1). */
export type Random = () => number;

/** How much a draw should favour an output: 1 as usual, more for what the learner needs. */
export type Weight = (output: string) => number;

const AA = '\u102B';
const AI = '\u1032';

interface SignShape {
  readonly output: string;
  readonly first: string;
  readonly last: string;
  readonly firstRank: number;
  readonly lastRank: number;
}

const SHAPES: ReadonlyMap<string, SignShape> = new Map(
  ALL_OUTPUTS.filter((o) => outputClass(o) === 'sign').map((output) => {
    const first = output[0];
    const last = output[output.length - 1];
    return [output, { output, first, last, firstRank: signRank(first) ?? -1, lastRank: signRank(last) ?? -1 }];
  }),
);

export interface Writing {
  readonly bases: readonly string[];
  readonly consonants: readonly string[];
  /** Signs in play that some syllable of the outputs in play can hold. */
  readonly signs: readonly string[];
  readonly digits: readonly string[];
  readonly marks: readonly string[];
  readonly pairs: ReadonlySet<string>;
  /** Signs that no pairing the texts show can reach: they may follow a consonant directly. */
  readonly loose: ReadonlySet<string>;
}

/**
 * Whether `sign` may come right after `before` (a base, or a sign shape), as the texts pair
 * them and in storage order. Shift+Y's pair is one output: AA then AI as two is never made.
 */
function follows(w: Pick<Writing, 'pairs' | 'loose'>, before: string, sign: SignShape): boolean {
  const prev = SHAPES.get(before);
  if (prev) {
    if (prev.lastRank >= sign.firstRank) return false;
    if (prev.last === AA && sign.output === AI) return false;
    return w.pairs.has(prev.last + sign.first);
  }
  return w.pairs.has(before + sign.first) || (w.loose.has(sign.output) && isConsonant(before));
}

/** The signs of `inPlay` some syllable can hold, found in storage order from the bases in play. */
function reachable(w: Pick<Writing, 'pairs' | 'loose'>, bases: readonly string[], signs: readonly string[]): string[] {
  const sorted = signs.map((s) => SHAPES.get(s)!).sort((a, b) => a.firstRank - b.firstRank);
  const reached: string[] = [];
  for (const shape of sorted) {
    if (bases.some((b) => follows(w, b, shape)) || reached.some((r) => follows(w, r, shape))) {
      reached.push(shape.output);
    }
  }
  return reached;
}

/** The signs that stay out of reach with every output in play: the texts never pair them. */
export function looseSigns(corpus: PracticeCorpus): ReadonlySet<string> {
  const none = { pairs: corpus.pairs, loose: new Set<string>() };
  const bases = ALL_OUTPUTS.filter((o) => outputClass(o) === 'base');
  const signs = [...SHAPES.keys()];
  const reached = new Set(reachable(none, bases, signs));
  return new Set(signs.filter((s) => !reached.has(s)));
}

export function writingOf(corpus: PracticeCorpus, loose: ReadonlySet<string>, inPlay: Iterable<string>): Writing {
  const by: Record<ReturnType<typeof outputClass>, string[]> = { base: [], sign: [], digit: [], mark: [] };
  for (const output of inPlay) by[outputClass(output)].push(output);
  const w = { pairs: corpus.pairs, loose };
  return {
    ...w,
    bases: by.base,
    consonants: by.base.filter(isConsonant),
    signs: reachable(w, by.base, by.sign),
    digits: by.digit,
    marks: by.mark,
  };
}

/** Whether a made text can hold the output. */
export function canWrite(w: Writing, output: string): boolean {
  switch (outputClass(output)) {
    case 'base':
      return w.bases.includes(output);
    case 'sign':
      return w.signs.includes(output);
    case 'digit':
      return w.digits.includes(output);
    case 'mark':
      return w.marks.includes(output) && w.bases.length > 0;
  }
}

/** An item by weight; undefined from an empty list. */
export function pick<T>(items: readonly T[], weight: (item: T) => number, random: Random): T | undefined {
  if (items.length <= 1) return items[0];
  const total = items.reduce((sum, item) => sum + weight(item), 0);
  let at = random() * total;
  for (const item of items) {
    at -= weight(item);
    if (at < 0) return item;
  }
  return items[items.length - 1];
}

export interface SyllableOptions {
  /** An output the syllable must hold. */
  readonly must?: string;
  /** After a virama: the syllable starts with the consonant stacked. */
  readonly stacked?: boolean;
  /** Not the last syllable of its word: it may end in a virama. */
  readonly mayStack?: boolean;
  /** The first syllable of its word: no asat right after its base, as nothing before it is closed. */
  readonly opensWord?: boolean;
}

/** How likely a syllable goes on with another sign: after its base, and after a sign. */
const MORE_AFTER_BASE = 0.65;
const MORE_AFTER_SIGN = 0.35;
/** How likely the walk back from a sign stops at a base where it can. */
const BASE_BACK = 0.6;
/** A loose sign may follow any consonant: drawn less, or it would be on every other syllable. */
const LOOSE_WEIGHT = 0.2;

function startsOf(w: Writing, stacked: boolean): readonly string[] {
  if (!stacked) return w.bases;
  const attested = w.consonants.filter((c) => w.pairs.has(VIRAMA + c));
  return attested.length > 0 ? attested : w.consonants;
}

/** The outputs of a syllable from its base to `must`, walking back in storage order; null where none leads there. */
function backTo(
  w: Writing,
  must: string,
  starts: readonly string[],
  opensWord: boolean,
  weight: Weight,
  random: Random,
): string[] | null {
  const chain = [must];
  for (;;) {
    const shape = SHAPES.get(chain[0])!;
    const bases = opensWord && shape.output === ASAT ? [] : starts.filter((b) => follows(w, b, shape));
    const signs = w.signs.filter((s) => !chain.includes(s) && follows(w, s, shape));
    if (bases.length > 0 && (signs.length === 0 || random() < BASE_BACK)) {
      chain.unshift(pick(bases, weight, random)!);
      return chain;
    }
    const sign = pick(signs, weight, random);
    if (sign === undefined) return null;
    chain.unshift(sign);
  }
}

/** A made syllable's outputs, or null where `must` cannot stand in one. */
export function makeSyllable(
  w: Writing,
  weight: Weight,
  random: Random,
  options: SyllableOptions = {},
): string[] | null {
  const { must, stacked = false, mayStack = false, opensWord = false } = options;
  const starts = startsOf(w, stacked);
  const signWeight: Weight = (o) => weight(o) * (w.loose.has(o) ? LOOSE_WEIGHT : 1);
  let outputs: string[];
  if (must !== undefined && outputClass(must) === 'sign') {
    if (must === VIRAMA && !mayStack) return null;
    const back = backTo(w, must, starts, opensWord, weight, random);
    if (!back) return null;
    outputs = back;
  } else if (must !== undefined) {
    if (!starts.includes(must)) return null;
    outputs = [must];
  } else {
    const base = pick(starts, weight, random);
    if (base === undefined) return null;
    outputs = [base];
  }
  while (
    outputs[outputs.length - 1] !== VIRAMA &&
    random() < (outputs.length === 1 ? MORE_AFTER_BASE : MORE_AFTER_SIGN)
  ) {
    const last = outputs[outputs.length - 1];
    const next = w.signs.filter(
      (s) =>
        (mayStack || s !== VIRAMA) &&
        !(opensWord && outputs.length === 1 && s === ASAT) &&
        !outputs.includes(s) &&
        follows(w, last, SHAPES.get(s)!),
    );
    const sign = pick(next, signWeight, random);
    if (sign === undefined) break;
    outputs.push(sign);
  }
  return outputs;
}
