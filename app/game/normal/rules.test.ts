import { pressOf } from '../../core/input/press';
import { describe, expect, it } from 'vitest';
import { KEY_TABLE } from '../../core/keyboard/keymap';
import { fitKeyboardScale } from '../../core/ui/keyboardLayout';
import { normalGameTexts } from '../../core/words/content';
import {
  BUILTIN_TEXTS,
  INITIAL_ROUND,
  applyTexts,
  completeText,
  drawText,
  isFinished,
  startRound,
  tickRound,
  type RoundState,
} from './rules';
import { NORMAL_KEYBOARD_BOUNDS, coveredPercent, speedFigures, targetRuns } from './panel';
import {
  FIELD_RULES,
  editTyping,
  pressTyping,
  releaseTyping,
  startTyping,
  type TypingResult,
  type TypingState,
} from '../../core/typing/typing';
import { replay } from '../../../test/random';
import { renderRuns } from '../../../test/marks';

/** The key value that types a character. */
function keyFor(char: string): string {
  const row = KEY_TABLE.find((r) => r.lower === char || r.upper === char);
  if (!row) return char;
  return row.lower === char ? row.key : row.shiftKey;
}

/** A key pressed in the normal game, which leaves named keys to its text field. */
function panelKey(state: TypingState, target: string, key: string, at = 0): TypingResult {
  return pressTyping(state, target, pressOf(key, at), FIELD_RULES);
}

function typeText(state: TypingState, target: string, text: string, at = 0): TypingState {
  for (const ch of text) state = panelKey(state, target, keyFor(ch), at).state;
  return state;
}

const running: RoundState = startRound(INITIAL_ROUND, replay(0));

describe('round', () => {
  it('runs the clock down and ends at the tick after 1s', () => {
    let round = running;
    const seen: number[] = [];
    for (let i = 0; i < 61; i++) {
      round = tickRound(round);
      seen.push(round.timeLeft);
    }
    expect(seen.slice(0, 3)).toEqual([59, 58, 57]);
    expect(seen.slice(57)).toEqual([2, 1, 0, 0]);
    expect(seen.indexOf(0)).toBe(59);
    expect(round.running).toBe(false);
    expect(isFinished(round)).toBe(true);
  });

  it('scores 10 per completed text and draws a different one', () => {
    const texts = ['aaa', 'bbb', 'ccc'];
    // The first draw lands on the current text again and must be redrawn.
    const round = { ...running, texts, currentText: 'bbb', score: 20, completed: 2 };
    const next = completeText(round, replay(0.4, 0.9));
    expect(next).toMatchObject({ score: 30, completed: 3, currentText: 'ccc' });
  });

  it('ignores completions once the round is over', () => {
    const over = { ...running, running: false, timeLeft: 0 };
    expect(completeText(over, replay(0))).toBe(over);
  });

  it.each([
    [[], ''],
    [['only'], 'only'],
  ])('draws from %j', (texts, expected) => {
    expect(drawText(texts, 'only', replay(0))).toBe(expected);
  });

  it('restarts with fresh figures and keeps the loaded texts', () => {
    const loaded = applyTexts({ ...running, score: 50, completed: 5, timeLeft: 12 }, ['xyz', 'uvw']);
    expect(loaded.currentText).toBe('xyz');
    expect(startRound(loaded, replay(0.7))).toMatchObject({
      score: 0,
      completed: 0,
      timeLeft: 60,
      running: true,
      currentText: 'uvw',
    });
    expect(applyTexts(running, [])).toBe(running);
  });

  it('takes distinct meanings of three characters or more', () => {
    const records = [{ meaning: 'ကခ' }, { meaning: ' ကခဂ ' }, { meaning: 'ကခဂ' }, { word: 'x' }, { meaning: 'ဃငစဆ' }];
    expect(normalGameTexts(records)).toEqual(['ကခဂ', 'ဃငစဆ']);
    expect(INITIAL_ROUND.currentText).toBe(BUILTIN_TEXTS[0]);
  });
});

describe('typing panel keys', () => {
  const target = 'ကို ခါး';
  const fresh = startTyping(target);
  it.each<[string, string, { typed: string; refused: number; lastKeyOk: boolean; cancel: boolean }]>([
    ['right key', 'u', { typed: 'က', refused: 0, lastKeyOk: true, cancel: true }],
    ['wrong character', 'c', { typed: '', refused: 1, lastKeyOk: false, cancel: true }],
    ['wrong Karen digit', '1', { typed: '', refused: 1, lastKeyOk: false, cancel: true }],
    ['Enter', 'Enter', { typed: '', refused: 0, lastKeyOk: true, cancel: false }],
    ['Tab', 'Tab', { typed: '', refused: 0, lastKeyOk: true, cancel: false }],
    ['arrow', 'ArrowLeft', { typed: '', refused: 0, lastKeyOk: true, cancel: false }],
    ['Shift+Y where another character is due', 'Y', { typed: '', refused: 1, lastKeyOk: false, cancel: true }],
    ['Caps Lock', 'CapsLock', { typed: '', refused: 0, lastKeyOk: true, cancel: false }],
  ])('%s', (_, key, expected) => {
    const step = panelKey(fresh, target, key, 100);
    expect({ ...step.state, cancel: step.cancelDefault }).toMatchObject(expected);
  });

  it('holds Shift between press and release', () => {
    const held = panelKey(fresh, target, 'Shift');
    expect(held).toEqual({ state: { ...fresh, shiftHeld: true }, cancelDefault: false, step: { kind: 'passed' } });
    expect(releaseTyping(held.state, pressOf('Shift')).shiftHeld).toBe(false);
  });

  it('removes a whole grapheme with Backspace and clears the red state', () => {
    let state = typeText(fresh, target, 'ကို');
    state = panelKey(state, target, 'c').state;
    const back = panelKey(state, target, 'Backspace');
    expect(back.cancelDefault).toBe(true);
    expect(back.state).toMatchObject({ typed: '', lastKeyOk: true, refused: 1 });
    expect(typeText(back.state, target, 'က').typed).toBe('က');
  });

  it('takes the field content through the key map and judges what it adds', () => {
    const right = editTyping(typeText(startTyping('ကါဲ'), 'ကါဲ', 'က'), 'ကါဲ', 'ကY', 5);
    expect(right.state).toMatchObject({ typed: 'ကါဲ', refused: 0, endedAt: 5, lastKeyOk: true });
    expect(right.steps).toEqual([{ kind: 'accepted', output: 'ါဲ', completed: true }]);
  });

  it('starts the figures over on Clear', () => {
    const state = panelKey(typeText(fresh, target, 'က', 50), target, 'c', 60).state;
    expect(startTyping(target, state)).toEqual(fresh);
  });
});

describe('speed figures', () => {
  it.each<[string, Partial<TypingState>, number, { grossWPM: number; accuracy?: number; errors?: number }]>([
    ['before the first character', {}, 5000, { grossWPM: 0, accuracy: 100, errors: 0 }],
    [
      '2 errors over 10 graphemes',
      { typed: 'ကခဂဃငစဆဇဈည', refused: 2, startedAt: 0 },
      60000,
      { grossWPM: 2, accuracy: 80, errors: 2 },
    ],
    ['errors beyond the graphemes', { typed: 'က', refused: 3, startedAt: 0 }, 60000, { grossWPM: 0, accuracy: 0 }],
    // Counted over at least a second, so the first characters give a speed
    // someone could type.
    ['the first character at once', { typed: 'က', startedAt: 1000 }, 1000, { grossWPM: 12 }],
    ['two characters in half a second', { typed: 'ကခ', startedAt: 0 }, 500, { grossWPM: 24 }],
    ['five graphemes at one second', { typed: 'ကခဂဃင', startedAt: 0 }, 1000, { grossWPM: 60 }],
    ['five graphemes at two seconds', { typed: 'ကခဂဃင', startedAt: 0 }, 2000, { grossWPM: 30 }],
    ['a consonant and its marks are one grapheme', { typed: 'ကို', startedAt: 0 }, 1000, { grossWPM: 12 }],
    [
      'stopped at the end time',
      { typed: 'ကခဂဃင', startedAt: 1000, endedAt: 13000 },
      99000,
      { grossWPM: 5, accuracy: 100 },
    ],
  ])('%s', (_, state, now, expected) => {
    expect(speedFigures({ ...startTyping(''), ...state }, now)).toMatchObject(expected);
  });
});

describe('target drawing', () => {
  it.each([
    ['ကျာ်ဃှုဲး', 'ကျာ်ဃ', 'correct:ကျာ် current:ဃှုဲ rest:း'],
    ['ကျာ်ဃှုဲး', '', 'current:ကျ rest:ာ်ဃှုဲး'],
    ['ကခဂ', 'ကဃ', 'correct:က wrong:ခ current:ဂ'],
    ['ကျာ်ဃ', 'ကြ', 'wrong:ကျ current:ာ် rest:ဃ'],
    ['ကခ', 'ကခ', 'correct:ကခ'],
    ['ကခ', 'ကခဂ', 'correct:ကခ'],
    ['ကွ့ခ', 'က', 'current:ကွ့ rest:ခ'],
    ['ကွ့ခ', 'ကွ', 'current:ကွ့ rest:ခ'],
    ['က ိ', 'က ', 'correct:က  current:ိ'],
  ])('%s with %s typed', (target, typed, expected) => {
    expect(renderRuns(target, targetRuns(target, typed))).toBe(expected);
  });

  // Text from the field is taken unchecked: the cursor still shows after it.
  it.each([
    ['ယင်ႋကါ', 'Y', 'wrong:ယ current:င် rest:ႋကါ'],
    ['ကါဲ', 'uY', 'correct:ကါဲ'],
    ['ကခဂ', 'xxxx', 'wrong:ကခဂ'],
  ])('%s after %s in the field', (target, field, expected) => {
    const { state } = editTyping(startTyping(target), target, field, 0);
    expect(renderRuns(target, targetRuns(target, state.typed))).toBe(expected);
  });

  it('types two marks drawn as one unit one key at a time', () => {
    const target = 'ကျာ်ဃှုဲး';
    const state = typeText(startTyping(target), target, 'ကျာ်ဃ');
    const first = panelKey(state, target, 'S');
    expect(first.step).toEqual({ kind: 'accepted', output: 'ှ', completed: false });
    expect(renderRuns(target, targetRuns(target, first.state.typed))).toBe('correct:ကျာ် current:ဃှုဲ rest:း');
    expect(panelKey(first.state, target, 'k').state.typed).toBe('ကျာ်ဃှု');
  });

  it.each([
    ['', 'ကခ', 0],
    ['က', 'ကခဂ', 33],
    ['ကခဂဃ', 'ကခ', 100],
    ['x', '', 100],
  ])('progress of %s over %s is %i', (typed, target, expected) => {
    expect(coveredPercent(typed, target)).toBe(expected);
  });

  it.each([
    [0, 300, 0.8],
    [690, 298, 1],
    [100, 500, 0.38],
    [2000, 2000, 1.35],
    [346, 500, 0.5],
  ])('keyboard in %i x %i scales from 0.8 to %s', (w, h, expected) => {
    expect(fitKeyboardScale(0.8, w, h, NORMAL_KEYBOARD_BOUNDS)).toBe(expected);
  });
});
