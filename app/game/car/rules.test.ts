import { pressOf } from '../../core/input/press';
import { describe, expect, it } from 'vitest';
import { KEY_MAP } from '../../core/keyboard/keymap';
import { AI_TICK_MS, BUILTIN_CHAR_POOLS, RACE_DIFFICULTIES, RACE_DIFFICULTY_ORDER, type RaceDifficulty } from './data';
import {
  MENU_STATE,
  aiSpeedWord,
  aiTick,
  carPercent,
  countdownStep,
  deriveRacePools,
  judgeKey,
  penaltyText,
  pickDifferent,
  raceResult,
  startRace,
  tickClock,
  type RaceState,
} from './rules';
import { seeded } from '../../../test/random';

const POOL = ['က', 'ခ', 'ဂ'];

function racing(difficulty: RaceDifficulty, extra: Partial<RaceState> = {}): RaceState {
  return { ...MENU_STATE, phase: 'playing', timeLeft: RACE_DIFFICULTIES[difficulty].timeLimit, target: 'က', ...extra };
}

/** The key that types `text`. */
function keyFor(text: string): string {
  return Object.keys(KEY_MAP).find((key) => KEY_MAP[key] === text)!;
}

function press(state: RaceState, key: string, difficulty: RaceDifficulty = 'beginner', random = seeded(1)) {
  return judgeKey(state, pressOf(key), RACE_DIFFICULTIES[difficulty], POOL, random);
}

describe('countdown', () => {
  it('shows 3, 2, 1, then starts the race with its clock and a first target', () => {
    const random = seeded(7);
    let state = startRace({ ...MENU_STATE, score: 50, phase: 'finished' });
    const shown = [state.countdown];
    while (state.phase === 'countdown') {
      expect(press(state, 'u').outcome).toBe('ignored');
      state = countdownStep(state, RACE_DIFFICULTIES.medium, POOL, random);
      shown.push(state.countdown);
    }
    expect(shown).toEqual([3, 2, 1, 0]);
    expect(state).toMatchObject({ phase: 'playing', timeLeft: 62, score: 0, feedback: 'none' });
    expect(POOL).toContain(state.target);
  });
});

describe('key judgement', () => {
  it('beginner, a perfect run: bonus grows with the streak and the tenth key wins', () => {
    const random = seeded(3);
    let state = racing('beginner', { target: POOL[0] });
    const progress: number[] = [];
    while (state.phase === 'playing') {
      const before = state.target;
      state = press(state, keyFor(state.target), 'beginner', random).state;
      if (state.phase === 'playing') expect(state.target).not.toBe(before);
      progress.push(state.playerProgress);
    }
    expect(progress).toEqual([10, 20, 30, 41, 52, 63, 75, 87, 99, 100]);
    expect([state.score, state.streak, state.bestStreak, state.feedback]).toEqual([124, 10, 10, 'correct']);
    expect(raceResult(state.playerProgress, state.aiProgress)).toEqual({
      playerAhead: true,
      heading: 'Victory!',
      message: 'You crossed the finish line!',
    });
  });

  // Keys as c (correct), w (wrong), s (Escape); [case, difficulty, keys, score, correct, errors].
  // Streak bonuses make the score no measure of the correct keys.
  it.each([
    ['nine in a row on beginner', 'beginner', 'ccccccccc', 108, 9, 0],
    ['a streak broken by wrong keys on hard', 'hard', 'ccccccccccwwwwc', 134, 11, 4],
    ['skips count as neither', 'easy', 'cscwsc', 30, 3, 1],
    ['only wrong keys', 'medium', 'www', 0, 0, 3],
    ['keys after the finish are not judged', 'hard', 'cccccccccccccc', 156, 12, 0],
  ] as const)('counts correct keys: %s', (_, difficulty, keys, score, correct, errors) => {
    const random = seeded(5);
    let state = racing(difficulty);
    for (const k of keys) {
      const key = k === 'c' ? keyFor(state.target) : k === 'w' ? 'x' : 'Escape';
      state = press(state, key, difficulty, random).state;
    }
    expect([state.score, state.correct, state.errors]).toEqual([score, correct, errors]);
  });

  // [case, difficulty, start, key, outcome, progress, streak, errors]
  it.each([
    ['hard wrong key clamps at 0', 'hard', { playerProgress: 2, streak: 4 }, 'x', 'wrong', 0, 0, 1],
    ['easy wrong key costs 1.5', 'easy', { playerProgress: 40 }, 'x', 'wrong', 38.5, 0, 1],
    ['beginner wrong key costs nothing', 'beginner', { playerProgress: 40, streak: 2 }, 'x', 'wrong', 40, 0, 1],
    ['Backspace is a wrong key', 'beginner', { streak: 2 }, 'Backspace', 'wrong', 0, 0, 1],
    ['Enter is a wrong key', 'beginner', {}, 'Enter', 'wrong', 0, 0, 1],
    ['Escape keeps the streak', 'hard', { playerProgress: 30, streak: 5 }, 'Escape', 'skip', 30, 5, 0],
    ['Tab is passed over', 'hard', { streak: 5 }, 'Tab', 'ignored', 0, 5, 0],
    ['Shift is passed over', 'hard', { streak: 5 }, 'Shift', 'ignored', 0, 5, 0],
    ['Shift+Y types ါဲ in one press', 'hard', { target: '\u102B\u1032' }, 'Y', 'correct', 7, 1, 0],
    ['Control+R counts as r', 'hard', { target: 'မ' }, 'r', 'correct', 7, 1, 0],
  ] as const)('%s', (_, difficulty, start, key, outcome, progress, streak, errors) => {
    const before = racing(difficulty, start);
    const after = press(before, key, difficulty);
    expect(after.outcome).toBe(outcome);
    expect([after.state.playerProgress, after.state.streak, after.state.errors]).toEqual([progress, streak, errors]);
    if (outcome === 'wrong') expect([after.state.target, after.state.feedback]).toEqual([before.target, 'wrong']);
    if (outcome === 'skip')
      expect([after.state.target === before.target, after.state.feedback]).toEqual([false, 'none']);
  });

  it('ignores keys outside the race', () => {
    for (const phase of ['menu', 'countdown', 'finished'] as const) {
      const state = { ...racing('easy'), phase };
      expect(press(state, 'u')).toEqual({ state, outcome: 'ignored', step: { kind: 'passed' } });
    }
  });
});

describe('clock and AI car', () => {
  it('the clock ends the race on its last second', () => {
    let state = racing('hard', { timeLeft: 2 });
    state = tickClock(state);
    expect([state.timeLeft, state.phase]).toEqual([1, 'playing']);
    state = tickClock(state);
    expect([state.timeLeft, state.phase]).toEqual([0, 'finished']);
  });

  /** Seconds the AI needs to reach 100 % with the given draws. */
  function aiFinish(difficulty: RaceDifficulty, random: () => number): number {
    let state = racing(difficulty, { timeLeft: 1e6 });
    let ticks = 0;
    while (state.phase === 'playing') {
      state = aiTick(state, RACE_DIFFICULTIES[difficulty], random);
      ticks += 1;
    }
    expect(state.aiProgress).toBe(100);
    return (ticks * AI_TICK_MS) / 1000;
  }

  it.each([
    ['beginner', 48.4, 68.25],
    ['easy', 34.9, 46.95],
    ['medium', 26.8, 35.85],
    ['hard', 21.7, 28.95],
  ] as const)('%s: the AI finishes inside the time limit, on average and at worst', (difficulty, mean, worst) => {
    const random = seeded(42);
    const races = Array.from({ length: 200 }, () => aiFinish(difficulty, random));
    const average = races.reduce((a, b) => a + b, 0) / races.length;
    const limit = RACE_DIFFICULTIES[difficulty].timeLimit;
    expect(Math.abs(average - mean)).toBeLessThan(0.5);
    expect(Math.max(...races)).toBeLessThan(limit);
    expect(aiFinish(difficulty, () => 0)).toBe(worst);
    expect(worst).toBeLessThan(limit);
  });
});

describe('result', () => {
  it.each([
    [100, 40, 'Victory!', 'You crossed the finish line!'],
    [70, 100, 'Defeat', 'AI won this round!'],
    [80, 60, 'Victory!', 'You won the race!'],
    [55, 60, 'Defeat', 'AI won this round!'],
    [60, 60, 'Victory!', "Photo finish - it's a tie!"],
    [100, 100, 'Victory!', "Photo finish - it's a tie!"],
  ])('player %d, AI %d: %s', (player, ai, heading, message) => {
    expect(raceResult(player, ai)).toMatchObject({ heading, message });
  });
});

describe('pools and targets', () => {
  it('built-in targets are each typed with one key', () => {
    const outputs = new Set(Object.values(KEY_MAP));
    for (const item of Object.values(BUILTIN_CHAR_POOLS).flat()) expect(outputs.has(item)).toBe(true);
  });

  it('medium keeps its built-in list; the others share the found characters', () => {
    const pools = deriveRacePools([{ meaning: '\u101C\u102B' }, { meaning: 'abc' }, { meaning: '\u1041' }]);
    expect(pools.beginner).toEqual(['\u102B', '\u101C', '\u1041']);
    expect([pools.easy, pools.hard]).toEqual([pools.beginner, pools.beginner]);
    expect(pools.medium).toBe(BUILTIN_CHAR_POOLS.medium);
    expect(deriveRacePools([])).toEqual(BUILTIN_CHAR_POOLS);
  });

  it.each([
    ['never repeats the avoided item', POOL, 'က', (t: string) => t !== 'က'],
    ['gives the only item even when avoided', ['က'], 'က', (t: string) => t === 'က'],
    ['gives the empty text for an empty list', [], '', (t: string) => t === ''],
    ['ends on a list of nothing but the avoided item', ['က', 'က'], 'က', (t: string) => t === 'က'],
  ])('pickDifferent %s', (_, list, avoid, check) => {
    const random = seeded(9);
    for (let i = 0; i < 50; i++) expect(check(pickDifferent(list, avoid, random))).toBe(true);
  });
});

describe('display figures', () => {
  it.each(RACE_DIFFICULTY_ORDER.map((d) => [d, RACE_DIFFICULTIES[d]] as const))(
    '%s menu facts',
    (difficulty, level) => {
      const facts = {
        beginner: ['Slow', 'None'],
        easy: ['Slow', '-1.5%'],
        medium: ['Slow', '-2.5%'],
        hard: ['Medium', '-3.5%'],
      };
      expect([aiSpeedWord(level.aiSpeed), penaltyText(level.wrongPenalty)]).toEqual(facts[difficulty]);
    },
  );

  it('a car at the finish stops short of the line', () => {
    expect([carPercent(0), carPercent(50), carPercent(100)]).toEqual([0, 50, 95]);
    expect(aiSpeedWord(0.7)).toBe('Fast');
  });
});
