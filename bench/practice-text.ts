// What adaptive practice costs: making one text with 6, 40 and 94 outputs in play (median,
// 95th percentile and worst of 1,000), reading the program's text once a page opens, and
// what a key press adds (the text's own fold of the step) against the typing model's
// judging of the same press. Prints figures and the machine's load; asserts nothing.
//   npx tsx bench/practice-text.ts [--texts 1000]
import { execFileSync } from 'node:child_process';
import { parseArgs } from 'node:util';
import { pressOf } from '../app/core/input/press';
import { KEY_OF_OUTPUT } from '../app/core/keyboard/keymap';
import { buildCorpus } from '../app/core/practice/corpus';
import { MIN_PRESSES } from '../app/core/practice/keyFigures';
import type { PracticeWriting } from '../app/core/practice/model';
import { keyOrder } from '../app/core/practice/order';
import { makeText } from '../app/core/practice/textMaker';
import { startRun, stepRun, type TextRun } from '../app/core/practice/textRun';
import { looseSigns } from '../app/core/practice/writing';
import { awaitedOutput } from '../app/core/typing/target';
import { pressTyping, startTyping, type KeyStep, type TypingState } from '../app/core/typing/typing';
import { BUILTIN_LESSONS } from '../app/core/words/builtinLessons';
import { seeded } from '../app/shared/game/random';
import { SHIPPED_MEANINGS } from '../test/practice';

const { values } = parseArgs({ options: { texts: { type: 'string', default: '1000' } } });
const TEXTS = Number(values.texts);
const LESSONS = Object.values(BUILTIN_LESSONS).flat();

const quantile = (sorted: readonly number[], q: number) =>
  sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const ms = (value: number) => `${value.toFixed(3)} ms`;

function timed<T>(run: () => T): [T, number] {
  const start = performance.now();
  const result = run();
  return [result, performance.now() - start];
}

// Reading the program's text: what a page does once, after the word list and My Texts load.
const readings: number[] = [];
let writing: PracticeWriting = { corpus: buildCorpus([], []), loose: new Set<string>(), order: [] };
for (let i = 0; i < 20; i++) {
  const [built, took] = timed(() => {
    const corpus = buildCorpus(LESSONS, SHIPPED_MEANINGS);
    const loose = looseSigns(corpus);
    return { corpus, loose, order: keyOrder(corpus, loose) };
  });
  writing = built;
  readings.push(took);
}
readings.sort((a, b) => a - b);

console.log(`Making one text, ${TEXTS} texts each (focus in turn through the outputs in play):`);
console.log('outputs in play   median      p95        worst      made of words');
const texts: string[] = [];
for (const size of [6, 40, 94]) {
  const inPlay = writing.order.slice(0, size);
  // A new learner's first text wants presses of all six; later ones, of the newest output.
  const wanted = new Map(inPlay.slice(size === 6 ? 0 : -1).map((o) => [o, MIN_PRESSES + 1]));
  const random = seeded(size);
  const times: number[] = [];
  let words = 0;
  // Warm the engine up before timing.
  for (let i = 0; i < 100; i++) makeText({ ...writing, inPlay, focus: inPlay[i % size], wanted, random });
  for (let i = 0; i < TEXTS; i++) {
    const [made, took] = timed(() => makeText({ ...writing, inPlay, focus: inPlay[i % size], wanted, random }));
    times.push(took);
    if (made?.source === 'words') words++;
    if (made && texts.length < 200) texts.push(made.text);
  }
  times.sort((a, b) => a - b);
  console.log(
    `${String(size).padStart(15)}   ${ms(quantile(times, 0.5)).padEnd(10)}  ${ms(quantile(times, 0.95)).padEnd(10)} ${ms(times[times.length - 1]).padEnd(10)} ${words}`,
  );
}
console.log(
  `\nReading the program's text (corpus, loose signs, key order), once a page opens: median ${ms(quantile(readings, 0.5))}, worst ${ms(readings[readings.length - 1])}`,
);

// A key press: the typing model's judging, then what practice adds (the text's fold of the step).
const presses: { target: string; value: string }[] = [];
for (const target of texts) {
  let typed = '';
  for (;;) {
    const due = awaitedOutput(target, typed);
    if (due === undefined) break;
    presses.push({ target, value: due === ' ' ? ' ' : KEY_OF_OUTPUT.get(due)!.value });
    typed += due;
  }
}
const steps: KeyStep[] = [];
let state: TypingState = startTyping('');
let current = '';
const [, judging] = timed(() => {
  for (const { target, value } of presses) {
    if (target !== current) state = startTyping((current = target), state);
    const result = pressTyping(state, target, pressOf(value));
    state = result.state;
    steps.push(result.step);
  }
});
let run: TextRun = startRun('bench', 0, 0);
current = '';
const [, folding] = timed(() => {
  presses.forEach(({ target }, i) => {
    if (target !== current) run = startRun((current = target), i, 0);
    run = stepRun(run, steps[i], i * 200);
  });
});
const each = (total: number) => `${((total / presses.length) * 1000).toFixed(2)} µs`;
console.log(
  `A key press, over ${presses.length}: the typing model ${each(judging)}, practice's fold of its step ${each(folding)} more`,
);
console.log(`load: ${execFileSync('uptime', { encoding: 'utf8' }).trim()}`);
