// What recording the learner's progress costs a key press: the fold of the step a
// press returned into the statistics, against the typing model's own judging of the
// same press, measured in the same run. Prints figures; asserts nothing.
//   npx tsx bench/key-stats.bench.ts
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { KEY_TABLE } from '../app/core/keyboard/keymap';
import { pressOf } from '../app/core/input/press';
import { INITIAL_STATS, applyStatsEvent, type StatsState } from '../app/core/progress/keyStats';
import { statsEventOf } from '../app/core/progress/progressRecorder';
import { pressTyping, startTyping, type KeyStep, type TypingState } from '../app/core/typing/typing';
import { distinctMeanings, toRecords } from '../app/core/words/wordlist';

const ROUNDS = 7;
const WRONG_EVERY = 7;
/** Passes over the list, so that a round takes long enough to time. */
const PASSES = 200;

/** Character -> the key value that types it; the targets keep to characters a single key types. */
const KEY_FOR = new Map<string, string>([[' ', ' ']]);
for (const { key, lower, shiftKey, upper } of KEY_TABLE) {
  KEY_FOR.set(lower, key);
  if (upper.length === 1) KEY_FOR.set(upper, shiftKey);
}

const list = toRecords(JSON.parse(readFileSync(resolve(import.meta.dirname, '../assets/englishtopwo.json'), 'utf8')));
const targets = distinctMeanings(list).filter((m) => [...m].every((ch) => KEY_FOR.has(ch)));

interface TargetPress {
  target: string;
  key: string;
}

// Every target typed through, with a wrong key now and then.
const presses: TargetPress[] = [];
for (let pass = 0; pass < PASSES; pass++) {
  for (const target of targets) {
    for (const ch of target) {
      if (presses.length % WRONG_EVERY === 0) presses.push({ target, key: '`' });
      presses.push({ target, key: KEY_FOR.get(ch)! });
    }
  }
}

/** The typing model alone; also gives the steps the fold takes. */
function judgeAll(): { ms: number; steps: KeyStep[] } {
  const steps: KeyStep[] = [];
  let state: TypingState = startTyping('');
  let target = '';
  const start = performance.now();
  for (const { target: next, key } of presses) {
    if (next !== target) {
      target = next;
      state = startTyping(target, state);
    }
    const result = pressTyping(state, target, pressOf(key));
    state = result.state;
    steps.push(result.step);
  }
  return { ms: performance.now() - start, steps };
}

function foldAll(steps: readonly KeyStep[]): { ms: number; stats: StatsState } {
  let stats = applyStatsEvent(INITIAL_STATS, {
    type: 'start',
    id: 'bench',
    page: '/learn/',
    kind: 'typing',
    at: 0,
    wallClock: 0,
  });
  const start = performance.now();
  for (let i = 0; i < steps.length; i++) {
    const event = statsEventOf(steps[i], i * 180);
    if (event) stats = applyStatsEvent(stats, event);
  }
  return { ms: performance.now() - start, stats };
}

const judged: number[] = [];
const folded: number[] = [];
let tallied = 0;
for (let round = 0; round < ROUNDS; round++) {
  const { ms, steps } = judgeAll();
  const fold = foldAll(steps);
  judged.push(ms);
  folded.push(fold.ms);
  tallied = Object.keys(fold.stats.keys).length;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const perKeyUs = (ms: number) => (ms * 1000) / presses.length;
const foldUs = perKeyUs(median(folded));
const judgeUs = perKeyUs(median(judged));
console.log(`key presses: ${presses.length} (${targets.length} targets, ${PASSES} passes), ${tallied} outputs tallied`);
console.log(`fold per key:           ${foldUs.toFixed(2)} µs (${(foldUs / 1000).toFixed(4)} ms; aim < 0.1 ms)`);
console.log(`page's own step per key: ${judgeUs.toFixed(2)} µs (reference, same run)`);
console.log(`fold / reference:       ${(foldUs / judgeUs).toFixed(2)}`);
