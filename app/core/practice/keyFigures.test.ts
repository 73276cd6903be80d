import { describe, expect, it } from 'vitest';
import { acceptedShare, foldText, NO_FIGURES, seedFigures, standingOf, type KeyFigures } from './keyFigures';

const figures = (ms: number | null, timed: number, recent: string): KeyFigures => ({ ms, timed, recent });
const a20 = 'a'.repeat(20);

describe('how close an output is to a target of 100 characters a minute', () => {
  it.each([
    // ms a press, timed presses, the recent presses: what the output shows.
    ['at the target: 600 ms a press, none missed', figures(600, 10, a20), true, null, 1],
    ['twice as fast, where the share is the nearer', figures(300, 10, a20), true, null, 1.053],
    ['one miss in the last 20 is still 95 %', figures(300, 10, 'r' + 'a'.repeat(19)), true, null, 1],
    ['two misses are not', figures(300, 10, 'rr' + 'a'.repeat(18)), false, 'missed', 0.947],
    ['one miss in ten is 90 %', figures(300, 10, 'r' + 'a'.repeat(9)), false, 'missed', 0.947],
    ['slow, and slower than it misses', figures(1200, 10, 'r' + 'a'.repeat(19)), false, 'slow', 0.5],
    ['missed more than it is slow', figures(700, 10, 'rrrrr' + 'a'.repeat(15)), false, 'missed', 0.789],
    ['four presses are too few to judge', figures(300, 10, 'aaaa'), false, 'new', 0],
    ['two timed presses are too few', figures(300, 2, a20), false, 'new', 0],
    ['nothing yet', NO_FIGURES, false, 'new', 0],
  ])('%s', (_case, f, atTarget, shortfall, closeness) => {
    const standing = standingOf(f, 'က', 100);
    expect([standing.atTarget, standing.shortfall, Number(standing.closeness.toFixed(3))]).toEqual([
      atTarget,
      shortfall,
      closeness,
    ]);
  });

  it("counts Shift+Y's pair as the two characters it types", () => {
    expect(standingOf(figures(1000, 10, a20), '\u102B\u1032', 100)).toMatchObject({ speed: 120, atTarget: true });
  });
});

describe('figures over texts', () => {
  it('move a text of five timed presses half way, of one a sixth, and keep the last 20 presses', () => {
    const tally = (timed: number, ms: number) => ({ accepted: timed, refused: 0, timed, timeMs: timed * ms });
    const first = foldText(NO_FIGURES, tally(4, 800), 'aaaar');
    expect(first).toEqual({ ms: 800, timed: 4, recent: 'aaaar' });
    const second = foldText(first, tally(5, 400), 'aaaaa');
    expect(second.ms).toBe(600);
    const third = foldText(second, tally(1, 1200), 'a'.repeat(20));
    expect([third.ms, third.timed, third.recent]).toEqual([700, 10, a20]);
  });

  it('keep the smoothed time where a text timed no press of the output', () => {
    expect(foldText(figures(500, 3, 'aaa'), { accepted: 1, refused: 1, timed: 0, timeMs: 0 }, 'ra')).toEqual(
      figures(500, 3, 'aaara'),
    );
  });

  it.each([
    [{ accepted: 95, refused: 5, timed: 90, timeMs: 45_000 }, 500, 1],
    [{ accepted: 6, refused: 4, timed: 5, timeMs: 4000 }, 800, 4],
    [{ accepted: 3, refused: 0, timed: 0, timeMs: 0 }, null, 0],
  ])('are seeded from a kept tally %o', (tally, ms, refused) => {
    const seeded = seedFigures(tally);
    const presses = Math.min(20, tally.accepted + tally.refused);
    expect([seeded.ms, seeded.timed, seeded.recent.length, [...seeded.recent].filter((p) => p === 'r').length]).toEqual(
      [ms, tally.timed, presses, refused],
    );
    expect(acceptedShare(seeded)).toBeCloseTo(tally.accepted / (tally.accepted + tally.refused), 1);
  });
});
