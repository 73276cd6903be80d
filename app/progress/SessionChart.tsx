// One figure per session, oldest first, drawn by uPlot on a canvas. Sessions
// come in bursts and pauses, so they stand evenly by number rather than on a
// calendar, with each one's day under it. Sized by a resize observer; drawn
// again in the theme's colours when the theme changes. The canvas says nothing
// to a screen reader, so the figure names its last values in words.
import { useEffect, useRef } from 'preact/hooks';
import './chartLocale';
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import { useResizeObserver } from '../shared/game/useResizeObserver';
import { formatDay, formatWhen } from '../core/progress/analysis';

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
const AXIS_FONT = '11px system-ui, sans-serif';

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

function themeColour(name: string, fallback: string): string {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim() || fallback;
}

function options(props: SessionChartProps, width: number): uPlot.Options {
  const muted = themeColour('--text-muted', '#64748b');
  const grid = themeColour('--border-soft', '#e2e8f0');
  const axis = {
    stroke: muted,
    font: AXIS_FONT,
    labelFont: `600 ${AXIS_FONT}`,
    labelSize: 18,
    grid: { stroke: grid, width: 1 },
    ticks: { stroke: grid, width: 1 },
  };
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

  useEffect(() => {
    const box = boxRef.current;
    if (!box || width === 0) return undefined;
    let chart: uPlot | null = null;
    const draw = () => {
      chart?.destroy();
      const x = values.map((_, i) => i + 1);
      chart = new uPlot(
        options({ title, values, times, valueLabel, color, floorMax, unit }, width),
        [x, [...values]],
        box,
      );
    };
    draw();
    // The axes take the theme's colours when drawn: draw again when it changes.
    const themeWatch = new MutationObserver(draw);
    themeWatch.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
    return () => {
      themeWatch.disconnect();
      chart?.destroy();
    };
  }, [width, title, values, times, valueLabel, color, floorMax, unit]);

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
