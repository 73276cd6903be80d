// Lesson practice: four levels of exercises typed on the Velmora mapping, and the texts a
// teacher or learner brought.
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import { distinctMeanings, startGuardedLoad, type WordListSource } from '../core/words/wordlist';
import { lessonWords } from '../core/words/content';
import { builtinNote } from '../core/words/wordListGaps';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { LessonControls } from './LessonControls';
import { LessonExercise } from './LessonExercise';
import { TextEntry } from './TextEntry';
import { TextsBar } from './TextsBar';
import {
  BUILTIN_LESSONS,
  LESSON_LEVELS,
  TEXTS_LEVEL,
  WEAK_LEVEL,
  type ExerciseLists,
  type LessonLevel,
  type PageLevel,
} from './lessons';
import { buildExerciseLists, exerciseAt } from './rules';
import { useLesson } from './useLesson';
import { exercisesOf } from '../core/texts/textStore';
import { useTexts } from '../shared/practice/useTexts';
import { weakExercises } from './weakExercise';
import { parseWeakLesson, type WeakLessonRequest } from '../shared/practice/weakLink';
import './learn.css';

export default function LearnPage() {
  const [level, setLevel] = useState<PageLevel>('beginner');
  const [exerciseIndex, setExerciseIndex] = useState(0);
  const [attempt, setAttempt] = useState(0);
  const [exerciseLists, setExerciseLists] = useState<ExerciseLists>(BUILTIN_LESSONS);
  const [words, setWords] = useState<readonly string[]>([]);
  // The levels the list gave no words, so they show built-in exercises, and the list's name.
  const [emptyLevels, setEmptyLevels] = useState<{ levels: readonly LessonLevel[]; source: WordListSource } | null>(
    null,
  );
  // Opened from the progress page for the weakest keys: read after hydration, as the markup is the plain page's.
  const [weak, setWeak] = useState<WeakLessonRequest | null>(null);

  // Read only once My Texts is chosen: most lessons never need the store.
  const kept = useTexts(level === TEXTS_LEVEL.id);
  // The text shown on the My Texts level (the first one when unset or gone), and whether
  // "Your Text" is open over it.
  const [textId, setTextId] = useState<string | null>(null);
  const [entryOpen, setEntryOpen] = useState(false);

  /** A fresh start of the exercise shown: the typing starts over. */
  const restart = useCallback(() => setAttempt((n) => n + 1), []);

  useEffect(() => {
    const query = new URLSearchParams(window.location.search);
    // Opened on a text just imported from the File menu.
    const text = query.get('text');
    if (text !== null) {
      setTextId(text);
      setLevel(TEXTS_LEVEL.id);
      restart();
      return;
    }
    const request = parseWeakLesson(window.location.search);
    if (!request) return;
    setWeak(request);
    setLevel(WEAK_LEVEL.id);
    restart();
  }, [restart]);

  useEffect(() => {
    const load = startGuardedLoad({
      derive: (records, source) => {
        const found = lessonWords(records);
        const levels = LESSON_LEVELS.map(({ id }) => id).filter((id) => found[id].length === 0);
        return { lists: buildExerciseLists(records), words: distinctMeanings(records), empty: { levels, source } };
      },
      apply: ({ lists, words: loaded, empty }) => {
        setExerciseLists(lists);
        setWords(loaded);
        setEmptyLevels(empty);
        setExerciseIndex(0);
        restart();
      },
    });
    return load.cancel;
  }, [restart]);

  const weakList = useMemo(() => (weak ? weakExercises(weak.keys, words, weak.seed) : []), [weak, words]);
  const texts = kept.texts ?? [];
  const text = texts.find((t) => t.id === textId) ?? texts[0];
  // My Texts asks for a text while none is kept, and while "Your Text" is open.
  const entryShown = level === TEXTS_LEVEL.id && kept.texts !== null && (entryOpen || text === undefined);
  let list: readonly string[];
  if (level === WEAK_LEVEL.id) list = weakList;
  else if (level === TEXTS_LEVEL.id) list = entryShown || text === undefined ? [] : exercisesOf(text);
  else list = exerciseLists[level];
  const exercise = exerciseAt(list, exerciseIndex);
  const hasNext = exerciseIndex + 1 < list.length;
  const goNext = useCallback(() => setExerciseIndex((i) => i + 1), []);
  const note =
    emptyLevels !== null && level !== WEAK_LEVEL.id && level !== TEXTS_LEVEL.id && emptyLevels.levels.includes(level)
      ? builtinNote(`lesson-${level}`, emptyLevels.source)
      : null;
  const identity = `${level}:${level === TEXTS_LEVEL.id ? (text?.id ?? '') : ''}:${exerciseIndex}:${attempt}`;
  const typing = useLesson(exercise, identity, hasNext ? goNext : undefined);

  const showText = (id: string) => {
    setTextId(id);
    setEntryOpen(false);
    setExerciseIndex(0);
    restart();
  };
  const keepText = async (name: string, body: string) => {
    const added = await kept.add(name, body);
    if (added !== null) showText(added.id);
    return added !== null;
  };

  return (
    <ScreenPage class="learn-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn Back" title="Learn Typing">
        <LessonControls
          progress={typing.percent}
          complete={typing.done}
          level={level}
          levels={weak ? [...LESSON_LEVELS, TEXTS_LEVEL, WEAK_LEVEL] : [...LESSON_LEVELS, TEXTS_LEVEL]}
          exerciseIndex={exerciseIndex}
          exerciseCount={list.length}
          onLevelChange={(next) => {
            setLevel(next);
            setExerciseIndex(0);
            restart();
          }}
          onExerciseChange={(index) => {
            setExerciseIndex(index);
            restart();
          }}
          onRetry={restart}
        />
      </TopBar>
      <div class="page-body learn-body">
        {level === TEXTS_LEVEL.id && kept.error !== null && (
          <p class="learn-texts-error font-sans" role="alert">
            {kept.error}
          </p>
        )}
        {entryShown ? (
          <TextEntry onKeep={keepText} onCancel={text === undefined ? undefined : () => setEntryOpen(false)} />
        ) : (
          <>
            {level === TEXTS_LEVEL.id && text !== undefined && (
              <TextsBar
                texts={texts}
                chosen={text}
                onChoose={showText}
                onRename={(id, name) => void kept.rename(id, name)}
                onRemove={(id) => {
                  void kept.remove(id);
                  setExerciseIndex(0);
                  restart();
                }}
                onNew={() => setEntryOpen(true)}
              />
            )}
            <LessonExercise exercise={exercise} typing={typing} note={note} />
          </>
        )}
      </div>
    </ScreenPage>
  );
}
