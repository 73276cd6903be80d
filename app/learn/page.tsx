// Lesson practice: four levels of exercises typed on the Velmora mapping, and the texts a
// teacher or learner brought.
import { useCallback, useEffect, useMemo, useReducer } from 'preact/hooks';
import { distinctMeanings, startGuardedLoad } from '../core/words/wordlist';
import { lessonWords } from '../core/words/content';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { LessonControls } from './LessonControls';
import { LessonExercise } from '../shared/practice/LessonExercise';
import { TextEntry } from './TextEntry';
import { TextsBar } from './TextsBar';
import { LESSON_LEVELS, TEXTS_LEVEL } from './lessons';
import { INITIAL_NAVIGATION, lessonShown, navigate } from './navigation';
import { buildExerciseLists } from './rules';
import { useLesson } from '../shared/practice/useLesson';
import { useFrameAfter } from '../core/ui/useFrameAfter';
import { useTexts } from '../shared/practice/useTexts';
import { weakExercises } from './weakExercise';
import { parseWeakLesson } from '../shared/practice/weakLink';
import { MY_TEXTS_ACTIVITY, pageTitle } from '../routes';
import './learn.css';

export default function LearnPage() {
  const [nav, dispatch] = useReducer(navigate, INITIAL_NAVIGATION);
  // Read only once My Texts is chosen: most lessons never need the store.
  const kept = useTexts(nav.level === TEXTS_LEVEL.id);

  useEffect(() => {
    const query = new URLSearchParams(window.location.search);
    // Opened on a text just imported from the File menu.
    const text = query.get('text');
    if (text !== null) {
      dispatch({ type: 'openText', id: text });
      return;
    }
    // Opened from the progress page for the weakest keys: read after hydration, as the markup is the plain page's.
    const request = parseWeakLesson(window.location.search);
    if (request) dispatch({ type: 'openWeak', request });
  }, []);

  useEffect(() => {
    const load = startGuardedLoad({
      derive: (records, source) => {
        const found = lessonWords(records);
        const levels = LESSON_LEVELS.map(({ id }) => id).filter((id) => found[id].length === 0);
        return { lists: buildExerciseLists(records), words: distinctMeanings(records), empty: { levels, source } };
      },
      apply: (loaded) => dispatch({ type: 'listsLoaded', ...loaded }),
    });
    return load.cancel;
  }, []);

  const { weak, words } = nav;
  const weakList = useMemo(() => (weak ? weakExercises(weak.keys, words, weak.seed) : []), [weak, words]);
  const shown = lessonShown(nav, kept.texts, weakList);
  const { text, exercise } = shown;
  const goNext = useCallback(() => dispatch({ type: 'next' }), []);
  const typing = useLesson(
    exercise,
    shown.identity,
    shown.hasNext ? goNext : undefined,
    nav.level === TEXTS_LEVEL.id ? MY_TEXTS_ACTIVITY.page : undefined,
  );

  // Drawn in the frame after the key's, with the card's state and the keyboard.
  const percent = useFrameAfter(typing.percent);
  const complete = useFrameAfter(typing.done);

  const showText = (id: string) => dispatch({ type: 'showText', id });
  const keepText = async (name: string, body: string) => {
    const added = await kept.add(name, body);
    if (added !== null) showText(added.id);
    return added !== null;
  };

  return (
    <ScreenPage class="learn-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn Back" title={pageTitle('/learn/')}>
        <LessonControls
          progress={percent}
          complete={complete}
          level={nav.level}
          levels={shown.levels}
          exerciseIndex={nav.exerciseIndex}
          exerciseCount={shown.list.length}
          onLevelChange={(level) => dispatch({ type: 'chooseLevel', level })}
          onExerciseChange={(index) => dispatch({ type: 'chooseExercise', index })}
          onRetry={() => dispatch({ type: 'retry' })}
        />
      </TopBar>
      <div class="page-body learn-body">
        {nav.level === TEXTS_LEVEL.id && kept.error !== null && (
          <p class="learn-texts-error font-sans" role="alert">
            {kept.error}
          </p>
        )}
        {shown.entryShown ? (
          <TextEntry
            onKeep={keepText}
            onCancel={text === undefined ? undefined : () => dispatch({ type: 'closeEntry' })}
          />
        ) : (
          <>
            {nav.level === TEXTS_LEVEL.id && text !== undefined && (
              <TextsBar
                texts={kept.texts ?? []}
                chosen={text}
                onChoose={showText}
                onRename={(id, name) => void kept.rename(id, name)}
                onRemove={(id) => {
                  void kept.remove(id);
                  dispatch({ type: 'textRemoved' });
                }}
                onNew={() => dispatch({ type: 'openEntry' })}
              />
            )}
            <LessonExercise exercise={exercise} typing={typing} note={shown.note} splitFrames />
          </>
        )}
      </div>
    </ScreenPage>
  );
}
