// What recording the learner's progress costs a key press: the fold of one press
// (telling its events from the page's state before and after it, and folding them
// into the statistics), against the page's own judging of the same press through
// the typing convention, measured in the same run. Prints figures; asserts nothing.
//   npx tsx bench/key-stats.bench.ts
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { KEY_TABLE } from '../app/core/keymap';
import {
  INITIAL_STATS,
  applyStatsEvent,
  keyEventsBetween,
  type KeySnapshot,
  type StatsState,
} from '../app/core/keyStats';
import { INITIAL_TYPING_STATE, applyTypingEvent, type TypingState } from '../app/core/typing';
import { distinctMeanings, toRecords } from '../app/core/wordlist';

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

interface Press {
  target: string;
  key: string;
}

// Every target typed through, with a wrong key now and then.
const presses: Press[] = [];
for (let pass = 0; pass < PASSES; pass++) {
  for (const target of targets) {
    for (const ch of target) {
      if (presses.length % WRONG_EVERY === 0) presses.push({ target, key: '`' });
      presses.push({ target, key: KEY_FOR.get(ch)! });
    }
  }
}

/** The page's step alone; also gives the snapshots the fold reads. */
function judgeAll(): { ms: number; snapshots: KeySnapshot[] } {
  const snapshots: KeySnapshot[] = [];
  let state: TypingState = INITIAL_TYPING_STATE;
  let target = '';
  const start = performance.now();
  for (const press of presses) {
    if (press.target !== target) {
      target = press.target;
      state = INITIAL_TYPING_STATE;
    }
    state = applyTypingEvent(state, target, { type: 'keydown', key: press.key }).state;
    snapshots.push({ target, typed: state.typed, refused: state.refused, completed: 0 });
  }
  return { ms: performance.now() - start, snapshots };
}

function foldAll(snapshots: readonly KeySnapshot[]): { ms: number; stats: StatsState } {
  let stats = applyStatsEvent(INITIAL_STATS, { type: 'start', page: '/learn/', at: 0, wallClock: 0 });
  let before: KeySnapshot = { target: presses[0].target, typed: '', refused: 0, completed: 0 };
  const start = performance.now();
  for (let i = 0; i < snapshots.length; i++) {
    const after = snapshots[i];
    if (after.target !== before.target) before = { ...after, typed: '', refused: 0 };
    for (const event of keyEventsBetween(before, after, i * 180)) stats = applyStatsEvent(stats, event);
    before = after;
  }
  return { ms: performance.now() - start, stats };
}

const judged: number[] = [];
const folded: number[] = [];
let tallied = 0;
for (let round = 0; round < ROUNDS; round++) {
  const { ms, snapshots } = judgeAll();
  const fold = foldAll(snapshots);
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
