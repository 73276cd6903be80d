// The lesson page's navigation: which level and exercise are shown, each fresh start of
// the typing, the lists the word list gave, and the text shown on My Texts. A reducer and
// what the page shows from its state; no DOM, no Preact.
import type { WordListSource } from '../core/words/wordlist';
import { builtinNote } from '../core/words/wordListGaps';
import { exercisesOf, type StoredText } from '../core/texts/textStore';
import type { WeakLessonRequest } from '../shared/practice/weakLink';
import {
  BUILTIN_LESSONS,
  LESSON_LEVELS,
  TEXTS_LEVEL,
  WEAK_LEVEL,
  type ExerciseLists,
  type LessonLevel,
  type PageLevel,
} from './lessons';
import { exerciseAt } from './rules';

/** The levels the list gave no words, so they show built-in exercises, and the list's name. */
export interface EmptyLevels {
  readonly levels: readonly LessonLevel[];
  readonly source: WordListSource;
}

export interface LessonNavigation {
  readonly level: PageLevel;
  readonly exerciseIndex: number;
  /** Counts fresh starts: every change starts the typing of the exercise shown over. */
  readonly attempt: number;
  readonly exerciseLists: ExerciseLists;
  /** The list's meanings, which the weak-key exercises are made from. */
  readonly words: readonly string[];
  readonly emptyLevels: EmptyLevels | null;
  /** The weakest keys the progress page opened the lesson for. */
  readonly weak: WeakLessonRequest | null;
  /** The text chosen on My Texts; the first one is shown when unset or gone. */
  readonly textId: string | null;
  /** "Your Text" is open over the text shown. */
  readonly entryOpen: boolean;
}

export const INITIAL_NAVIGATION: LessonNavigation = {
  level: 'beginner',
  exerciseIndex: 0,
  attempt: 0,
  exerciseLists: BUILTIN_LESSONS,
  words: [],
  emptyLevels: null,
  weak: null,
  textId: null,
  entryOpen: false,
};

export type NavigationAction =
  /** Opened on a text just imported from the File menu. */
  | { readonly type: 'openText'; readonly id: string }
  /** Opened from the progress page for the weakest keys. */
  | { readonly type: 'openWeak'; readonly request: WeakLessonRequest }
  | {
      readonly type: 'listsLoaded';
      readonly lists: ExerciseLists;
      readonly words: readonly string[];
      readonly empty: EmptyLevels;
    }
  | { readonly type: 'chooseLevel'; readonly level: PageLevel }
  | { readonly type: 'chooseExercise'; readonly index: number }
  /** Enter or Escape on a finished exercise that has one after it. */
  | { readonly type: 'next' }
  | { readonly type: 'retry' }
  | { readonly type: 'showText'; readonly id: string }
  /** The text shown was removed: the texts' first exercise of whatever is shown next. */
  | { readonly type: 'textRemoved' }
  | { readonly type: 'openEntry' }
  | { readonly type: 'closeEntry' };

const restarted = (state: LessonNavigation): LessonNavigation => ({ ...state, attempt: state.attempt + 1 });
const fromFirst = (state: LessonNavigation): LessonNavigation => restarted({ ...state, exerciseIndex: 0 });

export function navigate(state: LessonNavigation, action: NavigationAction): LessonNavigation {
  switch (action.type) {
    case 'openText':
      return restarted({ ...state, textId: action.id, level: TEXTS_LEVEL.id });
    case 'openWeak':
      return restarted({ ...state, weak: action.request, level: WEAK_LEVEL.id });
    case 'listsLoaded':
      return fromFirst({ ...state, exerciseLists: action.lists, words: action.words, emptyLevels: action.empty });
    case 'chooseLevel':
      return fromFirst({ ...state, level: action.level });
    case 'chooseExercise':
      return restarted({ ...state, exerciseIndex: action.index });
    case 'next':
      // A new index is a new exercise already; no fresh start is needed.
      return { ...state, exerciseIndex: state.exerciseIndex + 1 };
    case 'retry':
      return restarted(state);
    case 'showText':
      return fromFirst({ ...state, textId: action.id, entryOpen: false });
    case 'textRemoved':
      return fromFirst(state);
    case 'openEntry':
      return { ...state, entryOpen: true };
    case 'closeEntry':
      return { ...state, entryOpen: false };
  }
}

/** What the page shows for a state. */
export interface LessonShown {
  /** The levels offered, in order: the weak keys only when the lesson was opened for them. */
  readonly levels: readonly { readonly id: PageLevel; readonly label: string }[];
  /** The text shown on My Texts, if any is kept. */
  readonly text: StoredText | undefined;
  /** "Your Text" asks for a text: on My Texts while none is kept, and while it is open. */
  readonly entryShown: boolean;
  readonly list: readonly string[];
  readonly exercise: string;
  readonly hasNext: boolean;
  /** Says why the level shows built-in exercises, or null. */
  readonly note: string | null;
  /** Changes for every new exercise, fresh start, level or text: the typing starts over. */
  readonly identity: string;
}

/**
 * `texts` are the kept texts (null until read); `weakList` the exercises made for
 * the weak keys, which the page makes once per request and list.
 */
export function lessonShown(
  state: LessonNavigation,
  texts: readonly StoredText[] | null,
  weakList: readonly string[],
): LessonShown {
  const { level, exerciseIndex, emptyLevels } = state;
  const onTexts = level === TEXTS_LEVEL.id;
  const kept = texts ?? [];
  const text = kept.find((t) => t.id === state.textId) ?? kept[0];
  const entryShown = onTexts && texts !== null && (state.entryOpen || text === undefined);
  let list: readonly string[];
  if (level === WEAK_LEVEL.id) list = weakList;
  else if (onTexts) list = entryShown || text === undefined ? [] : exercisesOf(text);
  else list = state.exerciseLists[level];
  const note =
    emptyLevels !== null && level !== WEAK_LEVEL.id && !onTexts && emptyLevels.levels.includes(level)
      ? builtinNote(`lesson-${level}`, emptyLevels.source)
      : null;
  return {
    levels: state.weak ? [...LESSON_LEVELS, TEXTS_LEVEL, WEAK_LEVEL] : [...LESSON_LEVELS, TEXTS_LEVEL],
    text,
    entryShown,
    list,
    exercise: exerciseAt(list, exerciseIndex),
    hasNext: exerciseIndex + 1 < list.length,
    note,
    identity: `${level}:${onTexts ? (text?.id ?? '') : ''}:${exerciseIndex}:${state.attempt}`,
  };
}
