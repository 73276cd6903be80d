// The three difficulties of a lane game; each game gives its own timings.
export type Difficulty = 'easy' | 'medium' | 'hard';

export const DIFFICULTIES: readonly Difficulty[] = ['easy', 'medium', 'hard'];

export interface LaneLevel {
  readonly label: string;
  /** Time between two targets. */
  readonly spawnMs: number;
  /** Speeds in px per second. */
  readonly speedMin: number;
  readonly speedMax: number;
}
