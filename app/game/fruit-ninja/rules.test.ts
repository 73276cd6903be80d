import { pressOf } from '../../core/input/press';
import { describe, expect, it } from 'vitest';
import { KEY_MAP } from '../../core/keyboard/keymap';
import { BUILTIN_FRUIT_CHARS, FRUIT_DIFFICULTY_ORDER, SPEED_ORDER, type FruitPools } from './data';
import {
  activePool,
  arenaHeightOf,
  deriveFruitPools,
  judgeKey,
  resultHeading,
  slicedCount,
  spawnInterval,
  startRound,
  stepFrame,
  tickClock,
  type FrameContext,
  type Fruit,
  type FruitRound,
} from './rules';
import { replay } from '../../../test/random';

const judge = (state: FruitRound, key: string, points: number, now: number) =>
  judgeKey(state, pressOf(key), points, now).round;

const CONTEXT: FrameContext = {
  arenaHeight: 500,
  pool: ['က'],
  spawnInterval: 1000,
  motionMultiplier: 1,
  random: replay(0.5),
};

function fruit(id: number, char: string, y: number, vy = 0): Fruit {
  return { id, char, x: 50, y, vx: 0, vy, color: 'c' };
}

function playing(extra: Partial<FruitRound> = {}): FruitRound {
  return { ...startRound(), lastSpawnAt: 1e9, ...extra };
}

/** A compact view of the tiles: char@y for each, in list order. */
function tiles(state: FruitRound): string {
  return state.fruits.map((f) => `${f.char}@${Math.round(f.y)}`).join(' ');
}

describe('spawnInterval', () => {
  const TABLE = {
    easy: [3500, 2000, 1400, 1077],
    medium: [2500, 1429, 1000, 769],
    hard: [1750, 1000, 700, 538],
  };
  it.each(FRUIT_DIFFICULTY_ORDER)('%s across the four speeds', (difficulty) => {
    expect(SPEED_ORDER.map((speed) => spawnInterval(difficulty, speed))).toEqual(TABLE[difficulty]);
  });
});

describe('pools', () => {
  it('built-in pools are typable with one key and grow with the difficulty', () => {
    const outputs = new Set(Object.values(KEY_MAP));
    for (const item of Object.values(BUILTIN_FRUIT_CHARS).flat()) expect(outputs.has(item)).toBe(true);
    expect(FRUIT_DIFFICULTY_ORDER.map((d) => activePool(BUILTIN_FRUIT_CHARS, d).length)).toEqual([22, 46, 57]);
  });

  it('gives every difficulty the same pool of key outputs found in the list', () => {
    const pools = deriveFruitPools([{ meaning: ' \u101C\u102B ' }, { meaning: '\u1041\u1042' }, { meaning: '\u101C' }]);
    expect(pools.easy).toEqual(['\u102B', '\u101C', '\u1041', '\u1042']);
    expect(pools.medium).toEqual(pools.easy);
    expect(pools.hard).toEqual(pools.easy);
  });

  it.each([
    ['an empty list', []],
    ['meanings with no key output', [{ meaning: 'abc' }, { meaning: '  ' }, {}]],
  ])('keeps the built-in pools for %s', (_, records) => {
    expect(deriveFruitPools(records)).toEqual(BUILTIN_FRUIT_CHARS);
  });
});

describe('arena lines', () => {
  // [case, arena client height, start line, lost line]
  it.each([
    ['a 560 x 420 window', 236, 256, 296],
    ['the 800 x 600 window', 276, 296, 336],
    ['a fractional height', 499.6, 520, 560],
    ['a tall window', 900, 920, 960],
  ])('%s: tiles start and are lost just below the drawn edge', (_, clientHeight, start, lost) => {
    const context = { ...CONTEXT, arenaHeight: arenaHeightOf(clientHeight) };
    expect(stepFrame(playing({ lastSpawnAt: 0 }), 5000, 0, context).fruits.map((f) => f.y)).toEqual([start]);
    // One unit of falling at speed 1 takes the first tile just over the line and the second not yet.
    const falling = playing({ fruits: [fruit(1, 'က', lost - 1, 1), fruit(2, 'ခ', lost - 2, 1)] });
    const after = stepFrame(falling, 100, 16, context);
    expect([after.missed, tiles(after)]).toEqual([1, `ခ@${lost - 1}`]);
  });
});

describe('frame step', () => {
  it.each([
    ['one 16 ms unit', 16, 510 - 1.88],
    ['half a unit', 8, 510 - 0.97],
    ['a stalled frame, capped at 3 units', 5000, 510 - 3 * 1.64],
    ['a 48 ms frame, exactly 3 units', 48, 510 - 3 * 1.64],
  ])('moves by the frame units: %s', (_, elapsed, y) => {
    const state = stepFrame(playing({ fruits: [fruit(1, 'က', 510, -2)] }), 100, elapsed, CONTEXT);
    expect(state.fruits[0].y).toBeCloseTo(y);
  });

  it('spawns at most one tile per frame, below the bottom edge, and moves it in the same step', () => {
    const random = replay(0, 0, 0.5, 0.5, 0.5);
    let state = playing({ lastSpawnAt: 0 });
    state = stepFrame(state, 5000, 16, { ...CONTEXT, random });
    expect(state.fruits).toEqual([
      { id: 1, char: 'က', color: expect.stringContaining('rose'), x: 50, y: 520 - 7.88, vx: 0, vy: -7.88 },
    ]);
    // Long past the interval again, still one more tile only.
    state = stepFrame(state, 9000, 16, { ...CONTEXT, random });
    expect(state.fruits.map((f) => f.id)).toEqual([1, 2]);
    expect(state.lastSpawnAt).toBe(9000);
    // Within the interval nothing is spawned.
    expect(stepFrame(state, 9900, 16, { ...CONTEXT, random }).fruits).toHaveLength(2);
  });

  it('scales launch speed and gravity by the motion multiplier', () => {
    const state = stepFrame(playing({ lastSpawnAt: 0 }), 5000, 16, {
      ...CONTEXT,
      motionMultiplier: 0.5,
      random: replay(0, 0, 0.5, 0.5, 0),
    });
    expect(state.fruits[0].vy).toBeCloseTo(-3 + 0.06);
  });

  it('takes a life per lost tile and ends the game at 0 lives, even with the clock at its end', () => {
    const low = [fruit(1, 'က', 559, 1), fruit(2, 'ခ', 559, 1), fruit(3, 'ဂ', 559, 1), fruit(4, 'ဃ', 100)];
    let state = playing({ fruits: low, lives: 3, combo: 7, missed: 2, timeLeft: 1 });
    state = stepFrame(state, 100, 16, CONTEXT);
    state = tickClock(state);
    expect(state).toMatchObject({ lives: 0, missed: 5, combo: 0, gameState: 'finished' });
    expect(tiles(state)).toBe('ဃ@100');
    expect(resultHeading(state.lives)).toBe('Game Over!');
  });

  it('stops the lives at 0 and changes nothing once finished', () => {
    const low = [fruit(1, 'က', 600), fruit(2, 'ခ', 600)];
    const state = stepFrame(playing({ fruits: low, lives: 1 }), 100, 16, CONTEXT);
    expect(state.lives).toBe(0);
    expect(stepFrame(state, 200, 16, CONTEXT)).toBe(state);
    expect(tickClock(state)).toBe(state);
    expect(judge(state, 'u', 10, 200)).toBe(state);
  });

  it('expires slice effects after 600 ms and the Typed box after 300 ms', () => {
    let state = judge(playing({ fruits: [fruit(1, 'က', 300)] }), 'u', 10, 1000);
    expect(state.slices).toHaveLength(1);
    state = stepFrame(state, 1299, 0, CONTEXT);
    expect([state.lastTyped, state.slices.length]).toEqual(['က', 1]);
    state = stepFrame(state, 1300, 0, CONTEXT);
    expect([state.lastTyped, state.slices.length]).toEqual(['', 1]);
    state = stepFrame(state, 1600, 0, CONTEXT);
    expect(state.slices).toEqual([]);
  });
});

describe('clock', () => {
  it('counts down and ends on the last second', () => {
    let state = playing({ timeLeft: 2 });
    state = tickClock(state);
    expect([state.timeLeft, state.gameState]).toEqual([1, 'playing']);
    state = tickClock(state);
    expect([state.timeLeft, state.gameState]).toEqual([0, 'finished']);
    expect(resultHeading(state.lives)).toBe("Time's Up!");
  });
});

describe('key judgement', () => {
  const SHIFT_Y = '\u102B\u1032';
  const FIELD = [
    fruit(1, 'က', 200),
    fruit(2, '\u102B', 300),
    fruit(3, 'က', 400),
    fruit(4, SHIFT_Y, 100),
    fruit(5, 'မ', 150),
    fruit(6, 'က', 400),
    fruit(7, 'ဈ', 50),
  ];

  // [keys pressed in turn, tiles left, score, combo, Typed box]
  it.each([
    ['u', ['u'], 'က@200 ါ@300 ါဲ@100 မ@150 က@400 ဈ@50', 10, 1, 'က'],
    ['u twice: the lower equal tile first', ['u', 'u'], 'က@200 ါ@300 ါဲ@100 မ@150 ဈ@50', 20, 2, 'က'],
    ['Shift+Y slices only ါဲ', ['Shift', 'Y'], 'က@200 ါ@300 က@400 မ@150 က@400 ဈ@50', 10, 1, SHIFT_Y],
    ['g slices the lone ါ', ['g'], 'က@200 က@400 ါဲ@100 မ@150 က@400 ဈ@50', 10, 1, '\u102B'],
    ['Control+R slices မ', ['Control', 'r'], 'က@200 ါ@300 က@400 ါဲ@100 က@400 ဈ@50', 10, 1, 'မ'],
    ['Shift+Q slices ဈ', ['Shift', 'Q'], 'က@200 ါ@300 က@400 ါဲ@100 မ@150 က@400', 10, 1, 'ဈ'],
    ['a miss keeps the combo', ['u', 'x'], 'က@200 ါ@300 ါဲ@100 မ@150 က@400 ဈ@50', 10, 1, 'ထ'],
    ['Enter shows its name', ['Enter'], null, 0, 0, 'Enter'],
    ['Space shows a blank', [' '], null, 0, 0, ' '],
    ['Escape does nothing', ['Escape'], null, 0, 0, ''],
  ] as const)('%s', (_, keys, left, score, combo, typed) => {
    const start = playing({ fruits: FIELD });
    const state = keys.reduce((s, key) => judge(s, key, 10, 1000), start);
    expect(tiles(state)).toBe(left ?? tiles(start));
    expect([state.score, state.combo, state.lastTyped]).toEqual([score, combo, typed]);
  });

  it.each([
    ['a slice is an accepted press', 'u', { kind: 'accepted', output: 'က' }],
    ['a character that slices nothing is a wrong press, due at no key', 'x', { kind: 'refused', due: null }],
    ['so is Space', ' ', { kind: 'refused', due: null }],
    ['Enter is no press of the game', 'Enter', { kind: 'passed' }],
  ])('%s', (_, key, step) => {
    expect(judgeKey(playing({ fruits: FIELD }), pressOf(key), 10, 1000).step).toMatchObject(step);
  });

  it('leaves a slice effect where the tile was and counts slices from the score', () => {
    let state = playing({ fruits: [fruit(1, 'က', 321)], combo: 4, maxCombo: 4, sliceSeq: 2 });
    state = judge(state, 'u', 15, 2000);
    expect(state.slices).toEqual([{ id: 3, x: 50, y: 321, char: 'က', bornAt: 2000 }]);
    expect([state.combo, state.maxCombo, slicedCount(state.score, 15)]).toEqual([5, 5, 1]);
  });
});

it('a fresh round keeps nothing of the last one', () => {
  const pools: FruitPools = BUILTIN_FRUIT_CHARS;
  expect(activePool(pools, 'easy')).toHaveLength(22);
  expect(startRound()).toMatchObject({
    gameState: 'playing',
    score: 0,
    lives: 5,
    timeLeft: 60,
    fruits: [],
    slices: [],
    lastTyped: '',
    fruitSeq: 0,
    sliceSeq: 0,
    lastSpawnAt: 0,
  });
});
