// Which style rules a page repaints per key: the latency benchmark run once as the pages are,
// then once with each family of rules switched off, in one sitting, and one table of painted
// p50 / p95 (and frame rate for the animated games) with and without each family.
//
//   npx tsx bench/css-families.ts [--pages learn,normal] [--families shadows,filters]
//                                 [--keys 120] [--binary path/to/velmora-typing-tutor-test]
//
// Run it on a quiet machine; each family is one run of bench/latency.ts, written beside the
// table as JSON.
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { BUILD } from '../e2e/harness';
import type { LatencyReport } from './latency/summary';

const ALL = '*,*::before,*::after';
/** Each family, as the rules that switch it off everywhere. */
export const FAMILIES: Readonly<Record<string, string>> = {
  'box-shadow': `${ALL}{box-shadow:none!important}`,
  'text-shadow': `${ALL}{text-shadow:none!important}`,
  filters: `${ALL}{filter:none!important;backdrop-filter:none!important;-webkit-backdrop-filter:none!important}`,
  'background-image': `${ALL}{background-image:none!important}`,
  transitions: `${ALL}{transition:none!important}`,
  animations: `${ALL}{animation:none!important}`,
  'border-radius': `${ALL}{border-radius:0!important}`,
  'scrolling boxes': `${ALL}{overflow:visible!important}`,
};

const { values } = parseArgs({
  options: {
    pages: { type: 'string', default: 'learn,dictionary-learn,normal,dictionary' },
    families: { type: 'string' },
    keys: { type: 'string', default: '120' },
    binary: { type: 'string' },
  },
});

const wanted = values.families?.split(',').map((f) => f.trim()) ?? Object.keys(FAMILIES);
const unknown = wanted.filter((f) => !(f in FAMILIES));
if (unknown.length)
  throw new Error(`unknown families ${unknown.join(', ')}; known: ${Object.keys(FAMILIES).join(', ')}`);

const dir = join(BUILD, `css-families-${new Date().toISOString().replaceAll(':', '-').slice(0, 19)}`);
mkdirSync(dir, { recursive: true });

function run(name: string, css?: string): LatencyReport {
  const out = join(dir, `${name.replaceAll(' ', '-')}.json`);
  const args = [
    'tsx',
    'bench/latency.ts',
    '--pages',
    values.pages,
    '--keys',
    values.keys,
    '--frame-seconds',
    '3',
    '--out',
    out,
  ];
  if (css) args.push('--css', css);
  if (values.binary) args.push('--binary', values.binary);
  process.stdout.write(`${name} ... `);
  const done = spawnSync('npx', args, { stdio: ['ignore', 'ignore', 'inherit'] });
  if (done.status !== 0) throw new Error(`the run with ${name} failed (${done.status})`);
  console.log(`load ${loadavg()[0].toFixed(2)}`);
  return JSON.parse(readFileSync(out, 'utf8')) as LatencyReport;
}

const base = run('as shipped');
const rows: string[] = ['page               family             painted p50 / p95 as shipped -> off      fps'];
const reports = wanted.map((family) => [family, run(family, FAMILIES[family])] as const);
const ms = (n: number | undefined) => (n === undefined ? '-' : n.toFixed(0));
for (const page of Object.keys(base.pages)) {
  const a = base.pages[page];
  for (const [family, report] of reports) {
    const b = report.pages[page];
    const fps = a.frames ? `${a.frames.fps.toFixed(1)} -> ${b?.frames?.fps.toFixed(1) ?? '-'}` : '';
    rows.push(
      `${page.padEnd(18)} ${family.padEnd(18)} ${ms(a.painted.p50)} / ${ms(a.painted.p95)} -> ${ms(b?.painted.p50)} / ${ms(b?.painted.p95)}`.padEnd(
        72,
      ) + fps,
    );
  }
}
console.log(
  `\n${rows.join('\n')}\nload average at the end ${loadavg()
    .map((l) => l.toFixed(2))
    .join(' ')}; runs in ${dir}`,
);
