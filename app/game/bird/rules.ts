// Rules of the bird game: pools, spawning and which bird a key clears, for the lane engine.
// Pure and deterministic given the random source passed in.
import type { WordRecord } from '../../core/words/wordlist';
import { birdPools as poolsFromList } from '../../core/words/content';
import type { LaneLevel } from '../../shared/lanes/levels';
import {
  catchTarget,
  leftmost,
  type FieldSize,
  type LaneRound,
  type LaneRules,
  type LaneTarget,
} from '../../shared/lanes/round';
import { drawAvoiding, type Random } from '../../shared/game/random';
import { BALLOON_COLORS, BUILTIN_BIRD_CHARS, type BirdPools } from './levels';

export interface Bird extends LaneTarget {
  readonly char: string;
  readonly color: string;
}

export type BirdRound = LaneRound<Bird>;

export const INITIAL_AREA: FieldSize = { width: 1100, height: 370 };
/** The sky is never measured lower than this. */
export const MIN_AREA_HEIGHT = 180;

/** Pools from the word list: the key outputs it holds, split by length; an empty level keeps its built-in list. */
export function birdPools(records: readonly WordRecord[]): BirdPools {
  return poolsFromList(records, BUILTIN_BIRD_CHARS);
}

export interface SpawnContext {
  readonly pool: readonly string[];
  readonly level: LaneLevel;
  readonly area: FieldSize;
  readonly random: Random;
}

/** A new bird at the right edge, never carrying the character of the bird nearest the left edge. */
export function spawnBird(round: BirdRound, { pool, level, area, random }: SpawnContext): BirdRound {
  const avoid = leftmost(round.targets)?.char ?? '';
  const char = drawAvoiding(pool, (c) => c === avoid, random) ?? '';
  const topLimit = Math.max(12, area.height - 176);
  const y = 8 + random() * (topLimit - 8);
  const speed = level.speedMin + random() * (level.speedMax - level.speedMin);
  const color = BALLOON_COLORS[Math.floor(random() * BALLOON_COLORS.length)];
  const id = round.seq + 1;
  return { ...round, seq: id, targets: [...round.targets, { id, char, x: area.width + 90, y, speed, color }] };
}

/** Points of the n-th hit of an unbroken run: 10, 12, 14 ... up to 30. */
export function hitPoints(combo: number): number {
  return 10 + Math.min(20, (combo - 1) * 2);
}

export const BIRD_RULES: LaneRules<Bird, SpawnContext> = {
  exitX: -112,
  feedbackMs: 280,
  escape: 'passed',
  spawn: spawnBird,
  // A key clears the leftmost bird carrying exactly its output ("ါဲ" with one Shift+Y).
  hit: (round, output) => {
    const target = leftmost(round.targets.filter((bird) => bird.char === output));
    return target === undefined ? null : catchTarget(round, target, hitPoints);
  },
};
