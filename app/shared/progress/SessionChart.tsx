// One figure per session, oldest first, drawn by uPlot on a canvas. Sessions
// come in bursts and pauses, so they stand evenly by number rather than on a
// calendar, with each one's day under it. Sized by a resize observer; drawn
// again in the theme's colours when the theme changes. The canvas says nothing
// to a screen reader, so the figure names its last values in words.
import { useCallback, useRef } from 'preact/hooks';
import type uPlot from 'uplot';
import { useResizeObserver } from '../game/useResizeObserver';
import { themedAxis, useChart } from '../chart/useChart';
import { formatDay, formatWhen } from '../../core/progress/analysis';

export interface SessionChartProps {
  title: string;
  /** One value per session, oldest first. */
  values: readonly number[];
  /** When each of those sessions began. */
  times: readonly number[];
  /** What the value axis measures. */
  valueLabel: string;
  color: string;
  /** The value axis ends at least here (100 for a percentage). */
  floorMax: number;
  unit: string;
}

const HEIGHT = 190;

/** The text alternative: the figure's last few values, each with when. */
export function chartSummary(
  valueLabel: string,
  values: readonly number[],
  times: readonly number[],
  unit: string,
  count = 5,
): string {
  const from = Math.max(0, values.length - count);
  const last = values.slice(from).map((v, i) => `${formatWhen(times[from + i])}: ${v}${unit}`);
  const sessions = values.length === 1 ? '1 session' : `${values.length} sessions`;
  return `${valueLabel}, ${sessions}. Latest ${last.length}, oldest first: ${last.join('; ')}.`;
}

function options(props: SessionChartProps, width: number): uPlot.Options {
  const axis = themedAxis();
  return {
    width,
    height: HEIGHT,
    legend: { show: false },
    cursor: { drag: { x: false, y: false } },
    scales: {
      // A single session still gets a span to sit in.
      x: { time: false, range: (_u, _min, max) => [0.5, Math.max(max, 2) + 0.5] },
      y: { range: (_u, _min, max) => [0, Math.max(props.floorMax, Math.ceil((max * 1.15) / 10) * 10)] },
    },
    axes: [
      {
        ...axis,
        label: 'Sessions, oldest to newest',
        space: 56,
        incrs: [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000],
        values: (_u, ticks) =>
          ticks.map((t) => (props.times[t - 1] === undefined ? '' : formatDay(props.times[t - 1]))),
      },
      {
        ...axis,
        label: props.valueLabel,
        size: 44,
        values: (_u, ticks) => ticks.map((t) => `${t}${props.unit}`),
      },
    ],
    series: [
      {},
      {
        label: props.title,
        stroke: props.color,
        width: 2,
        fill: `${props.color}1f`,
        points: { show: true, size: 5, fill: props.color },
      },
    ],
  };
}

export function SessionChart(props: SessionChartProps) {
  const { title, values, times, valueLabel, color, floorMax, unit } = props;
  const boxRef = useRef<HTMLDivElement>(null);
  const { width } = useResizeObserver(boxRef);
  const figure = useCallback(
    (w: number) => ({
      options: options({ title, values, times, valueLabel, color, floorMax, unit }, w),
      data: [values.map((_, i) => i + 1), [...values]] as uPlot.AlignedData,
    }),
    [title, values, times, valueLabel, color, floorMax, unit],
  );
  useChart(boxRef, width, figure);

  const last = props.values.at(-1);
  return (
    <section class="prog-card prog-chart">
      <div class="prog-card-head">
        <h2 class="prog-card-title">{props.title}</h2>
        {last !== undefined && (
          <span class="prog-chart-last">
            Last: {last}
            {props.unit}
          </span>
        )}
      </div>
      {/* Focusable, so that the keyboard reaches what the chart says too. */}
      <div
        ref={boxRef}
        class="prog-chart-box"
        role="img"
        tabIndex={0}
        aria-label={chartSummary(valueLabel, values, times, unit)}
        style={{ height: `${HEIGHT}px` }}
        data-points={props.values.length}
        data-values={props.values.join(',')}
      />
    </section>
  );
}

/** In place of a pair of charts with nothing to draw. */
export function NoChart({ title, text }: { title: string; text: string }) {
  return (
    <section class="prog-card prog-chart-none">
      <h2 class="prog-card-title">{title}</h2>
      <p class="prog-chart-none-text">{text}</p>
    </section>
  );
}
