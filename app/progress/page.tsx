// My Progress: totals, the keyboard as a heat map, the weakest keys, speed and
// accuracy per session over time, and a reset.
import { pageTitle } from '../routes';
import { useCallback, useContext, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../frame/TopBar';
import {
  formatDuration,
  hasProgress,
  recordedActivities,
  SESSION_MEANINGS,
  sessionsOf,
  sessionSeries,
  type SessionSeries,
  seriesTimes,
  totals,
  weakestOutputs,
} from '../core/progress/analysis';
import { LearnerContext } from '../frame/learnerFrame';
import { ActivityFilter } from './ActivityFilter';
import { HeatMap } from './HeatMap';
import { LearnerPanel } from './LearnerPanel';
import { KeyFigures } from './KeyFigures';
import { RecentSessions } from './RecentSessions';
import { ResetProgress } from './ResetProgress';
import { NoChart, SessionChart } from './SessionChart';
import { useStoredProgress } from './useStoredProgress';
import { WeakKeys } from './WeakKeys';
import { PAUSE_MS } from '../core/progress/keyStats';
import type { Progress } from '../core/progress/progressStore';
import './progress.css';
import { pageHref } from '../frame/platform';

function Stat({ label, value, note }: { label: string; value: string | number; note?: string }) {
  return (
    <div class="stat-card prog-stat">
      <span class="stat-label">{label}</span>
      <span class="stat-value tabular-nums">{value}</span>
      {note && <span class="prog-stat-note">{note}</span>}
    </div>
  );
}

/** What the figures count: sessions per activity, left-part-way ones included, and pauses left out. */
function SessionMeaning() {
  return (
    <p class="prog-meaning">
      A session is{' '}
      {SESSION_MEANINGS.map(({ activity, session }, i) => (
        <span key={activity}>
          {i > 0 && (i === SESSION_MEANINGS.length - 1 ? ' and ' : ', ')}
          {/* "lessons and My Texts": a name keeps its capitals. */}
          {session} in {activity.charAt(0).toLowerCase() + activity.slice(1)}
        </span>
      ))}
      . One left part-way counts too, marked unfinished. Pauses of more than {PAUSE_MS / 1000} s are not counted as
      practice time or in the speed. The fruit, bird and underwater games are charted apart, by hits and the accuracy of
      every press, and adaptive practice by characters a minute, as it sets its target.
    </p>
  );
}

/** The pairs of charts: the typing-target pages, and apart the arcade games and adaptive practice. */
function chartGroups(series: SessionSeries, times: ReturnType<typeof seriesTimes>) {
  return [
    {
      title: 'Words per Minute and Accuracy',
      none: 'No lesson, dictionary practice or typing game yet.',
      charts: [
        {
          title: 'Words per Minute',
          values: series.wpm,
          times: times.typing,
          valueLabel: 'Words per minute',
          color: '#4c6ef5',
          floorMax: 20,
          unit: '',
        },
        {
          title: 'Accuracy',
          values: series.accuracy,
          times: times.typing,
          valueLabel: 'Accuracy',
          color: '#10b981',
          floorMax: 100,
          unit: '%',
        },
      ],
    },
    {
      title: 'Arcade Hits and Accuracy',
      none: 'No fruit, bird or underwater game round yet.',
      charts: [
        {
          title: 'Arcade Hits',
          values: series.hits,
          times: times.arcade,
          valueLabel: 'Hits a round',
          color: '#f59e0b',
          floorMax: 20,
          unit: '',
        },
        {
          title: 'Arcade Accuracy',
          values: series.arcadeAccuracy,
          times: times.arcade,
          valueLabel: 'Accuracy of presses',
          color: '#db2777',
          floorMax: 100,
          unit: '%',
        },
      ],
    },
    {
      title: 'Adaptive Practice Speed and Accuracy',
      // Practice a learner may never open: no card in its place until a text is typed.
      none: null,
      charts: [
        {
          title: 'Adaptive Practice Speed',
          values: series.adaptiveSpeed,
          times: times.adaptive,
          valueLabel: 'Characters a minute',
          color: '#0891b2',
          floorMax: 100,
          unit: '',
        },
        {
          title: 'Adaptive Practice Accuracy',
          values: series.adaptiveAccuracy,
          times: times.adaptive,
          valueLabel: 'Accuracy',
          color: '#7c3aed',
          floorMax: 100,
          unit: '%',
        },
      ],
    },
  ];
}

function Recorded({ progress, onReset }: { progress: Progress; onReset: () => Promise<void> }) {
  const activities = useMemo(() => recordedActivities(progress.sessions), [progress]);
  const [chosen, choose] = useState<string | null>(null);
  // An activity whose sessions are gone (a reset) shows all again.
  const shown = activities.some((activity) => activity.page === chosen) ? chosen : null;
  const sessions = useMemo(() => sessionsOf(progress.sessions, shown), [progress, shown]);
  const sum = useMemo(() => totals(sessions), [sessions]);
  const series = useMemo(() => sessionSeries(sessions), [sessions]);
  const times = useMemo(() => seriesTimes(sessions), [sessions]);
  const weakest = useMemo(() => weakestOutputs(progress.keys), [progress]);
  return (
    <div class="prog-grid">
      {activities.length > 0 && <ActivityFilter activities={activities} shown={shown} onChange={choose} />}
      <div class="prog-stats">
        <Stat label="Active Time" value={formatDuration(sum.activeMs)} />
        <Stat label="Characters Typed" value={sum.chars.toLocaleString('en')} />
        <Stat
          label="Sessions"
          value={sum.sessions}
          note={sum.unfinished > 0 ? `${sum.unfinished} unfinished` : undefined}
        />
      </div>
      <SessionMeaning />
      <div class={weakest.length > 0 ? 'prog-row' : 'prog-row prog-row-single'}>
        <HeatMap keys={progress.keys} />
        {weakest.length > 0 && <WeakKeys weakest={weakest} />}
      </div>
      <KeyFigures keys={progress.keys} />
      {chartGroups(series, times).map((group) =>
        group.charts[0].values.length > 0 ? (
          <div class="prog-charts" key={group.title}>
            {group.charts.map((chart) => (
              <SessionChart key={chart.title} {...chart} />
            ))}
          </div>
        ) : (
          group.none !== null && <NoChart key={group.title} title={group.title} text={group.none} />
        ),
      )}
      <RecentSessions sessions={sessions} />
      <div class="prog-foot">
        <ResetProgress onReset={onReset} />
      </div>
    </div>
  );
}

/** After a reset the focus goes to the heading that says what is left, not to the page's start. */
function NoPractice({ focus }: { focus: boolean }) {
  const title = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    if (focus) title.current?.focus();
  }, [focus]);
  return (
    <div class="prog-empty">
      <h2 ref={title} class="prog-empty-title" tabIndex={-1}>
        No practice yet
      </h2>
      <p class="prog-empty-text">Type a lesson, and your speed, accuracy and weakest keys will show here.</p>
      <a class="modern-button button-primary" href={pageHref('/learn/')}>
        Go to lessons
      </a>
    </div>
  );
}

export default function ProgressPage() {
  const { learner } = useContext(LearnerContext);
  const [view, reset] = useStoredProgress(learner?.id ?? null);
  const [wasReset, setWasReset] = useState(false);
  const onReset = useCallback(async () => {
    await reset();
    setWasReset(true);
  }, [reset]);
  return (
    <ScreenPage class="prog-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn" title={pageTitle('/progress/')} />
      <div class="page-body prog-body" data-status={view.status}>
        <LearnerPanel />
        {view.status === 'ready' && view.notice !== null && (
          <p class="prog-notice" role="status">
            {view.notice === 'unsaved'
              ? 'The latest progress could not be saved yet (the disk may be full); it is kept until it can be.'
              : 'Your saved progress could not be read, so it starts empty.'}
          </p>
        )}
        {view.status === 'ready' && view.setAside > 0 && (
          <p class="prog-notice" role="status" data-set-aside>
            {view.setAside === 1 ? '1 record' : `${view.setAside.toLocaleString('en-US')} records`} of your saved
            progress could not be read; {view.setAside === 1 ? 'it was' : 'they were'} set aside, not deleted.
          </p>
        )}
        {view.status === 'loading' ? (
          <p class="prog-loading">Loading progress...</p>
        ) : hasProgress(view.progress.keys, view.progress.sessions) ? (
          <Recorded progress={view.progress} onReset={onReset} />
        ) : (
          <NoPractice focus={wasReset} />
        )}
      </div>
    </ScreenPage>
  );
}
