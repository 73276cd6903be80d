import { describe, expect, it } from 'vitest';
import { fileContent, fileSession, KA, MAY_1, THA } from '../../../test/progressFiles';
import {
  classCsv,
  classFile,
  classKeys,
  classRow,
  csvCell,
  DAY_MS,
  mergeClass,
  sortRows,
  type ClassFile,
  type ClassRow,
} from './classProgress';
import { packSessions, unpackSessions } from './packedSessions';
import type { ProgressFileContent } from './progressFile';

const file = (name: string, overrides: Partial<ProgressFileContent>): ClassFile =>
  classFile(name, fileContent(overrides));
const tally = (accepted: number, refused: number) => ({ accepted, refused, timed: 0, timeMs: 0 });

describe('the learners of a class', () => {
  // Naw Paw on two computers, the first of which wrote her file twice; Saw Htoo on one.
  const older = file('a-old', {
    machine: 'aaaa',
    exportedAt: MAY_1,
    keys: { [KA]: tally(10, 1) },
    sessions: [fileSession('s-1', MAY_1, { finished: false, chars: 10 })],
    inPlay: [KA],
  });
  const newer = file('a-new', {
    machine: 'aaaa',
    exportedAt: MAY_1 + DAY_MS,
    keys: { [KA]: tally(30, 3) },
    sessions: [fileSession('s-1', MAY_1), fileSession('s-2', MAY_1 + 1000)],
    inPlay: null,
  });
  const other = file('b', {
    machine: 'bbbb',
    exportedAt: MAY_1 + 2 * DAY_MS,
    learner: { id: 'lq-2-x', name: 'NAW  PAW' },
    keys: { [KA]: tally(5, 0), [THA]: tally(7, 7) },
    sessions: [fileSession('s-3', MAY_1 + 5000), fileSession('s-2', MAY_1 + 1000)],
  });
  const saw = file('c', { learner: { id: 'learner-1', name: 'Saw Htoo' }, sessions: [] });
  const learners = mergeClass([older, saw, other, newer]);

  it('are one a name, however many computers and files hold them', () => {
    expect(learners.map((l) => [l.name, l.computers, l.files])).toEqual([
      ['NAW  PAW', 2, ['b', 'a-new', 'a-old']],
      ['Saw Htoo', 1, ['c']],
    ]);
  });

  it('count each session once, as the newest file holding it has it', () => {
    const naw = learners[0];
    expect(unpackSessions(naw.sessions).map((s) => [s.id, s.finished])).toEqual([
      ['s-1', true],
      ['s-2', true],
      ['s-3', true],
    ]);
  });

  it('add up the keys of each computer’s newest file, and take the keys in play from the newest that has any', () => {
    expect(learners[0].keys).toEqual({ [KA]: tally(35, 3), [THA]: tally(7, 7) });
    expect(learners[0].inPlay).toEqual([KA, THA]);
    expect(classKeys(learners)).toEqual({ [KA]: { ...tally(75, 5), timed: 38, timeMs: 11_400 }, [THA]: tally(7, 7) });
  });
});

describe('a learner’s row', () => {
  const now = MAY_1 + 30 * DAY_MS;
  const session = (i: number, wpm: number, figures = {}) =>
    fileSession(`s-${i}`, now - (40 - i) * DAY_MS, { wpm, accuracy: 80 + (i % 20), ...figures });
  const rowOf = (sessions: ReturnType<typeof fileSession>[]) => classRow(mergeClass([file('f', { sessions })])[0], now);

  it('gives the last activity, the practice time lately and in all, and the sessions', () => {
    const row = rowOf([session(1, 10), session(35, 10, { activeMs: 90_000, durationMs: 120_000 }), session(38, 10)]);
    expect(row).toMatchObject({
      lastActive: now - 2 * DAY_MS + 60_000,
      recentMs: 150_000,
      allMs: 210_000,
      sessions: 3,
    });
  });

  it.each<[string, number[], number | null, ClassRow['trend']]>([
    ['no session', [], null, null],
    ['one session', [12], 12, null],
    [
      'the median of the last 10',
      [1, 1, 1, 1, 1, 50, 10, 12, 14, 16, 18, 20, 22, 24, 90],
      19,
      { direction: 'up', change: 18 },
    ],
    ['a speed that fell', [30, 30, 30, 20, 20, 20], 25, { direction: 'down', change: -10 }],
    ['a speed within 5 %', [40, 40, 40, 41, 41, 41], 41, { direction: 'steady', change: 1 }],
  ])('with %s has its speed and trend', (_, speeds, speed, trend) => {
    const row = rowOf(speeds.map((wpm, i) => session(i, wpm)));
    expect([row.speed, row.trend]).toEqual([speed, trend]);
  });

  it('leaves arcade rounds and sessions with nothing timed out of speed and accuracy', () => {
    const row = rowOf([
      session(1, 30, { accuracy: 90 }),
      session(2, 99, { kind: 'arcade', page: '/game/bird/', hits: 9, accuracy: 10 }),
      session(3, 99, { activeMs: 0, accuracy: 10 }),
    ]);
    expect([row.speed, row.accuracy, row.sessions]).toEqual([30, 90, 3]);
  });

  it('names its three weakest keys', () => {
    const row = classRow(mergeClass([file('f', { keys: { [KA]: tally(5, 5), [THA]: tally(8, 2) } })])[0], now);
    expect(row.weakest.map((w) => w.output)).toEqual([KA, THA]);
  });
});

describe('the class table', () => {
  const row = (name: string, speed: number | null, sessions: number): ClassRow => ({
    key: name.toLowerCase(),
    name,
    computers: 1,
    files: [],
    lastActive: null,
    recentMs: 0,
    allMs: 0,
    sessions,
    speed,
    accuracy: null,
    trend: null,
    weakest: [],
    inPlay: null,
  });
  const rows = [row('Saw', 20, 3), row('Naw', null, 9), row('Eh', 35, 3), row('Paw', 20, 1)];
  it.each<[string, Parameters<typeof sortRows>[1], string[]]>([
    ['by name', { column: 'name', descending: false }, ['Eh', 'Naw', 'Paw', 'Saw']],
    ['by name, the other way', { column: 'name', descending: true }, ['Saw', 'Paw', 'Naw', 'Eh']],
    ['by speed, none last', { column: 'speed', descending: false }, ['Paw', 'Saw', 'Eh', 'Naw']],
    ['by speed, fastest first, none still last', { column: 'speed', descending: true }, ['Eh', 'Paw', 'Saw', 'Naw']],
    ['by sessions, ties by name', { column: 'sessions', descending: true }, ['Naw', 'Eh', 'Saw', 'Paw']],
  ])('sorts %s', (_, order, names) => {
    expect(sortRows(rows, order).map((r) => r.name)).toEqual(names);
  });

  it.each([
    ['Naw Paw', 'Naw Paw'],
    ['\u1014\u1031\u102C\u103A', '\u1014\u1031\u102C\u103A'],
    ['Paw, Naw', '"Paw, Naw"'],
    ['say "hi"', '"say ""hi"""'],
    ['=HYPERLINK("http://x")', `"'=HYPERLINK(""http://x"")"`],
    ['+1', "'+1"],
    ['-2', "'-2"],
    ['@SUM(A1)', "'@SUM(A1)"],
  ])('writes the cell %j as %s', (value, cell) => {
    expect(csvCell(value)).toBe(cell);
  });

  it('is a spreadsheet in UTF-8 with a byte-order mark, a header and a line a learner', () => {
    const learner = mergeClass([
      file('f', {
        learner: { id: 'l-1', name: '\u1014\u1031\u102C\u103A' },
        keys: { [KA]: tally(5, 5) },
        sessions: [fileSession('s-1', MAY_1, { activeMs: 90_000, wpm: 21, accuracy: 97 })],
      }),
    ])[0];
    const lines = classCsv([classRow(learner, MAY_1 + DAY_MS)]).split('\r\n');
    expect(lines[0].startsWith('\uFEFFLearner,Computers,Last active,')).toBe(true);
    const start = new Date(MAY_1 + 60_000);
    const two = (n: number) => String(n).padStart(2, '0');
    const when = `${start.getFullYear()}-${two(start.getMonth() + 1)}-${two(start.getDate())} ${two(start.getHours())}:${two(start.getMinutes())}`;
    expect(lines.slice(1)).toEqual([`\u1014\u1031\u102C\u103A,1,${when},1.5,1.5,1,21,97,,${KA} (U),2`, '']);
  });
});

describe('sessions packed into columns', () => {
  it('give back every record as it was, whatever its kind and the figures it has', () => {
    const sessions = [
      fileSession('a', MAY_1),
      fileSession('b', MAY_1 + 1, { kind: 'arcade', page: '/game/bird/', hits: 7 }),
      fileSession('c', MAY_1 + 2, { kind: 'adaptive', page: '/practice/', finished: false }),
    ];
    // A record from before presses were counted.
    const without = Object.fromEntries(
      Object.entries(fileSession('d', MAY_1 + 3)).filter(([field]) => field !== 'accepted' && field !== 'refused'),
    ) as ReturnType<typeof fileSession>;
    expect(unpackSessions(packSessions([...sessions, without]))).toEqual([...sessions, without]);
  });
});
