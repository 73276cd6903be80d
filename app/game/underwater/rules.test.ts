import { describe, expect, it } from 'vitest';
import { underwaterWords, type TypableWord } from '../../core/words/content';
import { SEA_DIFFICULTIES } from './data';
import { pressOf } from '../../core/input/press';
import { leftmost, measureField, pressLane, startRound, stepLanes } from '../../shared/lanes/round';
import {
  MIN_FIELD_HEIGHT,
  SEA_RULES,
  pickDifferent,
  spawnCreature,
  type Creature,
  type SeaRound,
  type SpawnContext,
} from './rules';
import type { Random } from '../../shared/game/random';
import { draws } from '../../../test/random';

const SHARK = 'ယးကါဝါဲ';

function creature(id: number, tokens: string[], x: number, progress = 0, speed = 50): Creature {
  return { id, word: tokens.join(''), tokens, progress, x, y: 20, speed, colorIndex: 0, variant: 'fish' };
}

function playing(creatures: Creature[], extra: Partial<SeaRound> = {}): SeaRound {
  return { ...startRound<Creature>(), targets: creatures, seq: creatures.length, ...extra };
}

const stepFrame = (round: SeaRound, now: number, dt: number, context: SpawnContext) =>
  stepLanes(round, now, dt, SEA_RULES, context);

/** A key press while playing, by its US key value. */
const judge = (round: SeaRound, key: string) => pressLane(round, pressOf(key), SEA_RULES);
const judgeKey = (round: SeaRound, key: string) => judge(round, key).round;
const skipLeftmost = (round: SeaRound) => judgeKey(round, 'Escape');

const WORDS: TypableWord[] = [
  { word: 'ကခ', tokens: ['က', 'ခ'] },
  { word: 'ဂင', tokens: ['ဂ', 'င'] },
  { word: 'စည', tokens: ['စ', 'ည'] },
];

const context = (random: Random, words: readonly TypableWord[] = WORDS, height = 320): SpawnContext => ({
  words,
  level: SEA_DIFFICULTIES.easy,
  field: { width: 1100, height },
  random,
});

/** A compact rendering of the field: word[progress]@x. */
const field = (round: SeaRound) => round.targets.map((c) => `${c.word}[${c.progress}]@${Math.round(c.x)}`).join(' ');

describe('typable words', () => {
  it('offers distinct trimmed meanings of 2 to 9 tokens', () => {
    const words = underwaterWords([
      { meaning: ' လါ ' },
      { meaning: 'လါ' },
      { meaning: 'က' },
      { meaning: 'ကကကကကကကကက' },
      { meaning: 'ကကကကကကကကကက' },
      { meaning: 'က ခ' },
      {},
      { meaning: SHARK },
    ]);
    expect(words.map((w) => w.word)).toEqual(['လါ', 'ကကကကကကကကက', SHARK]);
    expect(words[2].tokens).toHaveLength(6);
  });
});

describe('spawnCreature', () => {
  it('enters past the right edge with its draws', () => {
    const round = spawnCreature(startRound<Creature>(), context(draws(0.5, 0.5, 0.5, 0.99, 0.4)));
    expect(round.targets).toEqual([
      {
        id: 1,
        word: 'ဂင',
        tokens: ['ဂ', 'င'],
        progress: 0,
        x: 1232,
        y: 91,
        speed: 50,
        colorIndex: 4,
        variant: 'turtle',
      },
    ]);
  });

  it.each([
    [190, 0.999999, 38],
    [320, 0.999999, 168],
  ])('in a %i px field the top edge stays within %f', (height, draw, top) => {
    const round = spawnCreature(
      startRound<Creature>(),
      context(draws(0, draw, 0), WORDS, measureField(700, height, MIN_FIELD_HEIGHT).height),
    );
    expect(round.targets[0].y).toBeCloseTo(top, 3);
  });

  it('avoids the word of the target animal and does nothing without words', () => {
    const round = spawnCreature(playing([creature(1, ['က', 'ခ'], 100)]), context(draws(0, 0, 0.5)));
    expect(round.targets[1].word).toBe('ဂင');
    expect(spawnCreature(startRound<Creature>(), context(draws(0), []))).toEqual(startRound<Creature>());
    expect(pickDifferent(WORDS.slice(0, 1), 'ကခ', draws(0))).toBe(WORDS[0]);
  });
});

describe('stepFrame', () => {
  it('spawns on the first frame and once every spawnMs', () => {
    let round = stepFrame(startRound<Creature>(), 3000, 0, context(draws(0)));
    expect(field(round)).toBe('ကခ[0]@1232');
    round = stepFrame(round, 5499, 0.1, context(draws(0.4)));
    expect(field(round)).toBe('ကခ[0]@1228');
    round = stepFrame(round, 5500, 0.1, context(draws(0.4)));
    expect(field(round)).toBe('ကခ[0]@1224 ဂင[0]@1227');
  });

  it('takes three hearts when three animals swim out at once, ending the round', () => {
    const round = stepFrame(
      playing(
        [
          creature(1, ['က', 'ခ'], -128),
          creature(2, ['ဂ', 'င'], -127),
          creature(3, ['စ', 'ည'], -126),
          creature(4, ['ပ', 'ဖ'], 300),
        ],
        {
          lives: 2,
          missed: 1,
          combo: 3,
          lastSpawnAt: 1000,
        },
      ),
      1100,
      0.1,
      context(draws(0)),
    );
    expect(field(round)).toBe('ပဖ[0]@295');
    expect(round).toMatchObject({ lives: 0, missed: 4, combo: 0, gameState: 'finished' });
  });
});

describe('keys', () => {
  it('advances the leftmost animal whose next token matches, even when another is the target', () => {
    const round = judgeKey(
      playing([creature(1, ['ခ', 'က'], 50), creature(2, ['က', 'ခ'], 400), creature(3, ['က', 'ဂ'], 200)]),
      'u',
    );
    expect(leftmost(round.targets)?.id).toBe(1);
    expect(field(round)).toBe('ခက[0]@50 ကခ[0]@400 ကဂ[1]@200');
    expect(round).toMatchObject({
      score: 3,
      combo: 0,
      typedFeedback: { keyToken: 'u', mapped: 'က', matched: true },
    });
  });

  it('scores 3 + 16 + 6 + 2 = 27 for a first word of two tokens', () => {
    const first = judge(playing([creature(1, ['က', 'ခ'], 100)]), 'u');
    expect(first.step).toEqual({ kind: 'accepted', output: 'က', completed: false });
    const caught = judge(first.round, 'c');
    expect(caught.step).toEqual({ kind: 'accepted', output: 'ခ', completed: true });
    const round = caught.round;
    expect(round.targets).toEqual([]);
    expect(round).toMatchObject({ score: 27, combo: 1, bestCombo: 1, hits: 2 });
  });

  it('caps the combo part at combo 15', () => {
    const round = judgeKey(playing([creature(1, ['က', 'ခ'], 100, 1)], { combo: 20 }), 'c');
    expect(round.score).toBe(16 + 6 + 30);
  });

  it('needs Shift+Y for "ါဲ": g and then Shift+J do not advance it', () => {
    let round = playing([creature(1, ['ဝ', '\u102B\u1032'], 100, 1)]);
    round = judgeKey(judgeKey(round, 'g'), 'J');
    expect(field(round)).toBe('ဝါဲ[1]@100');
    expect(round).toMatchObject({ mistakes: 2, score: 0, hits: 0 });
    expect(judgeKey(round, 'Y').targets).toEqual([]);
  });

  it('counts a key that matches nothing as a mistake without a heart', () => {
    const { round, step } = judge(playing([creature(1, ['က', 'ခ'], 100)], { combo: 4 }), ' ');
    expect(step).toEqual({ kind: 'refused', output: ' ', due: null });
    expect(round).toMatchObject({ combo: 0, mistakes: 1, lives: 5 });
    expect(round.typedFeedback).toEqual({ keyToken: ' ', mapped: ' ', matched: false });
  });

  it('Escape lets the leftmost animal go for a heart, and changes nothing on an empty field', () => {
    const empty = playing([], { combo: 2 });
    expect(skipLeftmost(empty)).toBe(empty);
    const round = skipLeftmost(playing([creature(1, ['က', 'ခ'], 300), creature(2, ['ဂ', 'င'], 100)], { combo: 2 }));
    expect(field(round)).toBe('ကခ[0]@300');
    expect(round).toMatchObject({ lives: 4, missed: 1, combo: 0 });
    expect(round.typedFeedback).toEqual({ keyToken: 'esc', mapped: 'skip', matched: false });
    expect(skipLeftmost({ ...round, lives: 1 }).gameState).toBe('finished');
  });
});
