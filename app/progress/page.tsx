// My Progress: totals, the keyboard as a heat map, the weakest keys, speed and
// accuracy per session over time, and a reset.
import { pageTitle } from '../routes';
import { useCallback, useContext, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../frame/TopBar';
import {
  formatDuration,
  hasProgress,
  SESSION_MEANINGS,
  sessionSeries,
  type SessionSeries,
  seriesTimes,
  totals,
  weakestOutputs,
} from '../core/progress/analysis';
import { LearnerContext } from '../frame/learnerFrame';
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
          {session} in {activity.toLowerCase()}
        </span>
      ))}
      . One left part-way counts too, marked unfinished. Pauses of more than {PAUSE_MS / 1000} s are not counted as
      practice time or in the speed. The fruit, bird and underwater games are charted apart, by hits and the accuracy of
      every press.
    </p>
  );
}

/** The two pairs of charts: the typing-target pages, and the arcade games apart. */
function chartGroups(series: SessionSeries, times: { typing: number[]; arcade: number[] }) {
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
  ];
}

function Recorded({ progress, onReset }: { progress: Progress; onReset: () => Promise<void> }) {
  const sum = useMemo(() => totals(progress.sessions), [progress]);
  const series = useMemo(() => sessionSeries(progress.sessions), [progress]);
  const times = useMemo(() => seriesTimes(progress.sessions), [progress]);
  const weakest = useMemo(() => weakestOutputs(progress.keys), [progress]);
  return (
    <div class="prog-grid">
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
          <NoChart key={group.title} title={group.title} text={group.none} />
        ),
      )}
      <RecentSessions sessions={progress.sessions} />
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
        {view.status === 'ready' && view.notice && (
          <p class="prog-notice" role="status">
            Your saved progress could not be read, so it starts empty.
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
