import { describe, expect, it } from 'vitest';
import type { StoredText } from '../core/texts/textStore';
import { BUILTIN_LESSONS, type ExerciseLists } from './lessons';
import { INITIAL_NAVIGATION, lessonShown, navigate, type LessonNavigation, type NavigationAction } from './navigation';

const WEAK = { keys: [{ output: '\u102D', weight: 1 }], seed: 5 };
const LISTS: ExerciseLists = { beginner: ['a b', 'c d'], intermediate: ['e'], advanced: ['f'], expert: ['g'] };
const EMPTY = { levels: ['advanced' as const], source: { file: 'class.json', words: 3 } };

// Part-way through the third intermediate exercise, on its second attempt.
const midway: LessonNavigation = Object.freeze({
  ...INITIAL_NAVIGATION,
  level: 'intermediate',
  exerciseIndex: 2,
  attempt: 1,
});

describe('navigate', () => {
  const cases: [string, NavigationAction, Partial<LessonNavigation>][] = [
    [
      'a level starts at its first exercise',
      { type: 'chooseLevel', level: 'expert' },
      { level: 'expert', exerciseIndex: 0, attempt: 2 },
    ],
    ['choosing an exercise starts it fresh', { type: 'chooseExercise', index: 3 }, { exerciseIndex: 3, attempt: 2 }],
    [
      'choosing the same exercise starts it over',
      { type: 'chooseExercise', index: 2 },
      { exerciseIndex: 2, attempt: 2 },
    ],
    ['moving on takes the next exercise without a fresh start', { type: 'next' }, { exerciseIndex: 3, attempt: 1 }],
    ['retry keeps the exercise', { type: 'retry' }, { exerciseIndex: 2, attempt: 2 }],
    [
      'loaded lists keep the level and return to its first exercise',
      { type: 'listsLoaded', lists: LISTS, words: ['w'], empty: EMPTY },
      { level: 'intermediate', exerciseIndex: 0, attempt: 2, exerciseLists: LISTS, words: ['w'], emptyLevels: EMPTY },
    ],
    [
      'an imported text opens My Texts on it',
      { type: 'openText', id: 't2' },
      { level: 'texts', textId: 't2', exerciseIndex: 2, attempt: 2 },
    ],
    [
      'the weak keys open their level',
      { type: 'openWeak', request: WEAK },
      { level: 'weak', weak: WEAK, exerciseIndex: 2, attempt: 2 },
    ],
    [
      'a text shown starts at its first exercise',
      { type: 'showText', id: 't1' },
      { textId: 't1', exerciseIndex: 0, attempt: 2 },
    ],
    ['a removed text starts the texts over', { type: 'textRemoved' }, { exerciseIndex: 0, attempt: 2 }],
    ['"Your Text" opens over the exercise, which goes on', { type: 'openEntry' }, { entryOpen: true, attempt: 1 }],
  ];
  it.each(cases)('%s', (_name, action, changed) => {
    expect(navigate(midway, action)).toEqual({ ...midway, ...changed });
  });

  it.each([
    ['showing a text', { type: 'showText', id: 't1' }, { entryOpen: false, textId: 't1' }],
    ['cancelling', { type: 'closeEntry' }, { entryOpen: false, textId: null }],
  ] as const)('closes "Your Text" on %s', (_name, action, expected) => {
    const open = navigate(midway, { type: 'openEntry' });
    expect(navigate(open, action)).toMatchObject(expected);
  });
});

const text = (id: string, body: string): StoredText => ({ id, name: id, text: body, addedAt: 0 });
const FIRST = text('t1', 'ကို ခါး');
const SECOND = text('t2', 'မေး နာ');
const at = (changes: Partial<LessonNavigation>): LessonNavigation => ({ ...INITIAL_NAVIGATION, ...changes });

describe('lessonShown', () => {
  it.each([
    ['the first built-in exercise', at({}), BUILTIN_LESSONS.beginner[0], true],
    ['the last exercise of a level', at({ level: 'expert', exerciseIndex: 3 }), BUILTIN_LESSONS.expert[3], false],
    [
      'an index past the list shows its first',
      at({ level: 'expert', exerciseIndex: 9 }),
      BUILTIN_LESSONS.expert[0],
      false,
    ],
    ['the loaded lists', at({ exerciseLists: LISTS, exerciseIndex: 1 }), 'c d', false],
    ['the weak keys', at({ level: 'weak', weak: WEAK }), 'weak one', true],
  ])('%s', (_name, state, exercise, hasNext) => {
    const shown = lessonShown(state, null, ['weak one', 'weak two']);
    expect([shown.exercise, shown.hasNext, shown.entryShown]).toEqual([exercise, hasNext, false]);
  });

  it.each([
    ['before the texts are read: nothing, no entry yet', at({ level: 'texts' }), null, undefined, false],
    ['with no text kept: the entry', at({ level: 'texts' }), [], undefined, true],
    ['the first text while none is chosen', at({ level: 'texts' }), [FIRST, SECOND], FIRST, false],
    ['the text chosen', at({ level: 'texts', textId: 't2' }), [FIRST, SECOND], SECOND, false],
    [
      'the first text when the chosen one is gone',
      at({ level: 'texts', textId: 'gone' }),
      [FIRST, SECOND],
      FIRST,
      false,
    ],
    ['the entry over a text', at({ level: 'texts', textId: 't2', entryOpen: true }), [FIRST, SECOND], SECOND, true],
  ])('My Texts %s', (_name, state, texts, chosen, entryShown) => {
    const shown = lessonShown(state, texts, []);
    expect([shown.text, shown.entryShown]).toEqual([chosen, entryShown]);
    const typed = chosen !== undefined && !entryShown;
    expect(shown.exercise === '').toBe(!typed);
    if (typed) expect(shown.exercise).toBe(shown.list[0]);
    else expect(shown.list).toEqual([]);
  });

  it('offers the weak keys only when the lesson was opened for them', () => {
    const ids = (state: LessonNavigation) => lessonShown(state, null, []).levels.map((l) => l.id);
    expect(ids(INITIAL_NAVIGATION)).toEqual(['beginner', 'intermediate', 'advanced', 'expert', 'texts']);
    expect(ids(navigate(INITIAL_NAVIGATION, { type: 'openWeak', request: WEAK }))).toContain('weak');
  });

  it.each([
    ['a level the list left empty', at({ level: 'advanced', emptyLevels: EMPTY }), true],
    ['a level the list filled', at({ level: 'expert', emptyLevels: EMPTY }), false],
    [
      'the built-in list',
      at({ level: 'advanced', emptyLevels: { ...EMPTY, source: { file: null, words: 0 } } }),
      false,
    ],
    ['before the list loaded', at({ level: 'advanced' }), false],
  ])('notes built-in exercises on %s: %s', (_name, state, noted) => {
    const note = lessonShown(state, null, []).note;
    expect(note === null ? false : note.includes('class.json')).toBe(noted);
  });

  it('gives every fresh start, level, exercise and text its own identity, and only those', () => {
    const identity = (state: LessonNavigation) => lessonShown(state, [FIRST, SECOND], []).identity;
    const onTexts = navigate(INITIAL_NAVIGATION, { type: 'openText', id: 't1' });
    const steps: NavigationAction[] = [
      { type: 'retry' },
      { type: 'next' },
      { type: 'chooseLevel', level: 'expert' },
      { type: 'chooseLevel', level: 'texts' },
      { type: 'showText', id: 't2' },
    ];
    const seen = new Set([identity(onTexts)]);
    let state = onTexts;
    for (const action of steps) {
      state = navigate(state, action);
      seen.add(identity(state));
    }
    expect(seen.size).toBe(steps.length + 1);
    // Another text chosen off My Texts does not restart the level shown.
    const beginner = at({ textId: 't1' });
    expect(identity({ ...beginner, textId: 't2' })).toBe(identity(beginner));
  });
});
