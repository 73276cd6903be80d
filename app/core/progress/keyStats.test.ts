import { describe, expect, it } from 'vitest';
import {
  INITIAL_STATS,
  applyStatsEvent,
  asSessionRecord,
  drainStats,
  hasUnsaved,
  wordsPerMinute,
  type StatsEvent,
  type StatsState,
} from './keyStats';

const KA = '\u1000'; // U
const KI = '\u102D'; // D
const AA_AI = '\u102B\u1032'; // Shift+Y, one output of two characters

const fold = (events: StatsEvent[], from: StatsState = INITIAL_STATS) => events.reduce(applyStatsEvent, from);
const start = (at: number, wallClock = 1_700_000_000_000, id = 's1'): StatsEvent => ({
  type: 'start',
  id,
  page: '/learn/',
  kind: 'typing',
  at,
  wallClock,
});
const round = (at: number): StatsEvent => ({
  type: 'start',
  id: 's1',
  page: '/game/bird/',
  kind: 'arcade',
  at,
  wallClock: 1_700_000_000_000,
});
const accept = (output: string, at: number): StatsEvent => ({ type: 'accept', output, at });
const refuse = (output: string | null, at: number): StatsEvent => ({ type: 'refuse', output, at });
const remove = (chars: number, at: number): StatsEvent => ({ type: 'delete', chars, at });
const end = (at: number, figures?: { hits?: number; accuracy?: number; wpm?: number }): StatsEvent => ({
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
      'a slow press counts as 2 s at most',
      [start(0), accept(KA, 0), accept(KI, 4000)],
      [`${KA}:1/0/0/0`, `${KI}:1/0/1/2000`],
    ],
    [
      'the press after a pause of more than 5 s is not timed',
      [start(0), accept(KA, 0), accept(KI, 5001), accept(KA, 5301)],
      [`${KA}:2/0/1/300`, `${KI}:1/0/0/0`],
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

  const kept = { id: 's1', page: '/learn/', kind: 'typing', startedAt: 1_700_000_000_000, finished: true };
  const arcade = { ...kept, page: '/game/bird/', kind: 'arcade' };
  it.each<[string, StatsEvent[], object[]]>([
    [
      'an exercise: from the first key to the end, accepted against all presses, its 11 s pause not active',
      [
        start(0),
        accept(KA, 1000),
        refuse(KI, 1100),
        accept(KI, 1500),
        accept(' ', 2000),
        accept(KA, 13000),
        end(13000),
      ],
      [{ ...kept, durationMs: 12000, activeMs: 1000, chars: 4, accepted: 4, refused: 1, accuracy: 80, wpm: 48 }],
    ],
    [
      'a steady exercise with one 150 s pause keeps its speed',
      [
        start(0),
        ...[0, 500, 1000, 1500, 2000, 2500, 152_500, 153_000, 153_500, 154_000, 154_500, 155_000].map((at) =>
          accept(KA, at),
        ),
        end(155_000),
      ],
      [{ ...kept, durationMs: 155_000, activeMs: 5000, chars: 12, accepted: 12, refused: 0, accuracy: 100, wpm: 29 }],
    ],
    [
      'a gap of 5 s is typing, one of 5.001 s a pause',
      [
        start(0),
        accept(KA, 0),
        accept(KI, 5000),
        end(5000),
        start(6000, 1_700_000_000_000, 's2'),
        accept(KA, 6000),
        accept(KI, 11_001),
        end(11_001),
      ],
      [
        { ...kept, durationMs: 5000, activeMs: 5000, chars: 2, accepted: 2, refused: 0, accuracy: 100, wpm: 5 },
        // Under a second of typing reads as a second.
        { ...kept, id: 's2', durationMs: 5001, activeMs: 0, chars: 2, accepted: 2, refused: 0, accuracy: 100, wpm: 24 },
      ],
    ],
    [
      'figures a page gives win over the derived ones',
      [start(0), accept(KA, 0), refuse(KI, 10), end(3000, { accuracy: 0, wpm: 7 })],
      [{ ...kept, durationMs: 3000, activeMs: 3000, chars: 1, accepted: 1, refused: 1, accuracy: 0, wpm: 7 }],
    ],
    [
      'an arcade round keeps the hits its page counted, and its speed counts them',
      [round(0), accept(KA, 0), refuse(KI, 10), end(3000, { accuracy: 67, hits: 10 })],
      [
        {
          ...arcade,
          durationMs: 3000,
          activeMs: 3000,
          chars: 1,
          accepted: 1,
          refused: 1,
          hits: 10,
          accuracy: 67,
          wpm: 40,
        },
      ],
    ],
    [
      'a round summary with no keys runs from its start',
      [round(2000), end(32000, { hits: 25, accuracy: 90 })],
      [
        {
          ...arcade,
          durationMs: 30000,
          activeMs: 30000,
          chars: 0,
          accepted: 0,
          refused: 0,
          hits: 25,
          accuracy: 90,
          wpm: 10,
        },
      ],
    ],
    [
      'an arcade round left part-way counts a hit per accepted press, whatever its characters',
      [round(0), accept(AA_AI, 0), accept(KA, 1000), { type: 'drop' }],
      [
        {
          ...arcade,
          finished: false,
          durationMs: 1000,
          activeMs: 1000,
          chars: 3,
          accepted: 2,
          refused: 0,
          hits: 2,
          accuracy: 100,
          wpm: 24,
        },
      ],
    ],
    ['a session in which nothing was typed is not kept', [start(0), end(60000)], []],
    ['a session left with nothing typed is not kept', [start(0), { type: 'drop' }], []],
    [
      'a session left part-way is kept unfinished, up to its last press',
      [start(0), accept(KA, 10), refuse(KI, 200), accept(KI, 400), { type: 'drop' }, end(9000)],
      [
        {
          ...kept,
          finished: false,
          durationMs: 390,
          activeMs: 390,
          chars: 2,
          accepted: 2,
          refused: 1,
          accuracy: 67,
          wpm: 24,
        },
      ],
    ],
    [
      'a new session leaves the open one unfinished',
      [start(0), accept(KA, 0), accept(KI, 2000), start(9000, 1_700_000_000_000, 's2')],
      [
        {
          ...kept,
          finished: false,
          durationMs: 2000,
          activeMs: 2000,
          chars: 2,
          accepted: 2,
          refused: 0,
          accuracy: 100,
          wpm: 12,
        },
      ],
    ],
    ['an end with no session is nothing', [accept(KA, 10), end(100)], []],
    [
      'the two-character output counts two characters',
      [start(0), accept(KA, 0), accept(AA_AI, 1200), end(1200)],
      [{ ...kept, durationMs: 1200, activeMs: 1200, chars: 3, accepted: 2, refused: 0, accuracy: 100, wpm: 30 }],
    ],
    [
      'characters taken back with Backspace and typed again count once',
      [start(0), accept(KA, 0), accept(KI, 100), remove(1, 200), accept(KI, 300), end(300)],
      [{ ...kept, durationMs: 300, activeMs: 300, chars: 2, accepted: 3, refused: 0, accuracy: 100, wpm: 24 }],
    ],
    [
      'a round of wrong presses alone is kept, at 0 %',
      [start(0), refuse(null, 1000), refuse(null, 2000), end(27000)],
      [{ ...kept, durationMs: 26000, activeMs: 1000, chars: 0, accepted: 0, refused: 2, accuracy: 0, wpm: 0 }],
    ],
  ])('session: %s', (_name, events, expected) => {
    expect(fold(events).sessions).toEqual(expected);
  });

  it('drains what was gathered and keeps an open session', () => {
    const state = fold([start(0), accept(KA, 0), end(100), start(200, 1_700_000_000_000, 's2'), accept(KI, 300)]);
    const drained = drainStats(state);
    expect(Object.keys(drained.keys)).toEqual([KA, KI]);
    expect(drained.sessions.map((s) => [s.id, s.finished, s.chars])).toEqual([
      ['s1', true, 1],
      ['s2', false, 1],
    ]);
    expect(drained.state.keys).toEqual({});
    expect(drained.state.sessions).toEqual([]);
    expect([hasUnsaved(state), hasUnsaved(drained.state)]).toEqual([true, false]);
    // Nothing typed since: the open session is not given again; a press later gives it again, grown.
    expect(drainStats(drained.state).sessions).toEqual([]);
    expect(drainStats(fold([refuse(KA, 350)], drained.state)).sessions).toMatchObject([
      { id: 's2', finished: false, chars: 1, accuracy: 50, durationMs: 50 },
    ]);
    expect(tallies(fold([accept(KA, 400), end(400)], drained.state))).toEqual([`${KA}:1/0/1/100`]);
    expect(fold([end(400)], drained.state).sessions[0]).toMatchObject({ chars: 1, durationMs: 100 });
  });

  it('reads words a minute over at least a second', () => {
    expect([wordsPerMinute(50, 60000), wordsPerMinute(1, 0), wordsPerMinute(0, 5000)]).toEqual([10, 12, 0]);
  });
});

describe('a session read back from storage', () => {
  const stored = { id: 'r', page: '/game/bird/', startedAt: 5, durationMs: 9, activeMs: 8, finished: true };
  const figures = { chars: 4, accuracy: 80, wpm: 3 };
  it.each<[string, object, object | null]>([
    [
      'of the last release: the kind from its page, an arcade round its hits from its characters',
      { ...stored, ...figures },
      { ...stored, ...figures, kind: 'arcade', hits: 4 },
    ],
    [
      'of this version, as kept',
      { ...stored, ...figures, kind: 'arcade', hits: 2, accepted: 2, refused: 1 },
      { ...stored, ...figures, kind: 'arcade', hits: 2, accepted: 2, refused: 1 },
    ],
    [
      'its own kind before its page',
      { ...stored, ...figures, kind: 'typing', accepted: 4, refused: 1 },
      { ...stored, ...figures, kind: 'typing', accepted: 4, refused: 1 },
    ],
    [
      'of adaptive practice, kept apart',
      { ...stored, ...figures, page: '/practice/', kind: 'adaptive', accepted: 4, refused: 1 },
      { ...stored, ...figures, page: '/practice/', kind: 'adaptive', accepted: 4, refused: 1 },
    ],
    [
      'press counts only in pairs',
      { ...stored, ...figures, accepted: 4 },
      { ...stored, ...figures, kind: 'arcade', hits: 4 },
    ],
    ['of a kind this program does not know: not read', { ...stored, ...figures, kind: 'drill' }, null],
    ['without its figures: not read', stored, null],
  ])('%s', (_name, value, expected) => {
    expect(asSessionRecord(value)).toEqual(expected);
  });
});
