// Key-to-paint latency of every page that takes typing, in one run of the test build under
// Xvfb, against a reference page whose only answer to a key is a trivial change. Real keys go
// through WebDriver at typing pace; the probe (latency/probe.ts) times each one from its event
// to the end of its handlers and to the frame that shows its change; the animated games also
// give their frame rate while played. Prints one table and writes the figures as JSON.
//
//   npx tsx bench/latency.ts [--pages learn,normal] [--keys 220] [--interval 150]
//                            [--frame-seconds 10] [--css 'rules'] [--out build/latency.json]
//                            [--binary path/to/velmora-typing-tutor-test] [--browser chromium|firefox]
//   npx tsx bench/latency.ts --compare before.json after.json
//
// --css adds style rules to every page before typing, e.g. '*{animation:none!important}'
// to see what the animations cost. Build the test program first (cmake --build build).
// --binary runs another test build (a saved earlier one) under the same conditions.
// --browser runs the browser edition (npm run build:web first) in Debian's Chromium or Firefox
// in a window on the same display, to compare the engines on the same probe.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { dirname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { BUILD, TEST_BINARY, launch, shutdown } from '../e2e/harness';
import { BROWSERS, type BrowserName } from '../web-e2e/harness';
import { launchInBrowser } from './latency/browsers';
import { drivePage } from './latency/drive';
import { PAGES } from './latency/pages';
import { comparison, pageFigures, table, withRatios, type LatencyReport, type PageFigures } from './latency/summary';

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    pages: { type: 'string' },
    keys: { type: 'string', default: '220' },
    interval: { type: 'string', default: '150' },
    'frame-seconds': { type: 'string', default: '10' },
    css: { type: 'string' },
    out: { type: 'string' },
    binary: { type: 'string' },
    browser: { type: 'string' },
    compare: { type: 'boolean', default: false },
  },
});

const read = (file: string) => JSON.parse(readFileSync(file, 'utf8')) as LatencyReport;

async function main() {
  if (values.compare) {
    if (positionals.length !== 2) throw new Error('--compare takes two JSON files: before and after');
    console.log(comparison(read(positionals[0]), read(positionals[1])));
    return;
  }
  const wanted = values.pages?.split(',').map((name) => name.trim());
  const unknown = wanted?.filter((name) => !PAGES.some((p) => p.name === name)) ?? [];
  if (unknown.length)
    throw new Error(`unknown pages ${unknown.join(', ')}; known: ${PAGES.map((p) => p.name).join(', ')}`);
  // The reference runs first in every run: each page's ratio is to the same run's reference.
  const pages = PAGES.filter((p) => p.trivial || !wanted || wanted.includes(p.name));
  const options = {
    keys: Number(values.keys),
    intervalMs: Number(values.interval),
    frameMs: Number(values['frame-seconds']) * 1000,
    css: values.css,
  };
  const started = new Date();
  const out = values.out ?? join(BUILD, `latency-${started.toISOString().replaceAll(':', '-').slice(0, 19)}.json`);

  const figures: Record<string, PageFigures> = {};
  const engine = values.browser;
  if (engine !== undefined && !BROWSERS.includes(engine as BrowserName))
    throw new Error(`unknown browser ${engine}; known: ${BROWSERS.join(', ')}`);
  const session = engine ? await launchInBrowser(engine as BrowserName) : await launch({ binary: values.binary });
  try {
    for (const page of pages) {
      process.stdout.write(`${page.name} (${page.route}) ... `);
      const run = await drivePage(session.browser, page, options);
      figures[page.name] = pageFigures(page.route, run, page.playing !== undefined);
      console.log(`${run.samples.length} keys in ${run.seconds.toFixed(0)} s`);
    }
  } finally {
    await session.close();
    await shutdown();
  }
  const reference = pages.find((p) => p.trivial)!.name;
  const report: LatencyReport = {
    started: started.toISOString(),
    machine: { cpus: cpus().length, loadAverage: loadavg() },
    options: { ...options, binary: engine ?? values.binary ?? TEST_BINARY, pages: pages.map((p) => p.name) },
    pages: withRatios(figures, reference),
  };
  console.log(
    `\nKey event to handled and to painted, ${options.keys} keys per page, one every ${options.intervalMs} ms:`,
  );
  console.log(table(report));
  console.log(`load average ${report.machine.loadAverage.map((l) => l.toFixed(2)).join(' ')}; figures in ${out}`);
  mkdirSync(dirname(out), { recursive: true });
  writeFileSync(out, `${JSON.stringify(report, null, 2)}\n`);
}

main().catch(async (error: unknown) => {
  console.error(error);
  await shutdown();
  process.exit(1);
});
