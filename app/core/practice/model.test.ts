import { describe, expect, it } from 'vitest';
import { seeded } from '../../../test/random';
import { IMPORTED_MEANINGS, practiceWriting, typeAs, type Learner } from '../../../test/practice';
import { MIN_PRESSES, TARGET_SPEED } from './keyFigures';
import {
  bringIn,
  finishText,
  focusOf,
  newPractice,
  standing,
  withTargetSpeed,
  type PracticeChange,
  type PracticeState,
  type PracticeWriting,
} from './model';
import { START_KEYS } from './order';
import { makeText } from './textMaker';
import { endRun, startRun, stepRun } from './textRun';
import { splitKeyOutputs } from '../keyboard/tokenize';

const writing = practiceWriting();
/** 2x the initial target of 100 characters a minute. */
const QUICK = 300;
const quick: Learner = { ms: () => QUICK };

interface Typed {
  readonly state: PracticeState;
  readonly text: string;
  readonly focus: string;
  readonly changes: readonly PracticeChange[];
}

/** The practice page's round: a text made for the focus, typed by `learner`, taken in. */
function typeNextText(state: PracticeState, learner: Learner, seed: number, w: PracticeWriting = writing): Typed {
  const focus = focusOf(state, w)!.output;
  const wanted = new Map(state.inPlay.filter((o) => !standing(state, o).judged).map((o) => [o, MIN_PRESSES + 1]));
  const made = makeText({ ...w, inPlay: state.inPlay, focus, wanted, random: seeded(seed) });
  if (!made) throw new Error('no text');
  const from = seed * 1_000_000;
  let run = startRun(`t${seed}`, from, from);
  const { steps, end } = typeAs(learner, made.text, from);
  for (const [step, at] of steps) run = stepRun(run, step, at);
  const outcome = finishText(state, w, endRun(run, end), focus);
  return { state: outcome.state, text: made.text, focus, changes: outcome.changes };
}

const wordsHolding = (text: string, output: string) =>
  text.split(' ').filter((word) => splitKeyOutputs(word)?.includes(output)).length;

describe('keys in play', () => {
  it.each([
    ['the built-in word list', writing],
    ['an imported list', practiceWriting(IMPORTED_MEANINGS)],
  ])(
    'start with six, and come in one a text in the order, for a learner at twice the target with no misses, with %s',
    (_list, w) => {
      let state = newPractice(w);
      expect(state.inPlay).toEqual(w.order.slice(0, START_KEYS));
      for (let text = 1; state.inPlay.length < w.order.length; text++) {
        const typed = typeNextText(state, quick, text, w);
        state = typed.state;
        expect(state.inPlay).toEqual(w.order.slice(0, START_KEYS + text));
        expect(typed.changes.filter((c) => c.kind === 'added')).toEqual([
          { kind: 'added', output: w.order[START_KEYS + text - 1] },
        ]);
      }
      expect(state.texts).toHaveLength(20);
      expect(state.texts.every((t) => t.speed >= 2 * TARGET_SPEED.initial * 0.95 && t.accuracy === 100)).toBe(true);
    },
  );

  it('wait for one slow output, which stays the focus in a third of the words at least, until it reaches the target', () => {
    let state = newPractice(writing);
    for (let text = 1; text <= 10; text++) state = typeNextText(state, quick, text).state;
    const slowOne = state.inPlay[3];
    const slow: Learner = { ms: (o) => (o === slowOne ? 1500 : QUICK) };
    let text = 11;
    for (; standing(state, slowOne).atTarget; text++) state = typeNextText(state, slow, text).state;
    // The output that came in with the text it fell short in is judged in the next.
    state = typeNextText(state, slow, text++).state;
    const before = state.inPlay;
    for (const last = text + 8; text < last; text++) {
      const typed = typeNextText(state, slow, text);
      state = typed.state;
      expect(typed.focus).toBe(slowOne);
      expect(wordsHolding(typed.text, slowOne) * 3).toBeGreaterThanOrEqual(typed.text.split(' ').length);
      expect(state.inPlay).toEqual(before);
      expect(typed.changes.at(-1)).toEqual({ kind: 'focus', output: slowOne, shortfall: 'slow' });
    }
    // Quick again: it comes back to the target over a few texts, and only then does the next output come in.
    const quickAgain = text;
    for (; standing(state, slowOne).speed! < state.targetSpeed; text++) {
      expect(state.inPlay).toEqual(before);
      const typed = typeNextText(state, quick, text);
      state = typed.state;
    }
    expect(state.inPlay).toEqual([...before, writing.order[before.length]]);
    expect(text).toBeGreaterThan(quickAgain);
  });

  it('wait for an output the learner misses, which becomes the focus for its misses', () => {
    let state = newPractice(writing);
    for (let text = 1; text <= 4; text++) state = typeNextText(state, quick, text).state;
    const missed = state.inPlay[1];
    const typed = typeNextText(state, { ms: () => QUICK, misses: (o) => o === missed }, 5);
    expect(typed.changes.filter((c) => c.kind !== 'reached')).toEqual([
      { kind: 'focus', output: missed, shortfall: 'missed' },
    ]);
    expect(typed.state.inPlay).toEqual(state.inPlay);
    expect(standing(typed.state, missed).share).toBeLessThan(0.95);
  });

  it('can take the next output in by hand, and the target speed stays within its range', () => {
    const state = newPractice(writing);
    const { state: more, added } = bringIn(state, writing);
    expect([added, more.inPlay.length]).toEqual([writing.order[START_KEYS], START_KEYS + 1]);
    expect([30, 60, 155.4, 400, 900].map((speed) => withTargetSpeed(state, speed).targetSpeed)).toEqual([
      60, 60, 155, 400, 400,
    ]);
  });
});

describe('a learner with history', () => {
  const tally = (timeMs: number, refused = 0) => ({ accepted: 40 - refused, refused, timed: 38, timeMs: timeMs * 38 });

  it('starts with every output in play the kept figures put at the target, and the next one', () => {
    const first = writing.order.slice(0, 9);
    const state = newPractice(writing, Object.fromEntries(first.map((o) => [o, tally(250)])));
    expect(state.inPlay).toEqual(writing.order.slice(0, 10));
    expect(focusOf(state, writing)).toEqual({ output: writing.order[9], shortfall: 'new' });
  });

  it.each([
    ['too slow', tally(700), 'slow'],
    ['missed too often', tally(250, 4), 'missed'],
  ] as const)('stays at six when one of them is %s, with that one the focus', (_what, weak, shortfall) => {
    const first = writing.order.slice(0, START_KEYS);
    const keys = Object.fromEntries(first.map((o, i) => [o, i === 2 ? weak : tally(250)]));
    const state = newPractice(writing, keys);
    expect(state.inPlay).toEqual(first);
    expect(focusOf(state, writing)).toEqual({ output: first[2], shortfall });
  });
});
