import { describe, expect, it } from 'vitest';
import {
  INITIAL_STATS,
  applyStatsEvent,
  drainStats,
  wordsPerMinute,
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
const refuse = (output: string | null, at: number): StatsEvent => ({ type: 'refuse', output, at });
const remove = (chars: number, at: number): StatsEvent => ({ type: 'delete', chars, at });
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
      'a wrong press with no output due counts against no key',
      [start(0), refuse(null, 10), accept(KA, 20)],
      [`${KA}:1/0/0/0`],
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
    [
      'characters taken back with Backspace and typed again count once',
      [start(0), accept(KA, 0), accept(KI, 100), remove(1, 200), accept(KI, 300), end(300)],
      [{ page: '/learn/', startedAt: 1_700_000_000_000, durationMs: 300, chars: 2, accuracy: 100, wpm: 24 }],
    ],
    [
      'a round of wrong presses alone is kept, at 0 %',
      [start(0), refuse(null, 1000), refuse(null, 2000), end(27000)],
      [{ page: '/learn/', startedAt: 1_700_000_000_000, durationMs: 27000, chars: 0, accuracy: 0, wpm: 0 }],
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

  it('reads words a minute over at least a second', () => {
    expect([wordsPerMinute(50, 60000), wordsPerMinute(1, 0), wordsPerMinute(0, 5000)]).toEqual([10, 12, 0]);
  });
});
