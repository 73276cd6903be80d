import { describe, expect, it } from 'vitest';
import { INITIAL_TYPING_STATE, acceptsPiece, applyTypingEvent, resetTyping } from './typing';
import type { TypingEvent, TypingState, TypingStep } from './typing';

// "up:Shift" is a key release, "compose" and "composed" bracket a composition; anything else is a key press.
function toEvent(spec: string): TypingEvent {
  if (spec === 'compose') return { type: 'compositionstart' };
  if (spec === 'composed') return { type: 'compositionend' };
  if (spec.startsWith('up:')) return { type: 'keyup', key: spec.slice(3) };
  return { type: 'keydown', key: spec };
}

function run(target: string, typed: string, events: string[]): { state: TypingState; last: TypingStep } {
  let state: TypingState = { ...INITIAL_TYPING_STATE, typed, done: typed === target && target !== '' };
  let last: TypingStep = { state, cancelDefault: false, advance: false, completed: false };
  for (const spec of events) {
    last = applyTypingEvent(state, target, toEvent(spec));
    state = last.state;
  }
  return { state, last };
}

const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032'; // ယးကါဝါဲ
const WALNUT_START = '\u101E\u1031\u101D\u1037\u103A'; // သေဝ့်

type Row = [
  name: string,
  target: string,
  typed: string,
  events: string[],
  expected: { typed: string; lastKeyOk: boolean; done: boolean },
  last: { cancelDefault: boolean; advance: boolean },
];

// prettier-ignore
const ROWS: Row[] = [
  ['a mapped key is accepted', '\u1000\u102D', '', ['u'], { typed: '\u1000', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['a wrong key is refused and marked', '\u1000\u102D', '', ['q'], { typed: '', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['the next accepted key clears the mark', '\u1000\u102D', '', ['q', 'u'], { typed: '\u1000', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['space where a space is due', '\u1000 \u1000', '\u1000', [' '], { typed: '\u1000 ', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['space where none is due', '\u1000\u1000', '\u1000', [' '], { typed: '\u1000', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['a Karen key value counts as itself', '\u1000\u102D', '', ['\u1000'], { typed: '\u1000', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['Caps Lock on gives the shifted output', '\u1025', '', ['U'], { typed: '\u1025', lastKeyOk: true, done: true }, { cancelDefault: true, advance: false }],
  ['Caps Lock does not touch digits', '\u1044', '', ['4'], { typed: '\u1044', lastKeyOk: true, done: true }, { cancelDefault: true, advance: false }],
  ['the Caps Lock key itself is a wrong key', '\u1000', '', ['CapsLock'], { typed: '', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['Control then a character types it', '\u1000', '', ['Control', 'u'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: true, advance: false }],
  ['Shift+Y types both characters at once', SHARK, SHARK.slice(0, 5), ['Shift', 'Y'], { typed: SHARK, lastKeyOk: true, done: true }, { cancelDefault: true, advance: false }],
  ['G then Shift+J does the same', SHARK, SHARK.slice(0, 5), ['g', 'Shift', 'J'], { typed: SHARK, lastKeyOk: true, done: true }, { cancelDefault: true, advance: false }],
  ['Shift+Y where only the first of its characters is due', '\u1000\u102B', '\u1000', ['Y'], { typed: '\u1000', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['Enter before the end is a wrong key', '\u1000\u102D', '\u1000', ['Enter'], { typed: '\u1000', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['Escape before the end is a wrong key', '\u1000\u102D', '\u1000', ['Escape'], { typed: '\u1000', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['an arrow key is a wrong key', '\u1000\u102D', '\u1000', ['ArrowLeft'], { typed: '\u1000', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
  ['Enter when complete moves on', '\u1000', '\u1000', ['Enter'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: true, advance: true }],
  ['Escape when complete moves on', '\u1000', '\u1000', ['Escape'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: true, advance: true }],
  ['other keys when complete are passed over', '\u1000', '\u1000', ['u'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: false, advance: false }],
  ['Backspace when complete is passed over', '\u1000', '\u1000', ['Backspace'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: false, advance: false }],
  ['Backspace removes a whole grapheme', `${WALNUT_START}\u1000`, WALNUT_START, ['Backspace'], { typed: '\u101E\u1031', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['Backspace after a wrong key clears the mark', '\u1000\u102D', '\u1000', ['q', 'Backspace'], { typed: '', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['Backspace on nothing only clears the mark', '\u1000', '', ['q', 'Backspace'], { typed: '', lastKeyOk: true, done: false }, { cancelDefault: true, advance: false }],
  ['Tab is passed over with its default action', '\u1000', '', ['Tab'], { typed: '', lastKeyOk: true, done: false }, { cancelDefault: false, advance: false }],
  ['Alt and Meta are passed over', '\u1000', '', ['Alt', 'Meta'], { typed: '', lastKeyOk: true, done: false }, { cancelDefault: false, advance: false }],
  ['keys during a composition are ignored', '\u1000', '', ['compose', 'u', 'q'], { typed: '', lastKeyOk: true, done: false }, { cancelDefault: false, advance: false }],
  ['keys after the composition count again', '\u1000', '', ['compose', 'q', 'composed', 'u'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: true, advance: false }],
  ['Enter during a composition on a complete target is ignored', '\u1000', '\u1000', ['compose', 'Enter'], { typed: '\u1000', lastKeyOk: true, done: true }, { cancelDefault: false, advance: false }],
  ['a key map key on an unknown target character is refused', '\u104F', '', ['u'], { typed: '', lastKeyOk: false, done: false }, { cancelDefault: true, advance: false }],
];

describe('applyTypingEvent', () => {
  it.each(ROWS)('%s', (_name, target, typed, events, expected, last) => {
    const result = run(target, typed, events);
    expect({ typed: result.state.typed, lastKeyOk: result.state.lastKeyOk, done: result.state.done }).toEqual(expected);
    expect({ cancelDefault: result.last.cancelDefault, advance: result.last.advance }).toEqual(last);
  });

  it.each([
    [['Shift'], true],
    [['Shift', 'up:Shift'], false],
    [['Shift', 'compose', 'up:Shift'], false],
    [['compose', 'Shift'], false],
    [['Shift', 'U'], true],
  ])('Shift held after %j: %s', (events, held) => {
    const { state, last } = run('\u1025', '', events);
    expect(state.shiftHeld).toBe(held);
    if (events.at(-1) === 'Shift') expect(last.cancelDefault).toBe(false);
  });

  it('counts every refused press, a repeated one too; accepted keys and Backspace leave the count', () => {
    const counts = [['q'], ['q', 'q'], ['q', 'q', 'u'], ['q', 'u', 'Backspace', 'x']].map(
      (keys) => run('\u1000\u102D', '', keys).state.refused,
    );
    expect(counts).toEqual([1, 2, 2, 2]);
  });

  it('reports completion on the completing press only', () => {
    const keys = ['u', 'd', 'k', 'Enter'];
    const completions = keys.map((_, i) => run('\u1000\u102D\u102F', '', keys.slice(0, i + 1)).last.completed);
    expect(completions).toEqual([false, false, true, false]);
  });

  it('returns the same state object when nothing changes', () => {
    const state = { ...INITIAL_TYPING_STATE, lastKeyOk: false };
    expect(applyTypingEvent(state, '\u1000', { type: 'keydown', key: 'Tab' }).state).toBe(state);
    expect(applyTypingEvent(state, '\u1000', { type: 'keyup', key: 'u' }).state).toBe(state);
  });
});

describe('acceptsPiece', () => {
  it.each([
    ['\u1000\u102B\u1032', '\u1000', '\u102B\u1032', true],
    ['\u1000\u102B\u1032', '\u1000', '\u102B', true],
    ['\u1000\u102B\u1032', '', '\u102B\u1032', false],
    ['\u1000\u102B', '\u1000', '\u102B\u1032', false],
    ['\u1000', '\u1000', '\u1000', false],
  ])('target %j typed %j piece %j: %s', (target, typed, piece, ok) => {
    expect(acceptsPiece(target, typed, piece)).toBe(ok);
  });
});

describe('resetTyping', () => {
  it('clears the text, the mark and completion but keeps Shift and composition', () => {
    const state: TypingState = {
      typed: '\u1000',
      lastKeyOk: false,
      done: true,
      shiftHeld: true,
      composing: true,
      refused: 3,
    };
    expect(resetTyping(state)).toEqual({
      typed: '',
      lastKeyOk: true,
      done: false,
      shiftHeld: true,
      composing: true,
      refused: 3,
    });
    expect(resetTyping(INITIAL_TYPING_STATE)).toBe(INITIAL_TYPING_STATE);
  });
});
