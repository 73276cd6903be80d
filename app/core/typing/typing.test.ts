import { describe, expect, it } from 'vitest';
import { pressOf } from '../input/press';
import { FIELD_RULES, editTyping, pressTyping, releaseTyping, startTyping } from './typing';
import type { KeyStep, TypingResult, TypingState } from './typing';

// "up:Shift" is a key release; anything else is a key press of that US key value.
function run(target: string, typed: string, keys: string[]): { state: TypingState; last: TypingResult | null } {
  let state: TypingState = { ...startTyping(target), typed, done: typed === target && target !== '' };
  let last: TypingResult | null = null;
  for (const key of keys) {
    if (key.startsWith('up:')) {
      state = releaseTyping(state, pressOf(key.slice(3)));
      continue;
    }
    last = pressTyping(state, target, pressOf(key));
    state = last.state;
  }
  return { state, last };
}

const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032'; // ယးကါဝါဲ
const WALNUT_START = '\u101E\u1031\u101D\u1037\u103A'; // သေဝ့်

const accepted = (output: string, completed = false): KeyStep => ({ kind: 'accepted', output, completed });
const refused = (output: string, due: string): KeyStep => ({ kind: 'refused', output, due });
const MARKED: KeyStep = { kind: 'marked' };
const PASSED: KeyStep = { kind: 'passed' };

type Row = [
  name: string,
  target: string,
  typed: string,
  keys: string[],
  expected: { typed: string; lastKeyOk: boolean; done: boolean },
  last: { step: KeyStep; cancelDefault: boolean },
];

// prettier-ignore
const ROWS: Row[] = [
  ['a mapped key is accepted', '\u1000\u102D', '', ['u'], { typed: '\u1000', lastKeyOk: true, done: false }, { step: accepted('\u1000'), cancelDefault: true }],
  ['a wrong key is refused and marked', '\u1000\u102D', '', ['q'], { typed: '', lastKeyOk: false, done: false }, { step: refused('\u1006', '\u1000'), cancelDefault: true }],
  ['the next accepted key clears the mark', '\u1000\u102D', '', ['q', 'u'], { typed: '\u1000', lastKeyOk: true, done: false }, { step: accepted('\u1000'), cancelDefault: true }],
  ['space where a space is due', '\u1000 \u1000', '\u1000', [' '], { typed: '\u1000 ', lastKeyOk: true, done: false }, { step: accepted(' '), cancelDefault: true }],
  ['space where none is due', '\u1000\u1000', '\u1000', [' '], { typed: '\u1000', lastKeyOk: false, done: false }, { step: refused(' ', '\u1000'), cancelDefault: true }],
  ['a Karen key value counts as itself', '\u1000\u102D', '', ['\u1000'], { typed: '\u1000', lastKeyOk: true, done: false }, { step: accepted('\u1000'), cancelDefault: true }],
  ['Caps Lock on gives the shifted output', '\u1025', '', ['U'], { typed: '\u1025', lastKeyOk: true, done: true }, { step: accepted('\u1025', true), cancelDefault: true }],
  ['Caps Lock does not touch digits', '\u1044', '', ['4'], { typed: '\u1044', lastKeyOk: true, done: true }, { step: accepted('\u1044', true), cancelDefault: true }],
  ['the Caps Lock key itself is passed over like Shift', '\u1000', '', ['CapsLock'], { typed: '', lastKeyOk: true, done: false }, { step: PASSED, cancelDefault: false }],
  ['Control then a character types it', '\u1000', '', ['Control', 'u'], { typed: '\u1000', lastKeyOk: true, done: true }, { step: accepted('\u1000', true), cancelDefault: true }],
  ['Shift+Y types both characters at once', SHARK, SHARK.slice(0, 5), ['Shift', 'Y'], { typed: SHARK, lastKeyOk: true, done: true }, { step: accepted('\u102B\u1032', true), cancelDefault: true }],
  ['G then Shift+J does the same', SHARK, SHARK.slice(0, 5), ['g', 'Shift', 'J'], { typed: SHARK, lastKeyOk: true, done: true }, { step: accepted('\u1032', true), cancelDefault: true }],
  ['Shift+Y where only the first of its characters is due', '\u1000\u102B', '\u1000', ['Y'], { typed: '\u1000', lastKeyOk: false, done: false }, { step: refused('\u102B\u1032', '\u102B'), cancelDefault: true }],
  ['a wrong key where Shift+Y is due names the pair', SHARK, SHARK.slice(0, 5), ['u'], { typed: SHARK.slice(0, 5), lastKeyOk: false, done: false }, { step: refused('\u1000', '\u102B\u1032'), cancelDefault: true }],
  ['Enter before the end marks the card, judging no character', '\u1000\u102D', '\u1000', ['Enter'], { typed: '\u1000', lastKeyOk: false, done: false }, { step: MARKED, cancelDefault: true }],
  ['Escape before the end marks the card', '\u1000\u102D', '\u1000', ['Escape'], { typed: '\u1000', lastKeyOk: false, done: false }, { step: MARKED, cancelDefault: true }],
  ['an arrow key marks the card', '\u1000\u102D', '\u1000', ['ArrowLeft'], { typed: '\u1000', lastKeyOk: false, done: false }, { step: MARKED, cancelDefault: true }],
  ['Home marks the card', '\u1000\u102D', '\u1000', ['Home'], { typed: '\u1000', lastKeyOk: false, done: false }, { step: MARKED, cancelDefault: true }],
  ['a function key is passed over with its default action', '\u1000\u102D', '\u1000', ['F5'], { typed: '\u1000', lastKeyOk: true, done: false }, { step: PASSED, cancelDefault: false }],
  ['Enter when complete moves on', '\u1000', '\u1000', ['Enter'], { typed: '\u1000', lastKeyOk: true, done: true }, { step: { kind: 'advanced' }, cancelDefault: true }],
  ['Escape when complete moves on', '\u1000', '\u1000', ['Escape'], { typed: '\u1000', lastKeyOk: true, done: true }, { step: { kind: 'advanced' }, cancelDefault: true }],
  ['other keys when complete are passed over', '\u1000', '\u1000', ['u'], { typed: '\u1000', lastKeyOk: true, done: true }, { step: PASSED, cancelDefault: false }],
  ['Backspace when complete is passed over', '\u1000', '\u1000', ['Backspace'], { typed: '\u1000', lastKeyOk: true, done: true }, { step: PASSED, cancelDefault: false }],
  ['Backspace removes a whole grapheme', `${WALNUT_START}\u1000`, WALNUT_START, ['Backspace'], { typed: '\u101E\u1031', lastKeyOk: true, done: false }, { step: { kind: 'deleted', removed: '\u101D\u1037\u103A' }, cancelDefault: true }],
  ['Backspace after a wrong key clears the mark', '\u1000\u102D', '\u1000', ['q', 'Backspace'], { typed: '', lastKeyOk: true, done: false }, { step: { kind: 'deleted', removed: '\u1000' }, cancelDefault: true }],
  ['Backspace on nothing only clears the mark', '\u1000', '', ['q', 'Backspace'], { typed: '', lastKeyOk: true, done: false }, { step: { kind: 'deleted', removed: '' }, cancelDefault: true }],
  ['Tab is passed over with its default action', '\u1000', '', ['Tab'], { typed: '', lastKeyOk: true, done: false }, { step: PASSED, cancelDefault: false }],
  ['Alt and Meta are passed over', '\u1000', '', ['Alt', 'Meta'], { typed: '', lastKeyOk: true, done: false }, { step: PASSED, cancelDefault: false }],
  ['a sign no key types is given after the key before it', '\u1000\u104F\u1000', '', ['u'], { typed: '\u1000\u104F', lastKeyOk: true, done: false }, { step: accepted('\u1000'), cancelDefault: true }],
  ['a given sign at the end completes the target', '\u1000\u104F', '', ['u'], { typed: '\u1000\u104F', lastKeyOk: true, done: true }, { step: accepted('\u1000', true), cancelDefault: true }],
];

describe('pressTyping', () => {
  it.each(ROWS)('%s', (_name, target, typed, keys, expected, last) => {
    const result = run(target, typed, keys);
    expect({ typed: result.state.typed, lastKeyOk: result.state.lastKeyOk, done: result.state.done }).toEqual(expected);
    expect({ step: result.last?.step, cancelDefault: result.last?.cancelDefault }).toEqual(last);
  });

  it.each([
    [['Shift'], true],
    [['Shift', 'up:Shift'], false],
    [['Shift', 'U'], true],
    [['Shift', 'U', 'up:Shift'], false],
  ])('Shift held after %j: %s', (keys, held) => {
    expect(run('\u1025\u1025', '', keys).state.shiftHeld).toBe(held);
  });

  it('counts every refused character press, a repeated one too; named keys, accepted keys and Backspace leave the count', () => {
    const counts = [
      ['q'],
      ['q', 'q'],
      ['q', 'q', 'u'],
      ['q', 'u', 'Backspace', 'x'],
      ['Enter', 'ArrowLeft', 'Home'],
    ].map((keys) => run('\u1000\u102D', '', keys).state.refused);
    expect(counts).toEqual([1, 2, 2, 2, 0]);
  });

  it('returns the same state object when nothing changes', () => {
    const state = { ...startTyping('\u1000'), lastKeyOk: false };
    expect(pressTyping(state, '\u1000', pressOf('Tab')).state).toBe(state);
    expect(pressTyping(state, '\u1000', pressOf('Enter')).state).toBe(state);
    expect(releaseTyping(state, pressOf('u'))).toBe(state);
  });
});

describe('startTyping', () => {
  it.each([
    ['\u1000\u102D', '', false],
    ['\u104F\u1000', '\u104F', false],
    ['\u104F', '\u104F', true],
    ['', '', false],
  ])('target %j starts typed %j, done %s', (target, typed, done) => {
    expect(startTyping(target)).toMatchObject({ typed, done, lastKeyOk: true });
  });

  it('keeps a held Shift of the state it starts from; the refused count and the times start over', () => {
    const from: TypingState = {
      typed: '\u1000',
      lastKeyOk: false,
      done: true,
      shiftHeld: true,
      refused: 3,
      startedAt: 10,
      endedAt: 20,
    };
    expect(startTyping('\u1000\u102D', from)).toEqual({
      typed: '',
      lastKeyOk: true,
      done: false,
      shiftHeld: true,
      refused: 0,
      startedAt: null,
      endedAt: null,
    });
  });
});

describe('pressTyping with the field rules', () => {
  // Named keys are left to the text field; everything else is judged as on the practice pages.
  it.each([
    ['Enter', { step: PASSED, cancelDefault: false }],
    ['Escape', { step: PASSED, cancelDefault: false }],
    ['ArrowLeft', { step: PASSED, cancelDefault: false }],
    ['Delete', { step: PASSED, cancelDefault: false }],
    ['q', { step: refused('\u1006', '\u1000'), cancelDefault: true }],
    ['u', { step: accepted('\u1000'), cancelDefault: true }],
  ])('%s', (key, expected) => {
    const state = startTyping('\u1000\u102D');
    const { step, cancelDefault } = pressTyping(state, '\u1000\u102D', pressOf(key), FIELD_RULES);
    expect({ step, cancelDefault }).toEqual(expected);
  });
});

describe('the times of a target', () => {
  it('takes the start with the first typed character and the end when whole, not again after', () => {
    const target = '\u1000\u102D';
    let state = startTyping(target);
    const at = (key: string, time: number) => (state = pressTyping(state, target, pressOf(key, time)).state);
    at('q', 100);
    expect([state.startedAt, state.endedAt]).toEqual([null, null]);
    at('u', 200);
    at('Backspace', 300);
    at('u', 400);
    expect([state.startedAt, state.endedAt]).toEqual([200, null]);
    at('d', 500);
    expect([state.startedAt, state.endedAt, state.done]).toEqual([200, 500, true]);
  });
});

describe('editTyping', () => {
  const TARGET = '\u1000\u102D\u102F \u1001'; // ကို ခ

  it.each<[string, string, string, { typed: string; refused: number; lastKeyOk: boolean; done: boolean }, KeyStep[]]>([
    [
      'Latin text through the key map, judged',
      '',
      'udk',
      { typed: '\u1000\u102D\u102F', refused: 0, lastKeyOk: true, done: false },
      [accepted('\u1000'), accepted('\u102D'), accepted('\u102F')],
    ],
    [
      'wrong outputs stay typed and count',
      '',
      'xx',
      { typed: '\u1011\u1011', refused: 2, lastKeyOk: false, done: false },
      [refused('\u1011', '\u1000'), refused('\u1011', '\u102D')],
    ],
    [
      "Shift+Y's pair is one output",
      '',
      'Y',
      { typed: '\u102B\u1032', refused: 1, lastKeyOk: false, done: false },
      [refused('\u102B\u1032', '\u1000')],
    ],
    [
      'what the edit took away',
      '\u1000\u102D\u102F',
      'u',
      { typed: '\u1000', refused: 0, lastKeyOk: true, done: false },
      [{ kind: 'deleted', removed: '\u102D\u102F' }],
    ],
    [
      'a paste of the whole text completes it',
      '',
      'udk c',
      { typed: TARGET, refused: 0, lastKeyOk: true, done: true },
      [accepted('\u1000'), accepted('\u102D'), accepted('\u102F'), accepted(' '), accepted('\u1001', true)],
    ],
    [
      'text past the end is refused',
      TARGET,
      'udk cc',
      { typed: `${TARGET}\u1001`, refused: 1, lastKeyOk: false, done: false },
      [{ kind: 'refused', output: '\u1001', due: null }],
    ],
  ])('%s', (_name, before, value, expected, steps) => {
    const from = { ...startTyping(TARGET), typed: before };
    const result = editTyping(from, TARGET, value, 5);
    expect(result.state).toMatchObject(expected);
    expect(result.steps).toEqual(steps);
  });

  it('gives what no key types after a right output, as a key does', () => {
    const target = '\u1000\u104F\u1000';
    expect(editTyping(startTyping(target), target, 'u', 0).state.typed).toBe('\u1000\u104F');
    expect(editTyping(startTyping(target), target, 'x', 0).state.typed).toBe('\u1011');
  });

  it('takes the times as keys do', () => {
    const first = editTyping(startTyping(TARGET), TARGET, 'u', 100).state;
    const whole = editTyping(first, TARGET, 'udk c', 300).state;
    expect([first.startedAt, first.endedAt, whole.startedAt, whole.endedAt]).toEqual([100, null, 100, 300]);
  });

  it('lets Backspace take text past the end back to a complete target', () => {
    const past = editTyping(startTyping(TARGET), TARGET, 'udk cc', 0).state;
    const back = pressTyping(past, TARGET, pressOf('Backspace', 9), FIELD_RULES);
    expect(back.state).toMatchObject({ typed: TARGET, done: true, lastKeyOk: true, endedAt: 9 });
  });
});
