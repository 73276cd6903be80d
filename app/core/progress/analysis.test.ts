import { describe, expect, it } from 'vitest';
import { activityKind } from '../../routes';
import type { KeyTallies, SessionRecord } from './keyStats';
import {
  errorRateLowerBound,
  formatDuration,
  hasProgress,
  keyFigureRows,
  recentSessionRows,
  recordedActivities,
  seriesTimes,
  sessionsOf,
  keyHeat,
  sessionSeries,
  totals,
  weakestOutputs,
} from './analysis';

const KA = '\u1000'; // u
const THA = '\u1011'; // x
const YA = '\u103B'; // s
const SHA = '\u1049'; // 9
const tally = (accepted: number, refused: number, timed = 0, timeMs = 0) => ({ accepted, refused, timed, timeMs });

describe('weak keys from evidence', () => {
  // Shifted outputs: Shift+1, Shift+2, Shift+3, Shift+7.
  const [LLA, DDHA, TTA, RA] = ['\u1020', '\u100E', '\u100B', '\u101B'];
  // Ten timed presses at 300 ms: a sure, steady key.
  const steady = tally(10, 0, 10, 3000);

  it.each<[string, number, number, number]>([
    ['no press', 0, 0, 0],
    ['no miss in five', 0, 5, 0],
    ['one slip in five', 1, 5, 0.046],
    ['two in ten', 2, 10, 0.069],
    ['two in five', 2, 5, 0.143],
    ['every press', 5, 5, 0.649],
  ])('error rate bound: %s', (_name, refused, presses, bound) => {
    expect(errorRateLowerBound(refused, presses)).toBeCloseTo(bound, 3);
  });

  it.each<[string, KeyTallies, string[]]>([
    ['nothing recorded', {}, []],
    ['never missed and few presses: not listed', { [KA]: tally(2, 0), [YA]: tally(1, 0, 1, 2000) }, []],
    ['one slip in five is not weak', { [KA]: tally(4, 1) }, []],
    ['one miss in one press is too few to judge', { [KA]: tally(0, 1) }, []],
    [
      'by the bound of the error rate: 2 of 5 before 2 of 10',
      { [KA]: tally(8, 2), [YA]: tally(3, 2), [THA]: steady },
      [YA, KA],
    ],
    ['outputs outside the key map are left out', { ' ': tally(5, 5), [KA]: tally(0, 0) }, []],
    [
      'clearly slower than the usual of its kind',
      { [KA]: steady, [YA]: steady, [THA]: steady, [SHA]: tally(10, 0, 10, 7000) },
      [SHA],
    ],
    [
      'one slow press after a pause does not make a key slow',
      { [KA]: steady, [YA]: steady, [THA]: steady, [SHA]: tally(11, 0, 10, 2700 + 2000) },
      [],
    ],
    ['with fewer than three timed keys there is no usual pace', { [KA]: steady, [SHA]: tally(10, 0, 10, 9000) }, []],
    [
      'shifted keys against shifted keys: slower than the plain ones, as usual for Shift',
      {
        [KA]: steady,
        [YA]: steady,
        [THA]: steady,
        [LLA]: tally(10, 0, 10, 8000),
        [DDHA]: tally(10, 0, 10, 8500),
        [TTA]: tally(10, 0, 10, 8200),
        [RA]: tally(10, 0, 10, 20000),
      },
      [RA],
    ],
    [
      'missed keys before slow ones',
      { [KA]: steady, [YA]: tally(3, 2), [THA]: steady, [SHA]: tally(10, 0, 10, 7000) },
      [YA, SHA],
    ],
  ])('%s', (_name, keys, order) => {
    expect(weakestOutputs(keys).map((f) => f.output)).toEqual(order);
  });

  it('says why each key is listed, with the key that types it, five at most', () => {
    const keys = Object.fromEntries([...'\u1000\u1001\u1002\u1004\u1005\u1006'].map((o, i) => [o, tally(10, i + 1)]));
    const weakest = weakestOutputs(keys);
    expect(weakest.map((f) => f.output)).toEqual(['\u1006', '\u1005', '\u1004', '\u1002', '\u1001']);
    expect(weakest[0]).toMatchObject({ key: 'q', shift: false, reason: { kind: 'errors', refused: 6, presses: 16 } });
    const slow = weakestOutputs({ [KA]: steady, [YA]: steady, [THA]: steady, [SHA]: tally(10, 0, 10, 7000) })[0];
    expect(slow).toMatchObject({ key: '9', shift: false, reason: { kind: 'slow', usualMs: 300 } });
    // 7000 ms less the 2000 ms the slowest press may have taken, over the other nine.
    expect(slow.reason.kind === 'slow' && slow.reason.meanMs).toBeCloseTo(5000 / 9, 6);
  });

  it('weighs a key by how weak it is', () => {
    const [more, less] = weakestOutputs({ [KA]: tally(8, 2), [YA]: tally(3, 2) });
    expect(more.weight).toBeCloseTo(0.143, 3);
    expect(less.weight).toBeCloseTo(0.069, 3);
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
    // 7 types \u1047 alone and \u101B with Shift.
    const heat = keyHeat({ '\u1047': tally(3, 0), '\u101B': tally(0, 1) }, 'errors');
    expect([...heat.entries()].map(([key, h]) => [key, h.step, h.title])).toEqual([['7', 4, '25% wrong of 4 presses']]);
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
    kind: 'typing',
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
      adaptiveSpeed: [],
      adaptiveAccuracy: [],
    });
    expect([hasProgress({}, []), hasProgress({}, sessions), hasProgress({ [KA]: tally(0, 1) }, [])]).toEqual([
      false,
      true,
      true,
    ]);
  });

  it('charts the arcade rounds apart by their hits, and adaptive practice apart by characters a minute, and counts both in the totals', () => {
    const typing = (page: string, startedAt: number, chars: number, wpm: number, accuracy: number): SessionRecord => ({
      ...session(startedAt, 60000, chars, wpm),
      page,
      accuracy,
    });
    // Two characters a round more than its hits: one press of the two-character output each.
    const arcade = (page: string, startedAt: number, hits: number, accuracy: number): SessionRecord => ({
      ...session(startedAt, 60000, hits + 1, 99),
      page,
      kind: 'arcade',
      hits,
      accuracy,
    });
    // 90 characters over 40 s: 135 a minute, whatever its words a minute were rounded to.
    const adaptive: SessionRecord = {
      ...session(7, 40_000, 90, 27),
      page: '/practice/',
      kind: 'adaptive',
      accuracy: 97,
    };
    const sessions = [
      arcade('/game/fruit-ninja/', 4, 31, 62),
      typing('/learn/', 1, 19, 21, 86),
      adaptive,
      arcade('/game/bird/', 2, 12, 75),
      typing('/game/car/', 5, 40, 48, 95),
      arcade('/game/underwater/', 3, 20, 100),
      typing('/dictionary/learn/', 6, 52, 30, 100),
    ];
    expect(sessionSeries(sessions)).toEqual({
      wpm: [21, 48, 30],
      accuracy: [86, 95, 100],
      hits: [12, 20, 31],
      arcadeAccuracy: [75, 100, 62],
      adaptiveSpeed: [135],
      adaptiveAccuracy: [97],
    });
    expect(totals(sessions).chars).toBe(19 + 40 + 52 + 12 + 20 + 31 + 90);
  });

  it.each([
    [0, '0 s'],
    [20, '0.1 s'],
    [420, '0.4 s'],
    [7_000, '7 s'],
    [9_940, '9.9 s'],
    [9_960, '10 s'],
    [44_600, '45 s'],
    [60_000, '1 min'],
    [99_000, '1 min 39 s'],
    [3_599_000, '59 min 59 s'],
    [7_500_000, '2 h 05 min'],
  ])('%i ms reads %s', (ms, text) => {
    expect(formatDuration(ms)).toBe(text);
  });
});

describe('the tables of the progress page', () => {
  const II = '\u102E'; // Shift + D

  it('lists the key figures most often wrong first, then the slowest, with Shift named', () => {
    const rows = keyFigureRows({
      [KA]: tally(9, 1, 8, 3280),
      [II]: tally(1, 3),
      [THA]: tally(4, 0, 3, 2700),
      [YA]: tally(3, 0, 2, 600),
      [SHA]: tally(0, 0),
      'not a key': tally(3, 3),
    });
    expect(rows).toEqual([
      { output: II, key: 'Shift + D', presses: 4, wrong: 3, wrongShare: '75%', meanTime: '–' },
      { output: KA, key: 'U', presses: 10, wrong: 1, wrongShare: '10%', meanTime: '0.41 s' },
      { output: THA, key: 'X', presses: 4, wrong: 0, wrongShare: '0%', meanTime: '0.90 s' },
      { output: YA, key: 'S', presses: 3, wrong: 0, wrongShare: '0%', meanTime: '0.30 s' },
    ]);
  });

  const record = (page: string, startedAt: number, finished: boolean, wpm = 24): SessionRecord => {
    const base = {
      id: `s${startedAt}`,
      page,
      startedAt,
      durationMs: 99_000,
      activeMs: 99_000,
      finished,
      chars: 19,
      accuracy: 86,
      wpm,
    };
    const kind = activityKind(page);
    return kind === 'arcade' ? { ...base, kind, hits: 19 } : { ...base, kind };
  };

  it('lists sessions newest first with the menu name of each page, and no speed for the arcade games', () => {
    // Local times, so that the test holds in any time zone.
    const at = (day: number, hour: number, minute: number) => new Date(2026, 11, day, hour, minute).getTime();
    const rows = recentSessionRows([
      record('/learn/', at(16, 9, 5), true),
      record('/game/fruit-ninja/', at(17, 14, 30), false, 6),
      record('/dictionary/learn/', at(17, 8, 0), true, 31),
      record('/somewhere/', at(1, 23, 59), false),
    ]);
    expect(rows.map((row) => ({ ...row, id: undefined }))).toEqual([
      {
        when: '17 Dec 2026, 14:30',
        activity: 'Fruit Ninja Typing',
        active: '1 min 39 s',
        speed: '–',
        accuracy: '86%',
        state: 'Unfinished',
      },
      {
        when: '17 Dec 2026, 08:00',
        activity: 'Dictionary Typing',
        active: '1 min 39 s',
        speed: '31',
        accuracy: '86%',
        state: 'Finished',
      },
      {
        when: '16 Dec 2026, 09:05',
        activity: 'Learn Typing',
        active: '1 min 39 s',
        speed: '24',
        accuracy: '86%',
        state: 'Finished',
      },
      {
        when: '1 Dec 2026, 23:59',
        activity: '/somewhere/',
        active: '1 min 39 s',
        speed: '24',
        accuracy: '86%',
        state: 'Unfinished',
      },
    ]);
  });

  it.each([
    ['/game/normal/', 'Normal Typing Game'],
    ['/game/dictionary/', 'Dictionary Typing Game'],
    ['/game/car/', 'Racing Car Typing'],
    ['/game/bird/', 'Bird Typing'],
    ['/game/underwater/', 'Underwater Sea Animal Typing'],
    ['/learn/#my-texts', 'My Texts'],
    ['/practice/', 'Adaptive Practice'],
  ])('names %s as its menu does', (page, name) => {
    expect(recentSessionRows([record(page, 1, true)])[0].activity).toBe(name);
  });

  it('shows a short session to a tenth of a second, and no speed beside nothing timed', () => {
    const short = (activeMs: number) => ({ ...record('/learn/#my-texts', 1, true, 36), activeMs });
    expect(recentSessionRows([short(420), short(0)]).map((row) => [row.active, row.speed])).toEqual([
      ['0.4 s', '36'],
      ['0 s', '–'],
    ]);
  });

  it('offers the activities recorded, in menu order with My Texts after the lessons, and shows one alone', () => {
    const sessions = [
      record('/game/bird/', 3, true),
      record('/learn/#my-texts', 2, true),
      record('/learn/', 1, true),
      record('/learn/#my-texts', 4, false),
      record('/somewhere/', 5, true),
    ];
    expect(recordedActivities(sessions).map((a) => a.title)).toEqual(['Learn Typing', 'My Texts', 'Bird Typing']);
    expect(sessionsOf(sessions, '/learn/#my-texts').map((s) => s.startedAt)).toEqual([2, 4]);
    expect(sessionsOf(sessions, null)).toBe(sessions);
  });

  it('keeps the latest 20 sessions only, and gives the chart points their times in chart order', () => {
    const many = Array.from({ length: 25 }, (_, i) => record(i % 2 ? '/game/bird/' : '/learn/', 1000 + i, true));
    const rows = recentSessionRows(many);
    expect([rows.length, rows[0].id, rows[19].id]).toEqual([20, 's1024', 's1005']);
    expect(
      seriesTimes([
        record('/game/bird/', 30, true),
        record('/learn/', 20, true),
        record('/practice/', 40, true),
        record('/learn/', 10, true),
      ]),
    ).toEqual({ typing: [10, 20], arcade: [30], adaptive: [40] });
  });
});
