// Rules of the bird game: pools, spawning, the frame step, the clock and the judgement of a key.
// Pure and deterministic given the random source and the frame time stamps passed in.
import { mapKey, physicalKey } from '../../core/keyboard/keymap';
import type { WordRecord } from '../../core/wordlist';
import { birdPools as poolsFromList } from '../../core/words/content';
import {
  BALLOON_COLORS,
  BUILTIN_BIRD_CHARS,
  ROUND_SECONDS,
  START_LIVES,
  type BirdLevel,
  type BirdPools,
} from './levels';
import { tickPlayingClock } from '../shared/clock';
import { drawAvoiding, type Random } from '../shared/random';

export type GameState = 'menu' | 'playing' | 'finished';

export interface Bird {
  readonly id: number;
  readonly char: string;
  /** Horizontal centre, px from the sky's left edge. */
  readonly x: number;
  /** Top edge, px from the sky's top. */
  readonly y: number;
  /** px per second, leftwards. */
  readonly speed: number;
  readonly color: string;
}

export interface BirdFeedback {
  readonly keyToken: string;
  readonly mappedChar: string;
  readonly matched: boolean;
}

export interface BirdRound {
  readonly gameState: GameState;
  readonly timeLeft: number;
  readonly score: number;
  readonly combo: number;
  readonly bestCombo: number;
  readonly lives: number;
  readonly missedBirds: number;
  readonly mistakes: number;
  /** Presses that matched a target. */
  readonly hits: number;
  /** In spawn order. */
  readonly birds: readonly Bird[];
  readonly typedFeedback: BirdFeedback | null;
  readonly birdSeq: number;
  readonly lastSpawnAt: number;
}

export interface AreaSize {
  readonly width: number;
  readonly height: number;
}

export const INITIAL_AREA: AreaSize = { width: 1100, height: 370 };
/** A stalled window moves birds at most 0.1 s worth in one frame. */
export const MAX_FRAME_MS = 100;
/** A bird whose centre is further left than this has left the sky. */
export const BIRD_EXIT_X = -112;

const FRESH: Omit<BirdRound, 'gameState'> = {
  timeLeft: ROUND_SECONDS,
  score: 0,
  combo: 0,
  bestCombo: 0,
  lives: START_LIVES,
  missedBirds: 0,
  mistakes: 0,
  hits: 0,
  birds: [],
  typedFeedback: null,
  birdSeq: 0,
  lastSpawnAt: 0,
};

export const MENU_ROUND: BirdRound = { ...FRESH, gameState: 'menu' };

/** The state a new game starts from. */
export function startRound(): BirdRound {
  return { ...FRESH, gameState: 'playing' };
}

/** Pools from the word list: the key outputs it holds, split by length; an empty level keeps its built-in list. */
export function birdPools(records: readonly WordRecord[]): BirdPools {
  return poolsFromList(records, BUILTIN_BIRD_CHARS);
}

/** The bird nearest the left edge; the earlier one on a tie. */
export function nearestBird(birds: readonly Bird[]): Bird | undefined {
  let nearest: Bird | undefined;
  for (const bird of birds) if (nearest === undefined || bird.x < nearest.x) nearest = bird;
  return nearest;
}

export function measureArea(clientWidth: number, clientHeight: number): AreaSize {
  return { width: Math.max(640, Math.round(clientWidth)), height: Math.max(180, Math.round(clientHeight)) };
}

export interface SpawnContext {
  readonly pool: readonly string[];
  readonly level: BirdLevel;
  readonly area: AreaSize;
  readonly random: Random;
}

/** A new bird at the right edge, never carrying the character of the bird nearest the left edge. */
export function spawnBird(round: BirdRound, { pool, level, area, random }: SpawnContext): BirdRound {
  const avoid = nearestBird(round.birds)?.char ?? '';
  const char = drawAvoiding(pool, (c) => c === avoid, random) ?? '';
  const topLimit = Math.max(12, area.height - 176);
  const y = 8 + random() * (topLimit - 8);
  const speed = level.speedMin + random() * (level.speedMax - level.speedMin);
  const color = BALLOON_COLORS[Math.floor(random() * BALLOON_COLORS.length)];
  const id = round.birdSeq + 1;
  return { ...round, birdSeq: id, birds: [...round.birds, { id, char, x: area.width + 90, y, speed, color }] };
}

/** One display frame: spawn when due, move every bird, count the ones that left, end on no hearts. */
export function stepFrame(round: BirdRound, now: number, dt: number, spawn: SpawnContext): BirdRound {
  if (round.gameState !== 'playing') return round;
  let next = round;
  if (now - next.lastSpawnAt >= spawn.level.spawnMs) next = spawnBird({ ...next, lastSpawnAt: now }, spawn);
  const birds: Bird[] = [];
  let missed = 0;
  for (const bird of next.birds) {
    const x = bird.x - bird.speed * dt;
    if (x < BIRD_EXIT_X) missed += 1;
    else birds.push({ ...bird, x });
  }
  next = { ...next, birds };
  if (missed > 0) {
    next = { ...next, lives: Math.max(0, next.lives - missed), combo: 0, missedBirds: next.missedBirds + missed };
  }
  return next.lives <= 0 ? { ...next, gameState: 'finished' } : next;
}

/** The 1000 ms clock. */
export function tickClock(round: BirdRound): BirdRound {
  return tickPlayingClock(round);
}

/** How a key-down is treated before any judgement. */
export type KeyKind = 'shift' | 'pass' | 'judge';

export function classifyKey(key: string): KeyKind {
  if (key === 'Shift') return 'shift';
  if (key === 'Control' || key === 'Alt' || key === 'Meta' || key === 'Tab' || key === 'Escape') return 'pass';
  return physicalKey(key).length === 1 ? 'judge' : 'pass';
}

/** Points of the n-th hit of an unbroken run: 10, 12, 14 ... up to 30. */
export function hitPoints(combo: number): number {
  return 10 + Math.min(20, (combo - 1) * 2);
}

/** A judged press: clears the leftmost bird carrying exactly the typed text, or counts a mistake. */
export function judgeKey(round: BirdRound, key: string): BirdRound {
  if (round.gameState !== 'playing') return round;
  const mappedChar = mapKey(key);
  const target = nearestBird(round.birds.filter((bird) => bird.char === mappedChar));
  if (target === undefined) {
    return {
      ...round,
      combo: 0,
      mistakes: round.mistakes + 1,
      typedFeedback: { keyToken: physicalKey(key), mappedChar, matched: false },
    };
  }
  const combo = round.combo + 1;
  return {
    ...round,
    combo,
    bestCombo: Math.max(round.bestCombo, combo),
    hits: round.hits + 1,
    score: round.score + hitPoints(combo),
    typedFeedback: { keyToken: physicalKey(key), mappedChar, matched: true },
    birds: round.birds.filter((bird) => bird !== target),
  };
}
