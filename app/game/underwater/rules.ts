// Rules of the underwater game: words, spawning, the frame step, the clock, Escape and the judgement
// of a key. Pure and deterministic given the random source and the frame time stamps passed in.
import { mapKey, physicalKey } from '../../core/keyboard/keymap';
import type { TypableWord } from '../../core/words/content';
import {
  CREATURE_PALETTES,
  CREATURE_VARIANTS,
  ROUND_SECONDS,
  START_LIVES,
  type CreatureVariant,
  type SeaLevel,
} from './data';
import { tickPlayingClock } from '../shared/clock';
import { drawAvoiding, type Random } from '../shared/random';

export type GameState = 'menu' | 'playing' | 'finished';

export interface Creature extends TypableWord {
  readonly id: number;
  /** Tokens already typed. */
  readonly progress: number;
  /** Horizontal centre, px from the field's left edge. */
  readonly x: number;
  /** Top edge, px from the field's top. */
  readonly y: number;
  /** px per second, leftwards. */
  readonly speed: number;
  readonly colorIndex: number;
  readonly variant: CreatureVariant;
}

export interface SeaFeedback {
  /** The base key pressed, or "esc". */
  readonly keyToken: string;
  /** The Karen text of that key, or "skip". */
  readonly mappedToken: string;
  readonly matched: boolean;
}

export interface SeaRound {
  readonly gameState: GameState;
  readonly timeLeft: number;
  readonly score: number;
  readonly combo: number;
  readonly bestCombo: number;
  readonly lives: number;
  readonly missedCreatures: number;
  readonly mistakes: number;
  /** Presses that matched a target. */
  readonly hits: number;
  readonly creatures: readonly Creature[];
  readonly typedFeedback: SeaFeedback | null;
  readonly creatureSeq: number;
  readonly lastSpawnAt: number;
}

export interface FieldSize {
  readonly width: number;
  readonly height: number;
}

export const INITIAL_FIELD: FieldSize = { width: 1100, height: 320 };
/** A stalled window moves animals at most 0.1 s worth in one frame. */
export const MAX_FRAME_MS = 100;
/** An animal whose centre is further left than this has swum out. */
export const CREATURE_EXIT_X = -130;

const FRESH: Omit<SeaRound, 'gameState'> = {
  timeLeft: ROUND_SECONDS,
  score: 0,
  combo: 0,
  bestCombo: 0,
  lives: START_LIVES,
  missedCreatures: 0,
  mistakes: 0,
  hits: 0,
  creatures: [],
  typedFeedback: null,
  creatureSeq: 0,
  lastSpawnAt: 0,
};

export const MENU_ROUND: SeaRound = { ...FRESH, gameState: 'menu' };

export function startRound(): SeaRound {
  return { ...FRESH, gameState: 'playing' };
}

/** A random word other than `avoid`, unless the list offers no other. */
export function pickDifferent(words: readonly TypableWord[], avoid: string, random: Random): TypableWord | undefined {
  return drawAvoiding(words, (w) => w.word === avoid, random);
}

/** The animal nearest the left edge; the earlier one on a tie. */
export function targetCreature(creatures: readonly Creature[]): Creature | undefined {
  let target: Creature | undefined;
  for (const creature of creatures) if (target === undefined || creature.x < target.x) target = creature;
  return target;
}

export function nextToken(creature: Creature | undefined): string {
  return creature?.tokens[creature.progress] ?? '';
}

export function measureField(clientWidth: number, clientHeight: number): FieldSize {
  return { width: Math.max(640, Math.round(clientWidth)), height: Math.max(190, Math.round(clientHeight)) };
}

export interface SpawnContext {
  readonly words: readonly TypableWord[];
  readonly level: SeaLevel;
  readonly field: FieldSize;
  readonly random: Random;
}

export function spawnCreature(round: SeaRound, { words, level, field, random }: SpawnContext): SeaRound {
  const picked = pickDifferent(words, targetCreature(round.creatures)?.word ?? '', random);
  if (picked === undefined) return round;
  const maxTop = Math.max(24, field.height - 152);
  const id = round.creatureSeq + 1;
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
  return { ...round, creatureSeq: id, creatures: [...round.creatures, creature] };
}

function loseHearts(round: SeaRound, count: number): SeaRound {
  return {
    ...round,
    lives: Math.max(0, round.lives - count),
    combo: 0,
    missedCreatures: round.missedCreatures + count,
  };
}

function endOnNoHearts(round: SeaRound): SeaRound {
  return round.gameState === 'playing' && round.lives <= 0 ? { ...round, gameState: 'finished' } : round;
}

/** One display frame: spawn when due, move every animal, count the ones that swam out. */
export function stepFrame(round: SeaRound, now: number, dt: number, spawn: SpawnContext): SeaRound {
  if (round.gameState !== 'playing') return round;
  let next = round;
  if (now - next.lastSpawnAt >= spawn.level.spawnMs) next = spawnCreature({ ...next, lastSpawnAt: now }, spawn);
  const creatures: Creature[] = [];
  let escaped = 0;
  for (const creature of next.creatures) {
    const x = creature.x - creature.speed * dt;
    if (x < CREATURE_EXIT_X) escaped += 1;
    else creatures.push({ ...creature, x });
  }
  next = { ...next, creatures };
  return endOnNoHearts(escaped > 0 ? loseHearts(next, escaped) : next);
}

/** The 1000 ms clock. */
export function tickClock(round: SeaRound): SeaRound {
  return tickPlayingClock(round);
}

/** How a key-down is treated before any judgement. */
export type KeyKind = 'shift' | 'escape' | 'pass' | 'judge';

export function classifyKey(key: string): KeyKind {
  if (key === 'Shift') return 'shift';
  if (key === 'Escape') return 'escape';
  if (key === 'Control' || key === 'Alt' || key === 'Meta' || key === 'Tab') return 'pass';
  return key.length === 1 ? 'judge' : 'pass';
}

/** Escape: the leftmost animal is let go at the cost of a heart; an empty field changes nothing. */
export function skipLeftmost(round: SeaRound): SeaRound {
  const target = targetCreature(round.creatures);
  if (round.gameState !== 'playing' || target === undefined) return round;
  const next = loseHearts({ ...round, creatures: round.creatures.filter((c) => c !== target) }, 1);
  return endOnNoHearts({ ...next, typedFeedback: { keyToken: 'esc', mappedToken: 'skip', matched: false } });
}

/** Points of a caught word of `tokens` tokens as the `combo`-th of a run, on top of 3 per earlier token. */
export function catchPoints(tokens: number, combo: number): number {
  return 16 + 3 * tokens + Math.min(30, 2 * combo);
}

/**
 * A judged press: advances the leftmost animal whose next token the key types (not necessarily the
 * target), catching it on its last token; otherwise a mistake.
 */
export function judgeKey(round: SeaRound, key: string): SeaRound {
  if (round.gameState !== 'playing') return round;
  const mappedToken = mapKey(key);
  const token = physicalKey(key);
  const winner = targetCreature(round.creatures.filter((c) => nextToken(c) === mappedToken));
  if (winner === undefined) {
    return {
      ...round,
      combo: 0,
      mistakes: round.mistakes + 1,
      typedFeedback: { keyToken: token, mappedToken, matched: false },
    };
  }
  const typedFeedback = { keyToken: token, mappedToken, matched: true };
  const progress = winner.progress + 1;
  const hits = round.hits + 1;
  if (progress < winner.tokens.length) {
    return {
      ...round,
      hits,
      score: round.score + 3,
      typedFeedback,
      creatures: round.creatures.map((c) => (c === winner ? { ...c, progress } : c)),
    };
  }
  const combo = round.combo + 1;
  return {
    ...round,
    combo,
    bestCombo: Math.max(round.bestCombo, combo),
    hits,
    score: round.score + catchPoints(winner.tokens.length, combo),
    typedFeedback,
    creatures: round.creatures.filter((c) => c !== winner),
  };
}
