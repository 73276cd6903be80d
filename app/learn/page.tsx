// Lesson practice: four levels of exercises typed on the Velmora mapping.
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import { distinctMeanings, startGuardedLoad, type WordListSource } from '../core/words/wordlist';
import { lessonWords } from '../core/words/content';
import { builtinNote } from '../core/words/wordListGaps';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { LessonControls } from './LessonControls';
import { LessonExercise } from './LessonExercise';
import {
  BUILTIN_LESSONS,
  LESSON_LEVELS,
  WEAK_LEVEL,
  type ExerciseLists,
  type LessonLevel,
  type PageLevel,
} from './lessons';
import { buildExerciseLists, exerciseAt } from './rules';
import { useLesson } from './useLesson';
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

  /** A fresh start of the exercise shown: the typing starts over. */
  const restart = useCallback(() => setAttempt((n) => n + 1), []);

  useEffect(() => {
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
  const list = level === WEAK_LEVEL.id ? weakList : exerciseLists[level];
  const exercise = exerciseAt(list, exerciseIndex);
  const hasNext = exerciseIndex + 1 < list.length;
  const goNext = useCallback(() => setExerciseIndex((i) => i + 1), []);
  const note =
    emptyLevels !== null && level !== WEAK_LEVEL.id && emptyLevels.levels.includes(level)
      ? builtinNote(`lesson-${level}`, emptyLevels.source)
      : null;
  const typing = useLesson(exercise, `${level}:${exerciseIndex}:${attempt}`, hasNext ? goNext : undefined);

  return (
    <ScreenPage class="learn-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn Back" title="Learn Typing">
        <LessonControls
          progress={typing.percent}
          complete={typing.done}
          level={level}
          levels={weak ? [...LESSON_LEVELS, WEAK_LEVEL] : LESSON_LEVELS}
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
        <LessonExercise exercise={exercise} typing={typing} note={note} />
      </div>
    </ScreenPage>
  );
}
