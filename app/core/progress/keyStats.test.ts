import { describe, expect, it } from 'vitest';
import {
  INITIAL_STATS,
  applyStatsEvent,
  drainStats,
  expectedOutput,
  keyEventsBetween,
  mergeTallies,
  sessionEventsBetween,
  wordsPerMinute,
  type KeySnapshot,
  type StatsEvent,
  type StatsState,
} from './keyStats';

const KA = '\u1000'; // U
const KI = '\u102D'; // D
const AA_AI = '\u102B\u1032'; // Shift+Y, one output of two characters

const fold = (events: StatsEvent[], from: StatsState = INITIAL_STATS) => events.reduce(applyStatsEvent, from);
const start = (at: number, wallClock = 1_700_000_000_000): StatsEvent => ({
  type: 'start',
  page: '/learn/',
  at,
  wallClock,
});
const accept = (output: string, at: number): StatsEvent => ({ type: 'accept', output, at });
const refuse = (output: string, at: number): StatsEvent => ({ type: 'refuse', output, at });
const end = (at: number, figures?: { chars?: number; accuracy?: number; wpm?: number }): StatsEvent => ({
  type: 'end',
  at,
  figures,
});

/** Tallies as "output:accepted/refused/timed/timeMs". */
const tallies = (state: StatsState) =>
  Object.entries(state.keys)
    .map(([o, t]) => `${o}:${t.accepted}/${t.refused}/${t.timed}/${t.timeMs}`)
    .sort();

describe('the fold of key events', () => {
  it.each<[string, StatsEvent[], string[]]>([
    ['nothing yet', [], []],
    ['the first key of a session is not timed', [start(0), accept(KA, 500)], [`${KA}:1/0/0/0`]],
    [
      'each later key takes the time since the previous accepted one',
      [start(0), accept(KA, 100), accept(KI, 350), accept(KA, 500)],
      [`${KA}:2/0/1/150`, `${KI}:1/0/1/250`],
    ],
    [
      'a pause counts as 2 s at most',
      [start(0), accept(KA, 0), accept(KI, 9000)],
      [`${KA}:1/0/0/0`, `${KI}:1/0/1/2000`],
    ],
    [
      'refusals do not move the clock of the next accepted key',
      [start(0), accept(KA, 0), refuse(KI, 100), refuse(KI, 200), accept(KI, 400)],
      [`${KA}:1/0/0/0`, `${KI}:1/2/1/400`],
    ],
    [
      'the two-character output is one key',
      [start(0), accept(KA, 0), accept(AA_AI, 300)],
      [`${KA}:1/0/0/0`, `${AA_AI}:1/0/1/300`],
    ],
    [
      'space and signs outside the key map are typed but not tallied',
      [start(0), accept(' ', 0), accept('\u104F', 10), refuse(' ', 20)],
      [],
    ],
    [
      'a new session starts the clock afresh',
      [start(0), accept(KA, 0), start(5000), accept(KA, 5100)],
      [`${KA}:2/0/0/0`],
    ],
    [
      'keys outside a session still count',
      [accept(KA, 0), refuse(KI, 50), accept(KI, 100)],
      [`${KA}:1/0/0/0`, `${KI}:1/1/1/100`],
    ],
  ])('%s', (_name, events, expected) => {
    expect(tallies(fold(events))).toEqual(expected);
  });

  it.each<[string, StatsEvent[], object[]]>([
    [
      'an exercise: from the first key to the end, accepted against all presses',
      [
        start(0),
        accept(KA, 1000),
        refuse(KI, 1100),
        accept(KI, 1500),
        accept(' ', 2000),
        accept(KA, 13000),
        end(13000),
      ],
      [{ page: '/learn/', startedAt: 1_700_000_000_000, durationMs: 12000, chars: 4, accuracy: 80, wpm: 4 }],
    ],
    [
      'figures a page gives win over the derived ones',
      [start(0), accept(KA, 0), refuse(KI, 10), end(60000, { accuracy: 67, chars: 10 })],
      [{ page: '/learn/', startedAt: 1_700_000_000_000, durationMs: 60000, chars: 10, accuracy: 67, wpm: 2 }],
    ],
    [
      'a round summary with no keys runs from its start',
      [start(2000), end(32000, { chars: 25, accuracy: 90 })],
      [{ page: '/learn/', startedAt: 1_700_000_000_000, durationMs: 30000, chars: 25, accuracy: 90, wpm: 10 }],
    ],
    ['a session in which nothing was typed is not kept', [start(0), end(60000)], []],
    ['a dropped session is not kept', [start(0), accept(KA, 10), { type: 'drop' }, end(100)], []],
    ['an end with no session is nothing', [accept(KA, 10), end(100)], []],
    [
      'the two-character output counts two characters',
      [start(0), accept(KA, 0), accept(AA_AI, 1200), end(1200)],
      [{ page: '/learn/', startedAt: 1_700_000_000_000, durationMs: 1200, chars: 3, accuracy: 100, wpm: 30 }],
    ],
  ])('session: %s', (_name, events, expected) => {
    expect(fold(events).sessions).toEqual(expected);
  });

  it('drains what was gathered and keeps an open session', () => {
    const state = fold([start(0), accept(KA, 0), end(100), start(200), accept(KI, 300)]);
    const drained = drainStats(state);
    expect(Object.keys(drained.keys)).toEqual([KA, KI]);
    expect(drained.sessions).toHaveLength(1);
    expect(drained.state.keys).toEqual({});
    expect(drained.state.sessions).toEqual([]);
    expect(tallies(fold([accept(KA, 400), end(400)], drained.state))).toEqual([`${KA}:1/0/1/100`]);
    expect(fold([end(400)], drained.state).sessions[0]).toMatchObject({ chars: 1, durationMs: 100 });
  });

  it('merges tallies output by output', () => {
    const a = fold([start(0), accept(KA, 0), accept(KA, 100)]).keys;
    const b = fold([start(0), accept(KA, 0), refuse(KI, 5), accept(KI, 300)]).keys;
    expect(mergeTallies(a, b)).toEqual({
      [KA]: { accepted: 3, refused: 0, timed: 1, timeMs: 100 },
      [KI]: { accepted: 1, refused: 1, timed: 1, timeMs: 300 },
    });
  });

  it('reads words a minute over at least a second', () => {
    expect([wordsPerMinute(50, 60000), wordsPerMinute(1, 0), wordsPerMinute(0, 5000)]).toEqual([10, 12, 0]);
  });
});

describe('the output a target awaits', () => {
  it.each([
    [KA + KI, '', KA],
    [KA + KI, KA, KI],
    [KA + KI, KA + KI, null],
    [KA + AA_AI, KA, AA_AI],
    ['\u102B', '', '\u102B'],
    [' ' + KA, '', ' '],
  ])('%j after %j: %j', (target, typed, output) => {
    expect(expectedOutput(target, typed)).toBe(output);
  });
});

describe('key events told from two reports of a page', () => {
  const snap = (target: string, typed: string, refused = 0, completed = 0): KeySnapshot => ({
    target,
    typed,
    refused,
    completed,
  });
  it.each<[string, KeySnapshot, KeySnapshot, StatsEvent[]]>([
    ['an accepted key', snap(KA + KI, ''), snap(KA + KI, KA), [accept(KA, 7)]],
    ['Shift+Y in one press', snap(KA + AA_AI, KA), snap(KA + AA_AI, KA + AA_AI), [accept(AA_AI, 7)]],
    ['a refused key counts against the awaited output', snap(KA + KI, KA, 2), snap(KA + KI, KA, 3), [refuse(KI, 7)]],
    [
      'a refusal where the two-character output is due',
      snap(KA + AA_AI, KA, 0),
      snap(KA + AA_AI, KA, 1),
      [refuse(AA_AI, 7)],
    ],
    ['a refusal with the target complete is nothing', snap(KA, KA, 0), snap(KA, KA, 1), []],
    [
      'the key that completes a target that is replaced at once',
      snap(KA + KI, KA, 0, 4),
      snap('\u1001', '', 0, 5),
      [accept(KI, 7)],
    ],
    ['a target of one output replaced by the next', snap(AA_AI, '', 1, 30), snap(KA, '', 1, 42), [accept(AA_AI, 7)]],
    ['a skip to another target', snap(KA + KI, KA, 0, 4), snap('\u1001', '', 0, 4), []],
    ['Backspace', snap(KA + KI, KA), snap(KA + KI, ''), []],
    ['a pasted run of text', snap(KA + KI + KA, ''), snap(KA + KI + KA, KA + KI), []],
    ['a field edit that is no extension', snap(KA + KI, KA), snap(KA + KI, KI + KA), []],
    ['a key that changed nothing (Shift)', snap(KA, ''), snap(KA, ''), []],
    ['counts that went down (a new round)', snap(KA, '', 5, 9), snap(KA, '', 0, 0), []],
  ])('%s', (_name, before, after, events) => {
    expect(keyEventsBetween(before, after, 7)).toEqual(events);
  });
});

describe('session events told from two reports of a page', () => {
  const s = (active: boolean, ended: number) => ({ active, ended });
  const START = { type: 'start', page: '/game/', at: 5, wallClock: 99 };
  const END = { type: 'end', at: 5, figures: undefined };
  it.each<[string, { active: boolean; ended: number }, { active: boolean; ended: number }, object[]]>([
    ['a part shown with its session under way', s(false, 0), s(true, 0), [START]],
    ['a round that ends', s(true, 0), s(false, 1), [END]],
    ['a word run that ends while the next begins', s(true, 1), s(true, 2), [END, START]],
    ['Play Again after the results', s(false, 1), s(true, 0), [START]],
    ['a round left before its end', s(true, 0), s(false, 0), [{ type: 'drop' }]],
    ['nothing changed', s(true, 3), s(true, 3), []],
    ['an end seen with no session under way', s(false, 0), s(false, 1), []],
  ])('%s', (_name, before, after, events) => {
    expect(sessionEventsBetween(before, after, '/game/', 5, 99)).toEqual(events);
  });
});
