// A uPlot chart drawn into a box: made when the box has a width, made again in the theme's
// colours when the theme changes, removed with the box. My Progress and adaptive practice
// draw their charts through it.
import type { RefObject } from 'preact';
import { useEffect } from 'preact/hooks';
import './chartLocale';
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';

export const AXIS_FONT = '11px system-ui, sans-serif';

function themeColour(name: string, fallback: string): string {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim() || fallback;
}

/** An axis in the theme's muted colours, read when the chart is drawn. */
export function themedAxis(): uPlot.Axis {
  const muted = themeColour('--text-muted', '#64748b');
  const grid = themeColour('--border-soft', '#e2e8f0');
  return {
    stroke: muted,
    font: AXIS_FONT,
    labelFont: `600 ${AXIS_FONT}`,
    labelSize: 18,
    grid: { stroke: grid, width: 1 },
    ticks: { stroke: grid, width: 1 },
  };
}

export interface ChartFigure {
  readonly options: uPlot.Options;
  readonly data: uPlot.AlignedData;
}

/** Draws `figure(width)` into the box while its width is known; `figure` changes only when the chart should. */
export function useChart(box: RefObject<HTMLElement>, width: number, figure: (width: number) => ChartFigure) {
  useEffect(() => {
    const element = box.current;
    if (!element || width === 0) return undefined;
    let chart: uPlot | null = null;
    const draw = () => {
      chart?.destroy();
      const { options, data } = figure(width);
      chart = new uPlot(options, data, element);
    };
    draw();
    // The axes take the theme's colours when drawn: draw again when it changes.
    const themeWatch = new MutationObserver(draw);
    themeWatch.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
    return () => {
      themeWatch.disconnect();
      chart?.destroy();
    };
  }, [box, width, figure]);
}
