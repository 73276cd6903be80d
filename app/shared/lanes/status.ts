// The figures a lane game shows in its status strip, read from the round.
import type { StatusChip } from '../keyboard-panel/StatusStrip';
import { ROUND_SECONDS, timerPercent } from '../game/clock';
import { heartsText, type LaneFeedback, type LaneRound, type LaneTarget } from './round';

export interface LaneChipTones {
  readonly combo: string;
  readonly hearts: string;
  /** The "Typed" chip: without feedback (undefined for the plain chip), matched, not matched. */
  readonly typed: { readonly none?: string; readonly matched: string; readonly missed: string };
}

function typedTone(feedback: LaneFeedback | null, tones: LaneChipTones['typed']): string | undefined {
  if (feedback === null) return tones.none;
  return feedback.matched ? tones.matched : tones.missed;
}

/** Time, score, combo, hearts, the next output due, the last press and the targets missed. */
export function laneChips<T extends LaneTarget>(round: LaneRound<T>, next: string, tones: LaneChipTones): StatusChip[] {
  return [
    { label: 'Time', value: `${round.timeLeft}s` },
    { label: 'Score', value: round.score },
    { label: 'Combo', value: `${round.combo}x`, tone: tones.combo },
    { label: 'Hearts', value: heartsText(round.lives), tone: tones.hearts },
    { label: 'Next', value: next || '-' },
    { label: 'Typed', value: round.typedFeedback?.mapped ?? '-', tone: typedTone(round.typedFeedback, tones.typed) },
    { label: 'Missed', value: round.missed },
  ];
}

/** The time bar's width: the part of the round left while playing, empty otherwise. */
export function laneTimePercent<T extends LaneTarget>(round: LaneRound<T>): number {
  return round.gameState === 'playing' ? timerPercent(round.timeLeft, ROUND_SECONDS) : 0;
}
