// Figures of a latency run: per page percentiles of the key timings and the frame rate, printed
// as one table and kept as JSON so that two runs can be set side by side.
import type { PageRun } from './drive';

export interface Spread {
  p50: number;
  p95: number;
  max: number;
}

export interface PageFigures {
  route: string;
  keys: number;
  keysPerSecond: number;
  rounds: number;
  /** Keys that changed nothing, and keys the next one came before their change had settled. */
  unchanged: number;
  cut: number;
  /** Share of keys whose change was only complete in a later frame than the first. */
  laterFrame: number;
  /** What those keys changed after their first frame, most often first, with counts. */
  laterChanges: Record<string, number>;
  wait: Spread;
  handled: Spread;
  firstFrame: Spread;
  /** To the frame that shows the typed character, and to the frame that shows everything. */
  typed?: Spread;
  painted: Spread;
  /** Painted p95 over the reference's painted p95 of the same run. */
  ratio?: number;
  /** Typed p95 over the reference's painted p95 of the same run. */
  typedRatio?: number;
  frames?: { count: number; fps: number; meanFps: number; longest: number };
}

export interface LatencyReport {
  started: string;
  machine: { cpus: number; loadAverage: number[] };
  options: Record<string, unknown>;
  pages: Record<string, PageFigures>;
}

/** Nearest-rank percentile of sorted values. */
function at(sorted: readonly number[], p: number): number {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(p * sorted.length) - 1))];
}

export function spread(values: readonly number[]): Spread {
  const sorted = [...values].sort((a, b) => a - b);
  return { p50: at(sorted, 0.5), p95: at(sorted, 0.95), max: sorted.at(-1) ?? NaN };
}

/** Frame rate from the gaps between frames that were both in play. */
export function frameFigures(times: readonly number[]): PageFigures['frames'] {
  const gaps = times.slice(1).flatMap((t, i) => (t > 0 && times[i] > 0 ? [t - times[i]] : []));
  if (gaps.length === 0) return undefined;
  const total = gaps.reduce((sum, gap) => sum + gap, 0);
  return {
    count: gaps.length,
    fps: 1000 / spread(gaps).p50,
    meanFps: (1000 * gaps.length) / total,
    longest: Math.max(...gaps),
  };
}

function counts(items: readonly string[], top = 5): Record<string, number> {
  const tally = new Map<string, number>();
  for (const item of items) tally.set(item, (tally.get(item) ?? 0) + 1);
  return Object.fromEntries([...tally].sort((a, b) => b[1] - a[1]).slice(0, top));
}

export function pageFigures(route: string, run: PageRun, withFrames: boolean): PageFigures {
  const { samples } = run;
  const pick = (field: 'wait' | 'handled' | 'firstFrame' | 'typed' | 'painted') => spread(samples.map((s) => s[field]));
  return {
    route,
    keys: samples.length,
    keysPerSecond: samples.length / run.seconds,
    rounds: run.rounds,
    unchanged: samples.filter((s) => !s.changed).length,
    cut: samples.filter((s) => s.cut).length,
    laterFrame: samples.filter((s) => s.frames > 1).length / Math.max(1, samples.length),
    laterChanges: counts(samples.flatMap((s) => s.late)),
    wait: pick('wait'),
    handled: pick('handled'),
    firstFrame: pick('firstFrame'),
    typed: pick('typed'),
    painted: pick('painted'),
    frames: withFrames ? frameFigures(run.frameTimes) : undefined,
  };
}

/** Sets each page's ratios to the reference page's painted p95. */
export function withRatios(pages: Record<string, PageFigures>, reference: string): Record<string, PageFigures> {
  const base = pages[reference]?.painted.p95;
  if (!base) return pages;
  return Object.fromEntries(
    Object.entries(pages).map(([name, f]) => [
      name,
      { ...f, ratio: f.painted.p95 / base, typedRatio: f.typed && f.typed.p95 / base },
    ]),
  );
}

const ms = (n: number | undefined, width = 6) =>
  (n === undefined || Number.isNaN(n) ? '-' : n.toFixed(1)).padStart(width);
const trio = (s: Spread) => `${ms(s.p50)}${ms(s.p95)}${ms(s.max, 7)}`;

export function table(report: LatencyReport): string {
  const lines = [
    `${''.padEnd(23)}handled (ms)         typed character (ms) p95 to  everything (ms)     p95 to  later   animated game`,
    `${'page'.padEnd(17)}  keys   p50   p95    max     p50   p95    max     ref     p50   p95    max     ref  frame     fps longest`,
  ];
  for (const [name, f] of Object.entries(report.pages)) {
    const frames = f.frames ? `${ms(f.frames.fps, 8)}${ms(f.frames.longest, 8)}` : ''.padEnd(16);
    const notes = [f.cut ? `${f.cut} cut` : '', f.unchanged ? `${f.unchanged} unchanged` : ''].filter(Boolean);
    const later = `${(f.laterFrame * 100).toFixed(0)}%`.padStart(6);
    const typed = f.typed ? `${trio(f.typed)}${ms(f.typedRatio, 7)}x` : ''.padEnd(27);
    lines.push(
      `${name.padEnd(17)}${String(f.keys).padStart(6)}${trio(f.handled)} ${typed} ${trio(f.painted)}${ms(f.ratio, 7)}x` +
        `${later}${frames}${notes.length ? `  (${notes.join(', ')})` : ''}`.trimEnd(),
    );
  }
  const withLater = Object.entries(report.pages).filter(([, f]) => Object.keys(f.laterChanges).length > 0);
  if (withLater.length) lines.push('', 'changed after the first frame (element: keys):');
  for (const [name, f] of withLater) {
    lines.push(
      `  ${name}: ${Object.entries(f.laterChanges)
        .map(([what, n]) => `${what}: ${n}`)
        .join(', ')}`,
    );
  }
  return lines.join('\n');
}

/** Two runs side by side: p50 and p95 of the timings, and the frame figures. */
export function comparison(before: LatencyReport, after: LatencyReport): string {
  const pair = (a: number | undefined, b: number | undefined) => `${ms(a)} -> ${ms(b)}`;
  // A run from before the probe timed the typed character apart: its character came with everything.
  const typed = (f: PageFigures | undefined) => f?.typed ?? f?.painted;
  const typedRatio = (f: PageFigures | undefined) => f?.typedRatio ?? f?.ratio;
  const lines = [
    `before: ${before.started} (load ${before.machine.loadAverage.map((l) => l.toFixed(1)).join(' ')})`,
    `after:  ${after.started} (load ${after.machine.loadAverage.map((l) => l.toFixed(1)).join(' ')})`,
    'page               typed p95       typed to ref    everything p50  everything p95  handled p95     p95 to ref      fps             longest frame',
  ];
  for (const name of new Set([...Object.keys(before.pages), ...Object.keys(after.pages)])) {
    const [a, b] = [before.pages[name], after.pages[name]];
    lines.push(
      [
        name.padEnd(17),
        pair(typed(a)?.p95, typed(b)?.p95),
        pair(typedRatio(a), typedRatio(b)),
        pair(a?.painted.p50, b?.painted.p50),
        pair(a?.painted.p95, b?.painted.p95),
        pair(a?.handled.p95, b?.handled.p95),
        pair(a?.ratio, b?.ratio),
        pair(a?.frames?.fps, b?.frames?.fps),
        pair(a?.frames?.longest, b?.frames?.longest),
      ].join('  '),
    );
  }
  return lines.join('\n');
}
