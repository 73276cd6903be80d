// One practice text from the outputs in play: real words where the word list and My Texts
// hold enough of them, else made syllables joined into words. The focus output stands in
// at least a third of the words, and the outputs still to be judged get presses enough to
// be judged on. Deterministic given the random source.
import type { CorpusWord, PracticeCorpus } from './corpus';
import { ASAT, outputClass, VIRAMA } from './outputs';
import { canWrite, makeSyllable, pick, writingOf, type Random, type Weight, type Writing } from './writing';
import { splitKeyOutputs } from '../keyboard/tokenize';

export const TEXT_LENGTH = { min: 60, max: 120 } as const;
/** Real words practice needs, made only of outputs in play, before it draws texts from them. */
export const MIN_REAL_WORDS = 15;
/** Of the words of a text, at least one in FOCUS_SHARE holds the focus. */
export const FOCUS_SHARE = 3;
/** How likely a word beyond the focus's share holds the focus all the same. */
const FOCUS_CHANCE = 0.4;
/** Syllables a made word has: one to three, two the most often. */
const SYLLABLES: readonly [number, number][] = [
  [1, 0.35],
  [2, 0.45],
  [3, 0.2],
];
/** How likely a made word is a number, and how likely one ends in a mark, where those are in play. */
const NUMBER_CHANCE = 0.08;
const MARK_CHANCE = 0.12;
const OPENING = '(';
const CLOSING = ')';
/** Draws of a word before a text gives up fitting one into its length. */
const FIT_TRIES = 12;

export interface TextRequest {
  readonly corpus: PracticeCorpus;
  /** Signs no pairing of the texts reaches (`looseSigns`). */
  readonly loose: ReadonlySet<string>;
  readonly inPlay: readonly string[];
  /** The output furthest from the target: in at least a third of the words. */
  readonly focus: string;
  /**
   * Outputs that need presses to be judged on (new ones), with the presses each should get;
   * where the text has room, words are made around them until they have.
   */
  readonly wanted?: ReadonlyMap<string, number>;
  readonly random: Random;
}

export interface PracticeText {
  readonly text: string;
  readonly source: 'words' | 'syllables';
}

/** The words of the word list and My Texts made only of outputs in play. */
export function wordsInPlay(corpus: PracticeCorpus, inPlay: readonly string[]): CorpusWord[] {
  const playing = new Set(inPlay);
  return corpus.words.filter((w) => w.outputs.every((o) => playing.has(o)));
}

const holds = (outputs: readonly string[], output: string) => outputs.includes(output);

interface Draft {
  readonly words: string[];
  length: number;
  focusWords: number;
  readonly counts: Map<string, number>;
}

function add(draft: Draft, word: string, outputs: readonly string[], focus: string) {
  draft.words.push(word);
  draft.length += (draft.words.length > 1 ? 1 : 0) + word.length;
  if (holds(outputs, focus)) draft.focusWords++;
  for (const o of outputs) draft.counts.set(o, (draft.counts.get(o) ?? 0) + 1);
}

/**
 * What the next word must hold: the focus while it is short of its share (and now and then
 * beyond it), else the wanted output furthest short of its presses, else anything.
 */
function nextNeed(draft: Draft, focus: string, wanted: ReadonlyMap<string, number>, random: Random): string | null {
  if (draft.focusWords * FOCUS_SHARE < draft.words.length + 1 || random() < FOCUS_CHANCE) return focus;
  let need: string | null = null;
  let short = 0;
  for (const [output, presses] of wanted) {
    const missing = presses - (draft.counts.get(output) ?? 0);
    if (missing > short) [need, short] = [output, missing];
  }
  return need;
}

const unmet = (draft: Draft, wanted: ReadonlyMap<string, number>) =>
  [...wanted].some(([output, presses]) => (draft.counts.get(output) ?? 0) < presses);

/**
 * Words until the text reaches a length drawn in its range, and on while a wanted output is
 * short of its presses and there is room. `word` gives a word holding its need (or any word
 * for null), with its outputs, or null where it has none. A `strict` text is only one that
 * gives every wanted output its presses.
 */
function compose(
  request: TextRequest,
  word: (need: string | null) => { text: string; outputs: readonly string[] } | null,
  strict: boolean,
): string | null {
  const { focus, random } = request;
  const wanted = request.wanted ?? new Map<string, number>();
  const draft: Draft = { words: [], length: 0, focusWords: 0, counts: new Map() };
  const goal = TEXT_LENGTH.min + Math.floor(random() * (TEXT_LENGTH.max - TEXT_LENGTH.min - 10));
  while (draft.length < goal || (unmet(draft, wanted) && draft.length < TEXT_LENGTH.max - 2)) {
    const need = nextNeed(draft, focus, wanted, random);
    let fitted = false;
    for (let tries = 0; tries < FIT_TRIES && !fitted; tries++) {
      const next = word(need);
      if (!next) break;
      if (draft.length + 1 + next.text.length > TEXT_LENGTH.max) continue;
      add(draft, next.text, next.outputs, focus);
      fitted = true;
    }
    if (!fitted) break;
  }
  const whole = draft.focusWords * FOCUS_SHARE >= draft.words.length && !(strict && unmet(draft, wanted));
  return whole && draft.length >= TEXT_LENGTH.min ? draft.words.join(' ') : null;
}

/**
 * A text of real words, or null where they cannot make one: too few, none with the focus, too
 * long to give the focus its share or a new output the presses it is judged on.
 */
function fromWords(request: TextRequest, words: readonly CorpusWord[], weight: Weight): string | null {
  const { focus, random } = request;
  const withFocus = words.filter((w) => holds(w.outputs, focus));
  if (words.length < MIN_REAL_WORDS || withFocus.length === 0) return null;
  let last: CorpusWord | undefined;
  const wordWeight = (w: CorpusWord) => (w === last && words.length > 1 ? 0 : Math.max(...w.outputs.map(weight)));
  return compose(
    request,
    (need) => {
      const pool = need === null ? words : words.filter((w) => holds(w.outputs, need));
      const chosen = pick(pool.length > 0 ? pool : words, wordWeight, random);
      last = chosen;
      return chosen ? { text: chosen.text, outputs: chosen.outputs } : null;
    },
    true,
  );
}

function syllableCount(random: Random): number {
  let at = random();
  for (const [count, chance] of SYLLABLES) {
    at -= chance;
    if (at < 0) return count;
  }
  return 1;
}

/** A number of one to four digits in play, holding `must` where it is a digit. */
function makeNumber(w: Writing, weight: Weight, random: Random, must: string | null): string[] {
  const digits = Array.from({ length: 1 + Math.floor(random() * 4) }, () => pick(w.digits, weight, random)!);
  if (must !== null) digits[Math.floor(random() * digits.length)] = must;
  return digits;
}

/** A made word holding `must` (where it can), of syllables, or a number, with a mark where one falls to it. */
function makeWord(w: Writing, weight: Weight, random: Random, must: string | null): string[] | null {
  const kind = must === null ? null : outputClass(must);
  if (kind === 'digit' || (must === null && w.digits.length > 0 && random() < NUMBER_CHANCE)) {
    return makeNumber(w, weight, random, must);
  }
  const mark =
    kind === 'mark' ? must : w.marks.length > 0 && random() < MARK_CHANCE ? pick(w.marks, weight, random)! : null;
  const inWord = kind === 'base' || kind === 'sign' ? must : null;
  // A virama stacks the next syllable's consonant: its syllable is never a word's last. An
  // asat closes the syllable before its own, so one after a bare consonant needs a second.
  const count = Math.max(syllableCount(random), inWord === VIRAMA || inWord === ASAT ? 2 : 1);
  const at =
    inWord === null
      ? -1
      : inWord === ASAT
        ? 1 + Math.floor(random() * (count - 1))
        : Math.floor(random() * (inWord === VIRAMA ? count - 1 : count));
  const outputs: string[] = [];
  for (let i = 0; i < count; i++) {
    const stacked = outputs[outputs.length - 1] === VIRAMA;
    const options = { stacked, mayStack: i < count - 1, opensWord: i === 0 };
    const syllable =
      (i === at ? makeSyllable(w, weight, random, { ...options, must: inWord! }) : null) ??
      makeSyllable(w, weight, random, options);
    if (!syllable) return null;
    outputs.push(...syllable);
  }
  if (mark === OPENING) return [OPENING, ...outputs, ...(w.marks.includes(CLOSING) ? [CLOSING] : [])];
  if (mark === CLOSING && w.marks.includes(OPENING)) return [OPENING, ...outputs, CLOSING];
  return mark === null ? outputs : [...outputs, mark];
}

/** A text of made syllables. */
function fromSyllables(request: TextRequest, w: Writing, weight: Weight): string | null {
  return compose(
    request,
    (need) => {
      const outputs = makeWord(w, weight, request.random, need);
      if (!outputs) return null;
      const text = outputs.join('');
      // What the learner types is the text: judged by the outputs it splits into.
      return { text, outputs: splitKeyOutputs(text) ?? outputs };
    },
    false,
  );
}

/**
 * A text for the outputs in play, around the focus. Real words come first; where they
 * cannot make a text, made syllables do. Null only where nothing in play can be written
 * (no base in play).
 */
export function makeText(request: TextRequest): PracticeText | null {
  const { corpus, loose, inPlay, focus } = request;
  const w = writingOf(corpus, loose, inPlay);
  if (w.bases.length === 0) return null;
  const wanted = request.wanted ?? new Map<string, number>();
  const weight: Weight = (o) => (o === focus ? 3 : wanted.has(o) ? 2 : 1);
  const words = fromWords(request, wordsInPlay(corpus, inPlay), weight);
  if (words !== null) return { text: words, source: 'words' };
  // A focus no made word can hold leaves the text to the other outputs.
  const aim = canWrite(w, focus) ? request : { ...request, focus: w.bases[0] };
  for (let tries = 0; tries < FIT_TRIES; tries++) {
    const made = fromSyllables(aim, w, weight);
    if (made !== null) return { text: made, source: 'syllables' };
  }
  return null;
}
