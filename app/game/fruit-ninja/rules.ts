// Rules of the fruit-slicing game: pools, spawning, the frame step, the clock
// and the key judgement. Pure: the caller passes the random source and times.
import { isPassedOver, type Press } from '../../core/input/press';
import type { KeyStep } from '../../core/typing/typing';
import type { WordRecord } from '../../core/words/wordlist';
import { fruitPools } from '../../core/words/content';
import {
  BUILTIN_FRUIT_CHARS,
  FRUIT_COLORS,
  FRUIT_DIFFICULTIES,
  SPEED_SETTINGS,
  START_LIVES,
  type FruitDifficulty,
  type FruitPools,
  type SpeedKey,
} from './data';
import { ROUND_SECONDS, tickPlayingClock } from '../../shared/game/clock';
import type { Random } from '../../shared/game/random';

export type FruitGameState = 'menu' | 'playing' | 'finished';

export interface Fruit {
  readonly id: number;
  readonly char: string;
  /** Horizontal centre, percent of the arena width. */
  readonly x: number;
  /** Vertical centre, px from the arena's top edge. */
  readonly y: number;
  /** Percent of the arena width per frame unit. */
  readonly vx: number;
  /** Px per frame unit, negative upwards. */
  readonly vy: number;
  readonly color: string;
}

export interface SliceEffect {
  readonly id: number;
  readonly x: number;
  readonly y: number;
  readonly char: string;
  /** When it was made; it goes SLICE_LIFETIME ms later. */
  readonly bornAt: number;
}

export interface FruitRound {
  readonly gameState: FruitGameState;
  readonly score: number;
  readonly combo: number;
  readonly maxCombo: number;
  readonly missed: number;
  readonly lives: number;
  readonly timeLeft: number;
  readonly fruits: readonly Fruit[];
  readonly slices: readonly SliceEffect[];
  readonly lastTyped: string;
  /** When the Typed box was last set; it clears TYPED_LIFETIME ms later. */
  readonly lastTypedAt: number;
  readonly lastSpawnAt: number;
  readonly fruitSeq: number;
  readonly sliceSeq: number;
}

/** What a frame step needs besides the round. */
export interface FrameContext {
  readonly arenaHeight: number;
  readonly pool: readonly string[];
  readonly spawnInterval: number;
  readonly motionMultiplier: number;
  readonly random: Random;
}

export const FRAME_UNIT_MS = 16;
export const MAX_FRAME_UNITS = 3;
export const SLICE_LIFETIME = 600;
export const TYPED_LIFETIME = 300;
export const INITIAL_ARENA_HEIGHT = 500;
/** Tiles start this far below the bottom edge and are lost this far below it. */
export const SPAWN_DEPTH = 20;
export const LOSS_DEPTH = 60;

function round(phase: FruitGameState): FruitRound {
  return {
    gameState: phase,
    score: 0,
    combo: 0,
    maxCombo: 0,
    missed: 0,
    lives: START_LIVES,
    timeLeft: ROUND_SECONDS,
    fruits: [],
    slices: [],
    lastTyped: '',
    lastTypedAt: 0,
    lastSpawnAt: 0,
    fruitSeq: 0,
    sliceSeq: 0,
  };
}

/** The page's first values, before any game. */
export const MENU_ROUND: FruitRound = round('menu');

/** A fresh game, ready to play; pending effects and the Typed box go with the old one. */
export function startRound(): FruitRound {
  return round('playing');
}

export function spawnInterval(difficulty: FruitDifficulty, speed: SpeedKey): number {
  const base = FRUIT_DIFFICULTIES[difficulty].baseSpawnInterval;
  return Math.max(250, Math.round(base / SPEED_SETTINGS[speed].spawnMultiplier));
}

/** Easy, then medium unless easy, then hard only for hard; repeats make a character likelier. */
export function activePool(pools: FruitPools, difficulty: FruitDifficulty): string[] {
  if (difficulty === 'easy') return [...pools.easy];
  if (difficulty === 'medium') return [...pools.easy, ...pools.medium];
  return [...pools.easy, ...pools.medium, ...pools.hard];
}

/** The pools found in the word list; a pool with nothing found keeps its built-in list. */
export function deriveFruitPools(records: readonly WordRecord[]): FruitPools {
  return fruitPools(records, BUILTIN_FRUIT_CHARS);
}

/** Frame units in `elapsedMs`: 16 ms each, at most 3 so a stall cannot fling the tiles. */
export function frameUnits(elapsedMs: number): number {
  return Math.min(Math.max(0, elapsedMs) / FRAME_UNIT_MS, MAX_FRAME_UNITS);
}

/** The height the start and lost lines follow: the arena as drawn at any size, so both sit just below its visible edge. */
export function arenaHeightOf(clientHeight: number): number {
  return Math.round(clientHeight);
}

function pickIndex(random: Random, length: number): number {
  return Math.floor(random() * length);
}

/** A new tile just below the bottom edge, thrown upwards. */
export function makeFruit(id: number, context: FrameContext): Fruit {
  const { random, motionMultiplier: m } = context;
  const char = context.pool[pickIndex(random, context.pool.length)];
  const color = FRUIT_COLORS[pickIndex(random, FRUIT_COLORS.length)];
  const x = 10 + 80 * random();
  const y = context.arenaHeight + SPAWN_DEPTH;
  const vx = (random() - 0.5) * 1.5 * m;
  const vy = -(6 + 4 * random()) * m;
  return { id, char, x, y, vx, vy, color };
}

/**
 * One display frame at time `now`, `elapsedMs` after the previous one: expire
 * effects, spawn at most one tile, move everything, count the tiles lost.
 */
export function stepFrame(state: FruitRound, now: number, elapsedMs: number, context: FrameContext): FruitRound {
  if (state.gameState !== 'playing') return state;
  const dt = frameUnits(elapsedMs);
  let { fruits, fruitSeq, lastSpawnAt } = state;
  if (now - lastSpawnAt > context.spawnInterval) {
    lastSpawnAt = now;
    fruitSeq += 1;
    fruits = [...fruits, makeFruit(fruitSeq, context)];
  }
  const gravity = 0.12 * context.motionMultiplier;
  const lossLine = context.arenaHeight + LOSS_DEPTH;
  const moved: Fruit[] = [];
  let lost = 0;
  for (const fruit of fruits) {
    const vy = fruit.vy + gravity * dt;
    const y = fruit.y + vy * dt;
    if (y > lossLine) lost += 1;
    else moved.push({ ...fruit, x: fruit.x + fruit.vx * dt, y, vy });
  }
  const slices = state.slices.some((s) => now - s.bornAt >= SLICE_LIFETIME)
    ? state.slices.filter((s) => now - s.bornAt < SLICE_LIFETIME)
    : state.slices;
  const typedExpired = state.lastTyped !== '' && now - state.lastTypedAt >= TYPED_LIFETIME;
  const next: FruitRound = {
    ...state,
    fruits: moved,
    fruitSeq,
    lastSpawnAt,
    slices,
    lastTyped: typedExpired ? '' : state.lastTyped,
  };
  if (lost === 0) return next;
  const lives = Math.max(0, state.lives - lost);
  return {
    ...next,
    missed: state.missed + lost,
    lives,
    combo: 0,
    gameState: lives <= 0 ? 'finished' : 'playing',
  };
}

/** The 1000 ms clock; the last second ends the game. */
export function tickClock(state: FruitRound): FruitRound {
  return tickPlayingClock(state);
}

/** Whether a key press belongs to the game; the others keep their default action. */
/** Keys the game leaves alone, with their default action: Escape, modifiers, Tab, function keys. */
export function isGameKey(press: Press): boolean {
  return press.kind !== 'escape' && !isPassedOver(press);
}

/** The lowest tile showing exactly `typed`; on a tie the earlier one. */
export function sliceTarget(fruits: readonly Fruit[], typed: string): Fruit | undefined {
  let target: Fruit | undefined;
  for (const fruit of fruits) {
    if (fruit.char === typed && (target === undefined || fruit.y > target.y)) target = fruit;
  }
  return target;
}

const PASSED: KeyStep = { kind: 'passed' };

/**
 * A key press while playing: slice the lowest matching tile, or change only the Typed box.
 * A character that slices nothing is a wrong press, due at no key: no one tile was its target.
 */
export function judgeKey(
  state: FruitRound,
  press: Press,
  pointsPerSlice: number,
  now: number,
): { round: FruitRound; step: KeyStep } {
  if (state.gameState !== 'playing' || !isGameKey(press)) return { round: state, step: PASSED };
  const typed = press.output;
  const typedState = { ...state, lastTyped: typed, lastTypedAt: now };
  const target = sliceTarget(state.fruits, typed);
  if (!target) {
    const step: KeyStep = press.kind === 'character' ? { kind: 'refused', output: typed, due: null } : PASSED;
    return { round: typedState, step };
  }
  const combo = state.combo + 1;
  const sliceSeq = state.sliceSeq + 1;
  const round = {
    ...typedState,
    score: state.score + pointsPerSlice,
    combo,
    maxCombo: Math.max(state.maxCombo, combo),
    fruits: state.fruits.filter((fruit) => fruit !== target),
    sliceSeq,
    slices: [...state.slices, { id: sliceSeq, x: target.x, y: target.y, char: target.char, bornAt: now }],
  };
  return { round, step: { kind: 'accepted', output: typed, completed: false } };
}

/** The number of slices of the game, as the results show it. */
export function slicedCount(score: number, pointsPerSlice: number): number {
  return Math.round(score / pointsPerSlice);
}

export function resultHeading(lives: number): string {
  return lives <= 0 ? 'Game Over!' : "Time's Up!";
}

export interface BackgroundDot {
  readonly id: number;
  readonly left: string;
  readonly top: string;
}

export const BACKGROUND_DOT_COUNT = 30;

/** The arena's scattered dots, placed once per visit. */
export function placeBackgroundDots(random: Random): BackgroundDot[] {
  return Array.from({ length: BACKGROUND_DOT_COUNT }, (_, id) => ({
    id,
    left: `${random() * 100}%`,
    top: `${random() * 100}%`,
  }));
}
