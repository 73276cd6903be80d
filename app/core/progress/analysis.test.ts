import { describe, expect, it } from 'vitest';
import type { KeyTallies, SessionRecord } from './keyStats';
import { formatDuration, hasProgress, keyHeat, sessionSeries, totals, weakestOutputs } from './analysis';

const KA = '\u1000'; // u
const THA = '\u1011'; // x
const YA = '\u103B'; // s
const SHA = '\u1049'; // Shift+9... any upper output of a key shares its key's heat
const tally = (accepted: number, refused: number, timed = 0, timeMs = 0) => ({ accepted, refused, timed, timeMs });

describe('weakestOutputs', () => {
  it.each<[string, KeyTallies, string[]]>([
    ['nothing recorded', {}, []],
    ['error rate first', { [KA]: tally(9, 1), [YA]: tally(1, 1), [THA]: tally(10, 0) }, [YA, KA, THA]],
    ['then the slower', { [KA]: tally(5, 0, 4, 4000), [YA]: tally(5, 0, 4, 2000), [THA]: tally(5, 0) }, [KA, YA, THA]],
    [
      'then the more pressed, then code point',
      { [YA]: tally(2, 0), [THA]: tally(4, 0), [KA]: tally(2, 0) },
      [THA, KA, YA],
    ],
    ['outputs outside the key map and unpressed ones are left out', { ' ': tally(5, 5), [KA]: tally(0, 0) }, []],
  ])('%s', (_name, keys, order) => {
    expect(weakestOutputs(keys).map((f) => f.output)).toEqual(order);
  });

  it('gives five at most, with the key that types each', () => {
    const keys = Object.fromEntries([...'\u1000\u1001\u1002\u1004\u1005\u1006'].map((o, i) => [o, tally(10, i)]));
    const weakest = weakestOutputs(keys);
    expect(weakest).toHaveLength(5);
    expect(weakest[0]).toMatchObject({ output: '\u1006', presses: 15, refused: 5, errorRate: 1 / 3, meanMs: null });
    expect(weakestOutputs({ [KA]: tally(3, 1, 2, 900) })[0]).toMatchObject({ key: 'u', shift: false, meanMs: 450 });
  });
});

describe('keyHeat', () => {
  it('colours a key by the error rate of both its outputs', () => {
    const heat = keyHeat({ [KA]: tally(18, 2), [THA]: tally(10, 0), [YA]: tally(3, 1) }, 'errors');
    expect([...heat.entries()].map(([key, h]) => `${key}:${h.step}`).sort()).toEqual(['s:4', 'u:3', 'x:0']);
    expect(heat.get('u')?.title).toBe('10% wrong of 20 presses');
  });

  it('colours by mean time in the speed mode, leaving untimed keys out', () => {
    const heat = keyHeat({ [KA]: tally(5, 0, 4, 1200), [THA]: tally(5, 0, 2, 3000), [YA]: tally(1, 0) }, 'speed');
    expect([...heat.entries()].map(([key, h]) => `${key}:${h.step}`).sort()).toEqual(['u:0', 'x:4']);
  });

  it('adds the shifted output to its key', () => {
    const heat = keyHeat({ [SHA]: tally(1, 1) }, 'errors');
    expect(heat.size).toBe(1);
    expect([...heat.values()][0].step).toBe(4);
  });
});

describe('totals, series and durations', () => {
  const session = (
    startedAt: number,
    activeMs: number,
    chars: number,
    wpm: number,
    finished = true,
  ): SessionRecord => ({
    page: '/learn/',
    startedAt,
    durationMs: activeMs + 150_000,
    activeMs,
    finished,
    chars,
    accuracy: 90,
    wpm,
  });

  it('sums the kept sessions, unfinished ones too, over active time, and orders the series by start', () => {
    const sessions = [session(3000, 60000, 100, 20), session(1000, 30000, 40, 16), session(2000, 20000, 52, 31, false)];
    expect(totals(sessions)).toEqual({ activeMs: 110000, chars: 192, sessions: 3, unfinished: 1 });
    expect(sessionSeries(sessions)).toEqual({
      wpm: [16, 31, 20],
      accuracy: [90, 90, 90],
      hits: [],
      arcadeAccuracy: [],
    });
    expect([hasProgress({}, []), hasProgress({}, sessions), hasProgress({ [KA]: tally(0, 1) }, [])]).toEqual([
      false,
      true,
      true,
    ]);
  });

  it('charts the arcade games apart from the typing-target pages', () => {
    const at = (page: string, startedAt: number, chars: number, wpm: number, accuracy: number): SessionRecord => ({
      ...session(startedAt, 60000, chars, wpm),
      page,
      accuracy,
    });
    const sessions = [
      at('/game/fruit-ninja/', 4, 31, 6, 62),
      at('/learn/', 1, 19, 21, 86),
      at('/game/bird/', 2, 12, 1, 75),
      at('/game/car/', 5, 40, 48, 95),
      at('/game/underwater/', 3, 20, 4, 100),
      at('/dictionary/learn/', 6, 52, 30, 100),
    ];
    expect(sessionSeries(sessions)).toEqual({
      wpm: [21, 48, 30],
      accuracy: [86, 95, 100],
      hits: [12, 20, 31],
      arcadeAccuracy: [75, 100, 62],
    });
  });

  it.each([
    [0, '0 s'],
    [44_600, '45 s'],
    [60_000, '1 min'],
    [99_000, '1 min 39 s'],
    [3_599_000, '59 min 59 s'],
    [7_500_000, '2 h 05 min'],
  ])('%i ms reads %s', (ms, text) => {
    expect(formatDuration(ms)).toBe(text);
  });
});
