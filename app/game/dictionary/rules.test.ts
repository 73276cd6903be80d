import { describe, expect, it } from 'vitest';
import type { KeptEntry } from '../../core/words/wordlist';
import { pressOf } from '../../core/input/press';
import { dictionaryPool } from '../../core/words/content';
import { keyPressesFor } from '../../shared/game/keyPresses';
import {
  INITIAL_GAME,
  accuracy,
  gameKeyDown,
  pickWord,
  startGame,
  tickGame,
  wordPoints,
  type GameState,
} from './rules';
import { replay } from '../../../test/random';

const entry = (meaning: string, word = ''): KeptEntry => ({ meaning, word });

function playing(meaning: string, extra: Partial<GameState> = {}): GameState {
  return { ...INITIAL_GAME, gameState: 'playing', timeLeft: 100, currentEntry: entry(meaning), ...extra };
}

function typeWord(game: GameState, pool: KeptEntry[], text: string): GameState {
  for (const { key } of keyPressesFor(text)) game = gameKeyDown(game, pool, pressOf(key), replay(0)).game;
  return game;
}

describe('pool and drawing', () => {
  const entries = [entry('က'), entry('ကခဂဃ'), entry('ကခဂဃင'), entry('ကခဂဃငစဆဇ'), entry('ကခဂဃငစဆဇဈ')];
  it.each([
    ['easy', 2],
    ['medium', 4],
    ['hard', 5],
  ] as const)('%s keeps %i words', (difficulty, size) => {
    expect(dictionaryPool(entries, difficulty)).toHaveLength(size);
  });

  it('redraws while the meaning repeats, at most 20 times', () => {
    const pool = [entry('a'), entry('a'), entry('b')];
    expect(pickWord(pool, 'a', replay(0, 0.5, 0.9))?.meaning).toBe('b');
    let draws = 0;
    const stuck = () => {
      draws++;
      return 0;
    };
    expect(pickWord(pool, 'a', stuck)?.meaning).toBe('a');
    expect(draws).toBe(21);
    expect(pickWord([], null, replay(0))).toBeNull();
  });

  it('brings the same word again from a one-word pool', () => {
    const pool = [entry('ကခ')];
    const skipped = gameKeyDown(playing('ကခ'), pool, pressOf('Escape'), Math.random).game;
    expect(skipped.currentEntry).toBe(pool[0]);
    expect(typeWord(skipped, pool, 'ကခ')).toMatchObject({ wordsDone: 1, currentEntry: pool[0], typed: '' });
  });

  it('starts with fresh figures and the level time', () => {
    const game = startGame([entry('ကခ')], 'hard', replay(0));
    expect(game).toMatchObject({
      gameState: 'playing',
      timeLeft: 80,
      score: 0,
      typed: '',
      currentEntry: { meaning: 'ကခ' },
    });
  });

  it('stays in the menu with an empty pool, so no clock runs over an empty card', () => {
    expect(startGame([], 'easy', replay(0))).toMatchObject({ gameState: 'menu', timeLeft: 0, currentEntry: null });
  });

  it('ends at the tick that finds 1 s left', () => {
    let game = playing('က', { timeLeft: 2 });
    game = tickGame(game);
    expect(game).toMatchObject({ timeLeft: 1, gameState: 'playing' });
    expect(tickGame(game)).toMatchObject({ timeLeft: 0, gameState: 'finished' });
  });
});

describe('keys', () => {
  const pool = [entry('ကါဲ ခ')];
  type Row = [string, string, string, Partial<GameState>, boolean];
  it.each<Row>([
    ['accepts the next character', '', 'u', { typed: 'က', lastKeyOk: true, correctKeys: 1 }, true],
    ['accepts Shift+Y where ါဲ follows', 'က', 'Y', { typed: 'ကါဲ', correctKeys: 1 }, true],
    ['accepts ါ and then ဲ one by one', 'ကါ', 'J', { typed: 'ကါဲ' }, true],
    ['accepts Space where the target has one', 'ကါဲ', ' ', { typed: 'ကါဲ ' }, true],
    [
      'refuses Space elsewhere',
      'က',
      ' ',
      { typed: 'က', lastKeyOk: false, correctKeys: 0, wrongKeys: 1, streak: 0 },
      true,
    ],
    ['counts Enter as wrong', 'က', 'Enter', { typed: 'က', wrongKeys: 1 }, true],
    ['counts an arrow as wrong', 'က', 'ArrowLeft', { wrongKeys: 1 }, true],
    ['ignores Shift', 'က', 'Shift', { typed: 'က', wrongKeys: 0, streak: 4 }, false],
    ['ignores Tab', 'က', 'Tab', { wrongKeys: 0 }, false],
    ['ignores Control', 'က', 'Control', { wrongKeys: 0 }, false],
    ['ignores Caps Lock', 'က', 'CapsLock', { wrongKeys: 0, streak: 4 }, false],
    ['skips with Escape', 'က', 'Escape', { typed: '', streak: 0, wrongKeys: 0, score: 0 }, true],
  ])('%s', (_, typed, key, expected, cancel) => {
    const step = gameKeyDown(playing('ကါဲ ခ', { typed, streak: 4 }), pool, pressOf(key), replay(0));
    expect(step.game).toMatchObject(expected);
    expect(step.cancelDefault).toBe(cancel);
  });

  it('refuses Shift+Y where only ါ follows', () => {
    expect(gameKeyDown(playing('ကါခ', { typed: 'က' }), pool, pressOf('Y'), replay(0)).game).toMatchObject({
      typed: 'က',
      wrongKeys: 1,
    });
  });

  it('removes the consonant with its mark on Backspace', () => {
    const game = typeWord(playing('ကိခ', { lastKeyOk: false }), pool, 'ကိ');
    expect(game.typed).toBe('ကိ');
    const back = gameKeyDown({ ...game, lastKeyOk: false }, pool, pressOf('Backspace'), replay(0));
    expect(back).toMatchObject({ game: { typed: '', lastKeyOk: true }, cancelDefault: true });
  });

  it('does nothing without a current word', () => {
    const game = { ...playing('x'), currentEntry: null };
    expect(gameKeyDown(game, [], pressOf('u'), replay(0))).toEqual({
      game,
      cancelDefault: false,
      completed: false,
      step: { kind: 'passed' },
    });
  });
});

describe('scoring', () => {
  it.each([
    [1, 0, 11],
    [2, 1, 12],
    [3, 2, 14],
    [4, 5, 16],
    [9, 9, 19],
    [5, 10, 20],
    [30, 40, 20],
  ])('a word of %i characters after a streak of %i scores %i', (length, streak, points) => {
    expect(wordPoints(length, streak)).toBe(points);
  });

  it('scores a run of long words 15, 15, 16 ... and 20 from the eleventh', () => {
    const word = 'ကခဂဃင';
    const pool = [entry(word)];
    let game = startGame(pool, 'hard', replay(0));
    const points: number[] = [];
    for (let i = 0; i < 12; i++) {
      const before = game.score;
      const keys = keyPressesFor(word);
      for (const [n, { key }] of keys.entries()) {
        const step = gameKeyDown(game, pool, pressOf(key), replay(0));
        expect(step.completed).toBe(n === keys.length - 1);
        game = step.game;
      }
      points.push(game.score - before);
    }
    expect(points).toEqual([15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20]);
    expect(game).toMatchObject({ wordsDone: 12, streak: 12, bestStreak: 12 });
  });

  it('resets the streak on a wrong key and on Escape, keeping the best', () => {
    const pool = [entry('ကခ')];
    let game = typeWord(typeWord(playing('ကခ'), pool, 'ကခ'), pool, 'ကခ');
    expect(game.streak).toBe(2);
    game = gameKeyDown(game, pool, pressOf('Escape'), replay(0)).game;
    expect(game).toMatchObject({ streak: 0, bestStreak: 2, wordsDone: 2 });
  });
});

describe('accuracy', () => {
  const keysOf = (text: string) => keyPressesFor(text).map((press) => press.key);
  const word = keysOf('ကခဂဃ');
  const fifteenWords = Array.from({ length: 15 }, (_, i) => (i % 4 === 0 ? ['Enter', ...word] : word)).flat();
  // [case, meaning typed again and again, keys pressed, correct keys, wrong keys, accuracy]
  it.each<[string, string, string[], number, number, number]>([
    ['15 words of 4 keys with 4 wrong keys', 'ကခဂဃ', fifteenWords, 60, 4, 94],
    ['a clean word', 'ကခဂဃ', word, 4, 0, 100],
    ['Shift+Y is one key', 'ကါဲ', [...keysOf('က'), 'Y'], 2, 0, 100],
    [
      'Backspace and Escape are not judged',
      'ကခဂဃ',
      [word[0], 'Backspace', word[0], word[1], 'Escape', 'Enter'],
      3,
      1,
      75,
    ],
    ['only wrong keys', 'ကခဂဃ', ['Enter', 'ArrowLeft'], 0, 2, 0],
    ['nothing judged', 'ကခဂဃ', [], 0, 0, 0],
  ])('%s', (_, meaning, keys, correct, wrong, percent) => {
    const pool = [entry(meaning)];
    let game = playing(meaning);
    for (const key of keys) game = gameKeyDown(game, pool, pressOf(key), replay(0)).game;
    expect([game.correctKeys, game.wrongKeys, accuracy(game.correctKeys, game.wrongKeys)]).toEqual([
      correct,
      wrong,
      percent,
    ]);
  });
});
