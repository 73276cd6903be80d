// Rules of the underwater game: words, spawning and which animal a key advances, for the lane
// engine. Pure and deterministic given the random source passed in.
import type { TypableWord } from '../../core/words/content';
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
import { CREATURE_PALETTES, CREATURE_VARIANTS, type CreatureVariant } from './data';

export interface Creature extends TypableWord, LaneTarget {
  /** Tokens already typed. */
  readonly progress: number;
  readonly colorIndex: number;
  readonly variant: CreatureVariant;
}

export type SeaRound = LaneRound<Creature>;

export const INITIAL_FIELD: FieldSize = { width: 1100, height: 320 };
/** The sea is never measured lower than this. */
export const MIN_FIELD_HEIGHT = 190;

/** A random word other than `avoid`, unless the list offers no other. */
export function pickDifferent(words: readonly TypableWord[], avoid: string, random: Random): TypableWord | undefined {
  return drawAvoiding(words, (w) => w.word === avoid, random);
}

export function nextToken(creature: Creature | undefined): string {
  return creature?.tokens[creature.progress] ?? '';
}

export interface SpawnContext {
  readonly words: readonly TypableWord[];
  readonly level: LaneLevel;
  readonly field: FieldSize;
  readonly random: Random;
}

export function spawnCreature(round: SeaRound, { words, level, field, random }: SpawnContext): SeaRound {
  const picked = pickDifferent(words, leftmost(round.targets)?.word ?? '', random);
  if (picked === undefined) return round;
  const maxTop = Math.max(24, field.height - 152);
  const id = round.seq + 1;
  const creature: Creature = {
    id,
    word: picked.word,
    tokens: picked.tokens,
    progress: 0,
    x: field.width + 132,
    y: 14 + random() * (maxTop - 14),
    speed: level.speedMin + random() * (level.speedMax - level.speedMin),
    colorIndex: Math.floor(random() * CREATURE_PALETTES.length),
    variant: CREATURE_VARIANTS[Math.floor(random() * CREATURE_VARIANTS.length)],
  };
  return { ...round, seq: id, targets: [...round.targets, creature] };
}

/** Points of a caught word of `tokens` tokens as the `combo`-th of a run, on top of 3 per earlier token. */
export function catchPoints(tokens: number, combo: number): number {
  return 16 + 3 * tokens + Math.min(30, 2 * combo);
}

export const SEA_RULES: LaneRules<Creature, SpawnContext> = {
  exitX: -130,
  feedbackMs: 320,
  escape: 'skips',
  spawn: spawnCreature,
  // A key advances the leftmost animal whose next token it types (not necessarily the target),
  // catching it on its last token.
  hit: (round, output) => {
    const winner = leftmost(round.targets.filter((c) => nextToken(c) === output));
    if (winner === undefined) return null;
    const progress = winner.progress + 1;
    if (progress < winner.tokens.length) {
      const targets = round.targets.map((c) => (c === winner ? { ...c, progress } : c));
      return { round: { ...round, score: round.score + 3, targets }, completed: false };
    }
    return catchTarget(round, winner, (combo) => catchPoints(winner.tokens.length, combo));
  },
};
