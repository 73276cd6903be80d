// Per output, figures that follow the learner: a smoothed time per accepted press, in which
// recent texts count more than old ones, and the presses of the last RECENT_PRESSES, accepted
// or not. How close an output is to the target comes from them. Pure.
import type { KeyTally } from '../progress/keyStats';

export interface KeyFigures {
  /** Smoothed milliseconds per timed accepted press, or null before any was timed. */
  readonly ms: number | null;
  /** Timed accepted presses taken in so far. */
  readonly timed: number;
  /** The last presses, oldest first: "a" accepted, "r" refused. */
  readonly recent: string;
}

export const RECENT_PRESSES = 20;
/** Share of the recent presses an output needs accepted. */
export const ACCURACY_TARGET = 0.95;
/** Presses, and timed presses, an output needs before it is judged at all. */
export const MIN_PRESSES = 5;
export const MIN_TIMED = 3;
/**
 * How a text's mean moves the smoothed time: by timed / (timed + SMOOTHING_PRESSES) of the
 * way, so one press moves it a sixth, five presses half, and a text counts by its presses.
 */
export const SMOOTHING_PRESSES = 5;

export const TARGET_SPEED = { min: 60, max: 400, initial: 100 } as const;

export const NO_FIGURES: KeyFigures = Object.freeze({ ms: null, timed: 0, recent: '' });

/** Figures from the tallies progress keeps: the mean time, and the recent presses spread as accepted and refused were. */
export function seedFigures(tally: KeyTally): KeyFigures {
  const presses = tally.accepted + tally.refused;
  const n = Math.min(RECENT_PRESSES, presses);
  const refused = presses === 0 ? 0 : Math.round((n * tally.refused) / presses);
  // Refused presses spread evenly, so none leaves the window much earlier than the rest.
  let recent = '';
  for (let i = 0; i < n; i++) recent += Math.floor(((i + 1) * refused) / n) > Math.floor((i * refused) / n) ? 'r' : 'a';
  return { ms: tally.timed > 0 ? tally.timeMs / tally.timed : null, timed: tally.timed, recent };
}

/** The figures after a text: its tally of the output, and its presses of it in order. */
export function foldText(figures: KeyFigures, tally: KeyTally, presses: string): KeyFigures {
  let { ms } = figures;
  if (tally.timed > 0) {
    const mean = tally.timeMs / tally.timed;
    ms = ms === null ? mean : ms + ((mean - ms) * tally.timed) / (tally.timed + SMOOTHING_PRESSES);
  }
  return { ms, timed: figures.timed + tally.timed, recent: (figures.recent + presses).slice(-RECENT_PRESSES) };
}

/** Accepted share of the recent presses, or null with none. */
export function acceptedShare(figures: KeyFigures): number | null {
  const { recent } = figures;
  if (recent === '') return null;
  let accepted = 0;
  for (const p of recent) if (p === 'a') accepted++;
  return accepted / recent.length;
}

/** Characters a minute at the smoothed time: Shift+Y's pair types two a press. */
export function speedOf(figures: KeyFigures, output: string): number | null {
  return figures.ms === null || figures.ms <= 0 ? null : (output.length * 60000) / figures.ms;
}

export type Shortfall = 'new' | 'slow' | 'missed';

export interface Standing {
  /** Characters a minute, or null with nothing timed. */
  readonly speed: number | null;
  /** Accepted share of the recent presses, or null with none. */
  readonly share: number | null;
  /** Judged: presses and timed presses enough. */
  readonly judged: boolean;
  /** The smaller of speed and share against their targets: 1 or more at the target, 0 unjudged. */
  readonly closeness: number;
  readonly atTarget: boolean;
  /** What keeps it from the target: not judged yet, too slow, too often missed; null at the target. */
  readonly shortfall: Shortfall | null;
}

export function standingOf(figures: KeyFigures, output: string, targetSpeed: number): Standing {
  const speed = speedOf(figures, output);
  const share = acceptedShare(figures);
  const judged = speed !== null && share !== null && figures.recent.length >= MIN_PRESSES && figures.timed >= MIN_TIMED;
  if (!judged) return { speed, share, judged, closeness: 0, atTarget: false, shortfall: 'new' };
  const bySpeed = speed / targetSpeed;
  const byShare = share / ACCURACY_TARGET;
  const closeness = Math.min(bySpeed, byShare);
  const atTarget = closeness >= 1;
  return {
    speed,
    share,
    judged,
    closeness,
    atTarget,
    shortfall: atTarget ? null : byShare < bySpeed ? 'missed' : 'slow',
  };
}
