// The last texts' speed against the target (a dashed line), drawn by the chart library My
// Progress uses. The canvas says nothing to a screen reader, so the box names the figures in words.
import { useCallback, useRef } from 'preact/hooks';
import type uPlot from 'uplot';
import type { TextFigures } from '../core/practice/model';
import { themedAxis, useChart } from '../shared/chart/useChart';
import { useResizeObserver } from '../shared/game/useResizeObserver';

const HEIGHT = 76;
const SPEED = '#3b5bdb';
const TARGET = '#10b981';

/** The text alternative: the last few texts' speed, each against the target it was typed for. */
export function speedSummary(texts: readonly TextFigures[], count = 5): string {
  if (texts.length === 0) return 'Speed of the texts: none typed yet.';
  const last = texts.slice(-count).map((t) => `${t.speed} against ${t.target}`);
  const many = texts.length === 1 ? '1 text' : `${texts.length} texts`;
  return `Speed in characters a minute against the target, ${many}. Latest ${last.length}, oldest first: ${last.join('; ')}.`;
}

/** The target as a dashed line across the plot: the speed every key in play has to reach. */
function targetLine(target: number): (u: uPlot) => void {
  return (u) => {
    const y = u.valToPos(target, 'y', true);
    const { ctx, bbox } = u;
    ctx.save();
    ctx.setLineDash([6, 4]);
    ctx.lineWidth = 1.5 * devicePixelRatio;
    ctx.strokeStyle = TARGET;
    ctx.beginPath();
    ctx.moveTo(bbox.left, y);
    ctx.lineTo(bbox.left + bbox.width, y);
    ctx.stroke();
    ctx.restore();
  };
}

function figure(texts: readonly TextFigures[], target: number, width: number) {
  const axis = themedAxis();
  const top = Math.max(...texts.map((t) => t.speed), target);
  const options: uPlot.Options = {
    width,
    height: HEIGHT,
    legend: { show: false },
    cursor: { show: false },
    scales: {
      x: { time: false, range: (_u, _min, max) => [0.5, Math.max(max, 2) + 0.5] },
      y: { range: () => [0, Math.ceil((top * 1.2) / 50) * 50] },
    },
    axes: [
      { ...axis, size: 22, space: 30, incrs: [1, 2, 5, 10], values: (_u, ticks) => ticks.map(String) },
      { ...axis, size: 36, space: 18, values: (_u, ticks) => ticks.map(String) },
    ],
    series: [{}, { label: 'Speed', stroke: SPEED, width: 2, points: { show: true, size: 5, fill: SPEED } }],
    hooks: { draw: [targetLine(target)] },
  };
  const data: uPlot.AlignedData = [texts.map((_, i) => i + 1), texts.map((t) => t.speed)];
  return { options, data };
}

export function SpeedChart({ texts, target }: { texts: readonly TextFigures[]; target: number }) {
  const box = useRef<HTMLDivElement>(null);
  const { width } = useResizeObserver(box);
  const draw = useCallback((w: number) => figure(texts, target, w), [texts, target]);
  useChart(box, texts.length > 0 ? width : 0, draw);
  return (
    <section class="practice-chart" aria-labelledby="practice-chart-title">
      <h2 id="practice-chart-title" class="practice-side-title">
        Last texts
        <span class="practice-chart-key" aria-hidden="true">
          <span class="practice-chart-speed">speed</span> <span class="practice-chart-target">target</span>
        </span>
      </h2>
      <div
        ref={box}
        class="practice-chart-box"
        role="img"
        tabIndex={0}
        aria-label={speedSummary(texts)}
        style={{ height: `${HEIGHT}px` }}
        data-points={texts.length}
        data-values={texts.map((t) => t.speed).join(',')}
        data-targets={texts.map((t) => t.target).join(',')}
      >
        {texts.length === 0 && <p class="practice-chart-none">Your speed shows here after your first text.</p>}
      </div>
    </section>
  );
}
