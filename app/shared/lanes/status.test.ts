import { describe, expect, it } from 'vitest';
import { startRound, type LaneRound, type LaneTarget } from './round';
import { laneChips, laneTimePercent, type LaneChipTones } from './status';

const TONES: LaneChipTones = { combo: 'amber', hearts: 'rose', typed: { matched: 'green', missed: 'red' } };
const round = (extra: Partial<LaneRound<LaneTarget>>): LaneRound<LaneTarget> => ({
  ...startRound<LaneTarget>(),
  ...extra,
});

describe('status strip figures', () => {
  it('reads time, score, combo, hearts, the next output, the last press and the misses off the round', () => {
    const chips = laneChips(
      round({
        timeLeft: 42,
        score: 36,
        combo: 3,
        lives: 2,
        missed: 3,
        typedFeedback: { keyToken: 'u', mapped: 'က', matched: false },
      }),
      'ခ',
      TONES,
    );
    expect(chips.map((c) => [c.label, c.value, c.tone])).toEqual([
      ['Time', '42s', undefined],
      ['Score', 36, undefined],
      ['Combo', '3x', 'amber'],
      ['Hearts', '❤ 2/5', 'rose'],
      ['Next', 'ခ', undefined],
      ['Typed', 'က', 'red'],
      ['Missed', 3, undefined],
    ]);
  });

  it('shows dashes with nothing due and no press, and the plain or given tone without feedback', () => {
    const chips = laneChips(round({}), '', TONES);
    expect(chips.filter((c) => c.label === 'Next' || c.label === 'Typed').map((c) => [c.value, c.tone])).toEqual([
      ['-', undefined],
      ['-', undefined],
    ]);
    const sky = laneChips(round({}), '', { ...TONES, typed: { ...TONES.typed, none: 'sky' } });
    expect(sky.find((c) => c.label === 'Typed')?.tone).toBe('sky');
    const hit = round({ typedFeedback: { keyToken: 'y', mapped: 'ါဲ', matched: true } });
    expect(laneChips(hit, '', TONES).find((c) => c.label === 'Typed')).toMatchObject({ value: 'ါဲ', tone: 'green' });
  });
});

describe('the time bar', () => {
  // Its colour steps are the strip's own (see StatusStrip.test.tsx); the round gives its width.
  it.each([
    ['playing', 60, 100],
    ['playing', 19, 32],
    ['playing', 18, 30],
    ['playing', 7, 12],
    ['playing', 6, 10],
    ['playing', 1, 2],
    ['finished', 0, 0],
    ['finished', 12, 0],
    ['menu', 60, 0],
  ] as const)('%s with %i s left is %i percent wide', (gameState, timeLeft, percent) => {
    expect(laneTimePercent(round({ gameState, timeLeft }))).toBe(percent);
  });
});
