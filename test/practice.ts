// Adaptive practice's tests: the program's Karen text as the built-in word list or a
// teacher's imported list gives it, and a scripted learner who types a text through the real
// typing model at a pace and with misses of their own.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pressOf } from '../app/core/input/press';
import { KEY_OF_OUTPUT } from '../app/core/keyboard/keymap';
import { buildCorpus } from '../app/core/practice/corpus';
import type { PracticeWriting } from '../app/core/practice/model';
import { keyOrder } from '../app/core/practice/order';
import { looseSigns } from '../app/core/practice/writing';
import { awaitedOutput } from '../app/core/typing/target';
import { pressTyping, startTyping, type KeyStep } from '../app/core/typing/typing';
import { BUILTIN_LESSONS } from '../app/core/words/builtinLessons';
import { toTypingOrder } from '../app/core/words/wordRules';
import { distinctMeanings, type WordRecord } from '../app/core/words/wordlist';

const LESSONS = Object.values(BUILTIN_LESSONS).flat();

/** The meanings of the shipped word list, as the page reads them. */
export const SHIPPED_MEANINGS: readonly string[] = distinctMeanings(
  JSON.parse(readFileSync(join(import.meta.dirname, '..', 'assets', 'englishtopwo.json'), 'utf8')) as WordRecord[],
);

/**
 * A teacher's list as the import keeps it (in typing order): the example list's words and the
 * everyday words of the built-in lessons, without the shipped list.
 */
export const IMPORTED_MEANINGS: readonly string[] = [
  ...readFileSync(join(import.meta.dirname, '..', 'examples', 'word-list.csv'), 'utf8')
    .split('\n')
    .slice(1)
    .map((line) => line.split(',')[1])
    .filter((meaning): meaning is string => meaning !== undefined && meaning !== ''),
  ...new Set(
    [...BUILTIN_LESSONS.intermediate, ...BUILTIN_LESSONS.advanced, ...BUILTIN_LESSONS.expert]
      .flatMap((text) => text.split(' '))
      .map(toTypingOrder),
  ),
];

/** What practice knows of the program's text with the built-in lessons and these meanings. */
export function practiceWriting(
  meanings: readonly string[] = SHIPPED_MEANINGS,
  extra: readonly string[] = [],
): PracticeWriting {
  const corpus = buildCorpus(LESSONS, [...meanings, ...extra]);
  const loose = looseSigns(corpus);
  return { corpus, loose, order: keyOrder(corpus, loose) };
}

export interface Learner {
  /** Milliseconds the learner takes for a press of the output due. */
  readonly ms: (output: string) => number;
  /** Whether they press a wrong key first where the output is due. */
  readonly misses?: (output: string) => boolean;
}

/** A key that does not type the output due. */
const wrongKey = (due: string) => (due === '`' ? '~' : '`');

/** The steps of typing `text` to its end, each at its time from `from`; the time of the last press. */
export function typeAs(learner: Learner, text: string, from: number): { steps: [KeyStep, number][]; end: number } {
  let state = startTyping(text);
  let at = from;
  const steps: [KeyStep, number][] = [];
  const press = (value: string) => {
    const result = pressTyping(state, text, pressOf(value, at));
    state = result.state;
    steps.push([result.step, at]);
  };
  while (!state.done) {
    const due = awaitedOutput(text, state.typed)!;
    if (learner.misses?.(due)) {
      at += learner.ms(due);
      press(wrongKey(due));
    }
    at += learner.ms(due);
    press(due === ' ' ? ' ' : KEY_OF_OUTPUT.get(due)!.value);
  }
  return { steps, end: at };
}
