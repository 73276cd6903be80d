// @vitest-environment happy-dom
import { render } from 'preact';
import { describe, expect, it } from 'vitest';
import type { Bird } from '../bird/rules';
import { StatusStrip, type StatusStripTheme } from '../keyboard-panel/StatusStrip';
import { startRound, type LaneRound } from './round';
import { laneChips, laneTimePercent, type LaneChipTones } from './status';

const TONES: LaneChipTones = { combo: 'amber', hearts: 'rose', typed: { matched: 'green', missed: 'red' } };
const THEME: StatusStripTheme = {
  box: '',
  chip: 'plain',
  label: '',
  track: '',
  bar: { brand: 'bar-brand', amber: 'bar-amber', red: 'bar-red' },
};

const round = (extra: Partial<LaneRound<Bird>>): LaneRound<Bird> => ({ ...startRound<Bird>(), ...extra });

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
  it.each([
    ['playing', 60, '100%', 'bar-brand'],
    ['playing', 19, '32%', 'bar-brand'],
    ['playing', 18, '30%', 'bar-amber'],
    ['playing', 7, '12%', 'bar-amber'],
    ['playing', 6, '10%', 'bar-red'],
    ['finished', 0, '0%', 'bar-red'],
    ['menu', 60, '0%', 'bar-red'],
  ] as const)('%s with %i s left is %s wide in %s', (gameState, timeLeft, width, colour) => {
    const host = document.createElement('div');
    const percent = laneTimePercent(round({ gameState, timeLeft }));
    render(<StatusStrip theme={THEME} chips={[]} percent={percent} />, host);
    const bar = host.querySelector<HTMLElement>('.h-full')!;
    expect(bar.style.width).toBe(width);
    expect(bar.classList.contains(colour)).toBe(true);
  });
});
