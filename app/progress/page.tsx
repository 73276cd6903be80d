// My Progress: totals, the keyboard as a heat map, the weakest keys, speed and
// accuracy per session over time, and a reset.
import { useMemo } from 'preact/hooks';
import { ScreenPage, TopBar } from '../frame/TopBar';
import { formatDuration, hasProgress, sessionSeries, totals, weakestOutputs } from '../core/progress/analysis';
import { HeatMap } from './HeatMap';
import { ResetProgress } from './ResetProgress';
import { SessionChart } from './SessionChart';
import { useStoredProgress } from './useStoredProgress';
import { WeakKeys } from './WeakKeys';
import type { Progress } from '../core/progress/progressStore';
import './progress.css';

function Stat({ label, value }: { label: string; value: string | number }) {
  return (
    <div class="stat-card prog-stat">
      <span class="stat-label">{label}</span>
      <span class="stat-value tabular-nums">{value}</span>
    </div>
  );
}

function Recorded({ progress, onReset }: { progress: Progress; onReset: () => Promise<void> }) {
  const sum = useMemo(() => totals(progress.sessions), [progress]);
  const series = useMemo(() => sessionSeries(progress.sessions), [progress]);
  const weakest = useMemo(() => weakestOutputs(progress.keys), [progress]);
  return (
    <div class="prog-grid">
      <div class="prog-stats">
        <Stat label="Time Practised" value={formatDuration(sum.durationMs)} />
        <Stat label="Characters Typed" value={sum.chars.toLocaleString('en')} />
        <Stat label="Sessions" value={sum.sessions} />
      </div>
      <div class={weakest.length > 0 ? 'prog-row' : 'prog-row prog-row-single'}>
        <HeatMap keys={progress.keys} />
        {weakest.length > 0 && <WeakKeys weakest={weakest} />}
      </div>
      <div class="prog-charts">
        <SessionChart title="Words per Minute" values={series.wpm} color="#4c6ef5" floorMax={20} unit="" />
        <SessionChart title="Accuracy" values={series.accuracy} color="#10b981" floorMax={100} unit="%" />
      </div>
      <div class="prog-foot">
        <ResetProgress onReset={onReset} />
      </div>
    </div>
  );
}

function NoPractice() {
  return (
    <div class="prog-empty">
      <h2 class="prog-empty-title">No practice yet</h2>
      <p class="prog-empty-text">Type a lesson, and your speed, accuracy and weakest keys will show here.</p>
      <a class="modern-button button-primary" href="/learn/">
        Go to lessons
      </a>
    </div>
  );
}

export default function ProgressPage() {
  const [view, reset] = useStoredProgress();
  return (
    <ScreenPage class="prog-page">
      <TopBar backHref="/learn-typing/" backLabel="Learn" title="My Progress" />
      <div class="page-body prog-body" data-status={view.status}>
        {view.status === 'ready' && view.notice && (
          <p class="prog-notice" role="status">
            Your saved progress could not be read, so it starts empty.
          </p>
        )}
        {view.status === 'loading' ? (
          <p class="prog-loading">Loading progress...</p>
        ) : hasProgress(view.progress.keys, view.progress.sessions) ? (
          <Recorded progress={view.progress} onReset={reset} />
        ) : (
          <NoPractice />
        )}
      </div>
    </ScreenPage>
  );
}
