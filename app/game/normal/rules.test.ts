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
import {
  INITIAL_PANEL,
  NORMAL_KEYBOARD_BOUNDS,
  panelClear,
  panelFieldInput,
  panelKeyDown,
  panelKeyUp,
  coveredPercent,
  speedFigures,
  targetRuns,
  type PanelState,
} from './panel';
import { replay } from '../../../test/random';
import { renderRuns } from '../../../test/marks';

/** The key value that types a character. */
function keyFor(char: string): string {
  const row = KEY_TABLE.find((r) => r.lower === char || r.upper === char);
  if (!row) return char;
  return row.lower === char ? row.key : row.shiftKey;
}

function typeText(state: PanelState, target: string, text: string, now = 0): PanelState {
  for (const ch of text) state = panelKeyDown(state, target, pressOf(keyFor(ch)), now).state;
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
  it.each<[string, string, { typed: string; errors: number; lastKeyOk: boolean; cancel: boolean }]>([
    ['right key', 'u', { typed: 'က', errors: 0, lastKeyOk: true, cancel: true }],
    ['wrong character', 'c', { typed: '', errors: 1, lastKeyOk: false, cancel: true }],
    ['wrong Karen digit', '1', { typed: '', errors: 1, lastKeyOk: false, cancel: true }],
    ['Enter', 'Enter', { typed: '', errors: 0, lastKeyOk: true, cancel: false }],
    ['Tab', 'Tab', { typed: '', errors: 0, lastKeyOk: true, cancel: false }],
    ['arrow', 'ArrowLeft', { typed: '', errors: 0, lastKeyOk: true, cancel: false }],
    ['Shift+Y where another character is due', 'Y', { typed: '', errors: 1, lastKeyOk: false, cancel: true }],
    ['Caps Lock', 'CapsLock', { typed: '', errors: 0, lastKeyOk: true, cancel: false }],
  ])('%s', (_, key, expected) => {
    const step = panelKeyDown(INITIAL_PANEL, target, pressOf(key), 100);
    expect({ ...step.state, cancel: step.cancelDefault }).toMatchObject(expected);
  });

  it('holds Shift between press and release', () => {
    const held = panelKeyDown(INITIAL_PANEL, target, pressOf('Shift'), 0);
    expect(held).toEqual({
      state: { ...INITIAL_PANEL, shiftHeld: true },
      cancelDefault: false,
      step: { kind: 'passed' },
    });
    expect(panelKeyUp(held.state, pressOf('Shift')).shiftHeld).toBe(false);
  });

  it('removes a whole grapheme with Backspace and clears the red state', () => {
    let state = typeText(INITIAL_PANEL, target, 'ကို');
    state = panelKeyDown(state, target, pressOf('c'), 0).state;
    const back = panelKeyDown(state, target, pressOf('Backspace'), 0);
    expect(back.cancelDefault).toBe(true);
    expect(back.state).toMatchObject({ typed: '', lastKeyOk: true, errors: 1 });
    expect(typeText(back.state, target, 'က').typed).toBe('က');
  });

  it('takes the field content through the key map and judges what it adds', () => {
    const right = panelFieldInput(typeText(INITIAL_PANEL, 'ကါဲ', 'က'), 'ကါဲ', 'ကY', 5);
    expect(right.state).toMatchObject({ typed: 'ကါဲ', errors: 0, endTime: 5, lastKeyOk: true });
    expect(right.steps).toEqual([{ kind: 'accepted', output: 'ါဲ', completed: true }]);
    const wrong = panelFieldInput(INITIAL_PANEL, target, 'xx', 0);
    expect(wrong.state).toMatchObject({ typed: 'ထထ', errors: 2, lastKeyOk: false });
    expect(wrong.steps).toEqual([
      { kind: 'refused', output: 'ထ', due: 'က' },
      { kind: 'refused', output: 'ထ', due: 'ိ' },
    ]);
  });

  it('tells what a field edit took away', () => {
    const state = typeText(INITIAL_PANEL, target, 'ကို');
    const cut = panelFieldInput(state, target, 'က', 0);
    expect(cut.state.typed).toBe('က');
    expect(cut.steps).toEqual([{ kind: 'deleted', removed: 'ို' }]);
  });

  it('starts the figures over on Clear', () => {
    const state = panelClear(panelKeyDown(typeText(INITIAL_PANEL, target, 'က', 50), target, pressOf('c'), 60).state);
    expect(state).toEqual(INITIAL_PANEL);
  });
});

describe('speed figures', () => {
  it.each<[string, Partial<PanelState>, number, { grossWPM: number; accuracy?: number }]>([
    ['before the first character', {}, 5000, { grossWPM: 0, accuracy: 100 }],
    [
      '2 errors over 10 graphemes',
      { typed: 'ကခဂဃငစဆဇဈည', errors: 2, startTime: 0 },
      60000,
      { grossWPM: 2, accuracy: 80 },
    ],
    ['errors beyond the graphemes', { typed: 'က', errors: 3, startTime: 0 }, 60000, { grossWPM: 0, accuracy: 0 }],
    // Counted over at least a second, so the first characters give a speed
    // someone could type.
    ['the first character at once', { typed: 'က', startTime: 1000 }, 1000, { grossWPM: 12 }],
    ['two characters in half a second', { typed: 'ကခ', startTime: 0 }, 500, { grossWPM: 24 }],
    ['five graphemes at one second', { typed: 'ကခဂဃင', startTime: 0 }, 1000, { grossWPM: 60 }],
    ['five graphemes at two seconds', { typed: 'ကခဂဃင', startTime: 0 }, 2000, { grossWPM: 30 }],
    [
      'stopped at the end time',
      { typed: 'ကခဂဃင', startTime: 1000, endTime: 13000 },
      99000,
      { grossWPM: 5, accuracy: 100 },
    ],
  ])('%s', (_, state, now, expected) => {
    expect(speedFigures({ ...INITIAL_PANEL, ...state }, now)).toMatchObject(expected);
  });

  it('takes the start with the first character and the end when whole', () => {
    const target = 'ကခ';
    const first = typeText(INITIAL_PANEL, target, 'က', 1000);
    const whole = typeText(first, target, 'ခ', 4000);
    expect([first.startTime, first.endTime, whole.startTime, whole.endTime]).toEqual([1000, null, 1000, 4000]);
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
    const { state } = panelFieldInput(INITIAL_PANEL, target, field, 0);
    expect(renderRuns(target, targetRuns(target, state.typed))).toBe(expected);
  });

  it('types two marks drawn as one unit one key at a time', () => {
    const target = 'ကျာ်ဃှုဲး';
    const state = typeText(INITIAL_PANEL, target, 'ကျာ်ဃ');
    const first = panelKeyDown(state, target, pressOf('S'), 0);
    expect(first.step).toEqual({ kind: 'accepted', output: 'ှ', completed: false });
    expect(renderRuns(target, targetRuns(target, first.state.typed))).toBe('correct:ကျာ် current:ဃှုဲ rest:း');
    expect(panelKeyDown(first.state, target, pressOf('k'), 0).state.typed).toBe('ကျာ်ဃှု');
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
