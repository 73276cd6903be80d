// Lesson practice: four levels of exercises typed on the Velmora mapping.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { startGuardedLoad } from '../core/wordlist';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { LessonControls } from './LessonControls';
import { LessonExercise } from './LessonExercise';
import { BUILTIN_LESSONS, type ExerciseLists, type LessonLevel } from './lessons';
import { buildExerciseLists, exerciseAt } from './rules';
import './learn.css';

export default function LearnPage() {
  const [level, setLevel] = useState<LessonLevel>('beginner');
  const [exerciseIndex, setExerciseIndex] = useState(0);
  const [attempt, setAttempt] = useState(0);
  const [progress, setProgress] = useState(0);
  const [complete, setComplete] = useState(false);
  const [exerciseLists, setExerciseLists] = useState<ExerciseLists>(BUILTIN_LESSONS);

  /** A fresh exercise: the keyed LessonExercise is replaced and reports from zero. */
  const restart = useCallback(() => {
    setAttempt((n) => n + 1);
    setProgress(0);
    setComplete(false);
  }, []);

  useEffect(() => {
    const load = startGuardedLoad({
      derive: buildExerciseLists,
      apply: (lists) => {
        setExerciseLists(lists);
        setExerciseIndex(0);
        restart();
      },
    });
    return load.cancel;
  }, [restart]);

  const list = exerciseLists[level];
  const exercise = exerciseAt(list, exerciseIndex);
  const hasNext = exerciseIndex + 1 < list.length;
  const goNext = useCallback(() => setExerciseIndex((i) => i + 1), []);
  const onProgressChange = useCallback((percent: number, done: boolean) => {
    setProgress(percent);
    setComplete(done);
  }, []);

  return (
    <ScreenPage class="learn-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn Back" title="Learn Typing">
        <LessonControls
          progress={progress}
          complete={complete}
          level={level}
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
        <LessonExercise
          key={`${level}:${exerciseIndex}:${attempt}`}
          exercise={exercise}
          onNext={hasNext ? goNext : undefined}
          onProgressChange={onProgressChange}
        />
      </div>
    </ScreenPage>
  );
}
