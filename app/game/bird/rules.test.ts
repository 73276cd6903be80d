import { describe, expect, it } from 'vitest';
import { KEY_OF_OUTPUT } from '../../core/keyboard/keymap';
import { BIRD_LEVELS, BUILTIN_BIRD_CHARS } from './levels';
import { pressOf } from '../../core/input/press';
import { measureField, pressLane, startRound, stepLanes } from '../../shared/lanes/round';
import {
  BIRD_RULES,
  MIN_AREA_HEIGHT,
  birdPools,
  spawnBird,
  type Bird,
  type BirdRound,
  type SpawnContext,
} from './rules';
import type { Random } from '../../shared/game/random';
import { draws, seeded } from '../../../test/random';

function bird(id: number, char: string, x: number, speed = 60): Bird {
  return { id, char, x, y: 10, speed, color: 'c' };
}

function playing(birds: Bird[], extra: Partial<BirdRound> = {}): BirdRound {
  return { ...startRound<Bird>(), targets: birds, seq: birds.length, ...extra };
}

const stepFrame = (round: BirdRound, now: number, dt: number, context: SpawnContext) =>
  stepLanes(round, now, dt, BIRD_RULES, context);

/** A key press while playing, by its US key value. */
const judge = (round: BirdRound, key: string) => pressLane(round, pressOf(key), BIRD_RULES);
const judgeKey = (round: BirdRound, key: string) => judge(round, key).round;

const context = (random: Random, height = 370, pool: readonly string[] = BUILTIN_BIRD_CHARS.easy): SpawnContext => ({
  pool,
  level: BIRD_LEVELS.easy,
  area: { width: 1100, height },
  random,
});

/** A compact rendering of the birds: char@x. */
const flock = (round: BirdRound) => round.targets.map((b) => `${b.char}@${Math.round(b.x)}`).join(' ');

describe('built-in pools', () => {
  it('hold only characters a key types', () => {
    for (const char of BUILTIN_BIRD_CHARS.hard) expect(KEY_OF_OUTPUT.has(char)).toBe(true);
  });
});

describe('birdPools', () => {
  it('splits the key outputs found by length, in order of discovery', () => {
    const pools = birdPools([{ meaning: ' ယးကါဝါဲ ' }, { meaning: 'လါ' }, { meaning: '' }, {}]);
    expect(pools.easy).toEqual(['ဝ', 'က', 'ါ', 'ဲ', 'း', 'ယ', 'လ']);
    expect(pools.medium).toEqual(['ဝ', 'ါဲ', 'က', 'ါ', 'ဲ', 'း', 'ယ', 'လ']);
    expect(pools.hard).toEqual(pools.medium);
  });

  it('keeps the built-in list for a level the list leaves empty', () => {
    expect(birdPools([])).toEqual(BUILTIN_BIRD_CHARS);
    expect(birdPools([{ meaning: 'abc' }])).toEqual(BUILTIN_BIRD_CHARS);
  });
});

describe('spawnBird', () => {
  it.each([
    [194, 0, 8],
    [194, 0.999999, 18],
    [188, 0, 8],
    [188, 0.999999, 12],
    [180, 0.5, 10],
  ])('a %i px sky with draw %f starts the bird at y %f', (height, draw, y) => {
    const round = spawnBird(
      startRound<Bird>(),
      context(draws(0, draw, 0, 0), measureField(800, height, MIN_AREA_HEIGHT).height),
    );
    expect(round.targets[0].y).toBeCloseTo(y, 3);
  });

  it('places the bird past the right edge with a speed and colour from the draws', () => {
    const round = spawnBird(startRound<Bird>(), context(draws(0.5, 0, 0.5, 0.99)));
    expect(round.targets).toEqual([
      {
        id: 1,
        char: BUILTIN_BIRD_CHARS.easy[6],
        x: 1190,
        y: 8,
        speed: 60,
        color: 'from-emerald-300 to-emerald-500 border-emerald-500',
      },
    ]);
    expect(round.seq).toBe(1);
  });

  it('never carries the character of the bird nearest the left edge', () => {
    const random = seeded(7);
    const pool = ['က', 'ခ', 'ဂ'];
    for (let i = 0; i < 300; i++) {
      const nearest = pool[i % 3];
      const round = spawnBird(playing([bird(1, 'ဂ', 300), bird(2, nearest, 100)]), context(random, 370, pool));
      expect(round.targets[2].char).not.toBe(nearest);
    }
  });

  it('takes the only item of a one-item pool, or nothing from an empty one', () => {
    expect(spawnBird(playing([bird(1, 'က', 0)]), context(draws(0), 370, ['က'])).targets[1].char).toBe('က');
    expect(spawnBird(startRound<Bird>(), context(draws(0), 370, [])).targets[0].char).toBe('');
  });
});

describe('stepFrame', () => {
  it('spawns on the first frame of a game, then every spawnMs, and moves the new bird too', () => {
    let round = stepFrame(startRound<Bird>(), 5000, 0.05, context(draws(0)));
    expect(round.lastSpawnAt).toBe(5000);
    expect(flock(round)).toBe('က@1188');
    round = stepFrame(round, 7199, 0.1, context(draws(0.1)));
    expect(round.targets).toHaveLength(1);
    round = stepFrame(round, 7200, 0, context(draws(0.1)));
    expect(flock(round)).toBe('က@1183 ခ@1190');
  });

  it('takes a heart for each bird that leaves, two in one frame', () => {
    const round = stepFrame(
      playing([bird(1, 'က', -110, 60), bird(2, 'ခ', -109, 60), bird(3, 'ဂ', 400)], { combo: 4, lastSpawnAt: 1000 }),
      1100,
      0.1,
      context(draws(0)),
    );
    expect(flock(round)).toBe('ဂ@394');
    expect(round).toMatchObject({ lives: 3, combo: 0, missed: 2, gameState: 'playing' });
  });

  it('ends the game when the hearts run out', () => {
    const round = stepFrame(
      playing([bird(1, 'က', -110), bird(2, 'ခ', -110)], { lives: 1, lastSpawnAt: 1000 }),
      1100,
      0.1,
      context(draws(0)),
    );
    expect(round).toMatchObject({ lives: 0, missed: 2, gameState: 'finished' });
  });
});

describe('keys', () => {
  it('clears the leftmost bird with the typed character and scores the run', () => {
    let round = playing([bird(1, 'က', 500), bird(2, 'က', 200), bird(3, 'ခ', 100), bird(4, '\u102B\u1032', 300)]);
    const first = judge(round, 'u');
    round = first.round;
    expect(first.step).toEqual({ kind: 'accepted', output: 'က', completed: true });
    expect(flock(round)).toBe('က@500 ခ@100 ါဲ@300');
    expect(round.typedFeedback).toEqual({ keyToken: 'u', mapped: 'က', matched: true });
    round = judgeKey(round, 'Y');
    expect(flock(round)).toBe('က@500 ခ@100');
    expect(round.typedFeedback).toEqual({ keyToken: 'y', mapped: '\u102B\u1032', matched: true });
    expect(round).toMatchObject({ score: 22, combo: 2, bestCombo: 2, hits: 2 });
  });

  it('counts a press that clears nothing as a mistake without a heart', () => {
    const { round, step } = judge(playing([bird(1, 'က', 100)], { combo: 3, bestCombo: 3 }), '!');
    expect(step).toEqual({ kind: 'refused', output: 'ဠ', due: null });
    expect(round).toMatchObject({ combo: 0, bestCombo: 3, mistakes: 1, lives: 5, hits: 0 });
    expect(flock(round)).toBe('က@100');
    expect(round.typedFeedback).toEqual({ keyToken: '1', mapped: 'ဠ', matched: false });
  });

  it('pays 10, 12, 14 ... and 30 from the eleventh hit on', () => {
    let round = playing(Array.from({ length: 13 }, (_, i) => bird(i + 1, 'က', 100 + i)));
    const gains: number[] = [];
    for (let i = 0; i < 13; i++) {
      const before = round.score;
      round = judgeKey(round, 'u');
      gains.push(round.score - before);
    }
    expect(gains).toEqual([10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 30, 30]);
  });

  it('breaks the run on a space', () => {
    const round = judgeKey(playing([bird(1, 'က', 100)], { combo: 2 }), ' ');
    expect(round).toMatchObject({ combo: 0, mistakes: 1 });
    expect(round.typedFeedback).toEqual({ keyToken: ' ', mapped: ' ', matched: false });
  });
});
