// Start-up of the test build against a floor build (the same shell serving a one-line
// page): process start to "load finished" of the first page, medians and their ratio.
// Then the executable's size and the resident memory of the host and web processes.
//   npx tsx bench/startup.ts [runs]

import { statSync } from 'node:fs';
import { join } from 'node:path';
import { BUILD, TEST_BINARY, shutdown } from '../e2e/harness';
import { children, comm, programProcesses, rssKiB } from '../e2e/procs';
import { median, startedUntil } from './start';

const RUNS = Number(process.argv[2] ?? 10);
const FLOOR = join(BUILD, 'velmora-floor');

/** Milliseconds from the program's process start to its first page's load end. */
function startOnce(binary: string) {
  return startedUntil({ binary }, () => {
    const nav = performance.getEntriesByType('navigation')[0] as PerformanceNavigationTiming | undefined;
    return nav && nav.loadEventEnd > 0 ? performance.timeOrigin + nav.loadEventEnd : 0;
  });
}

async function main() {
  const times: Record<string, number[]> = { app: [], floor: [] };
  for (let i = 0; i < RUNS; i++) {
    for (const [name, binary] of [
      ['app', TEST_BINARY],
      ['floor', FLOOR],
    ] as const) {
      const { ms, session } = await startOnce(binary);
      times[name].push(ms);
      await session.close();
    }
  }
  const app = median(times.app);
  const floor = median(times.floor);
  console.log(`start-up to load finished over ${RUNS} runs each (ms, median):`);
  console.log(`  program ${app.toFixed(0)}   floor ${floor.toFixed(0)}   ratio ${(app / floor).toFixed(2)}`);
  console.log(`  program runs: ${times.app.map((t) => t.toFixed(0)).join(' ')}`);
  console.log(`  floor runs:   ${times.floor.map((t) => t.toFixed(0)).join(' ')}`);

  const { session } = await startOnce(TEST_BINARY);
  await new Promise((r) => setTimeout(r, 1000));
  const { host } = programProcesses(session.driver.pid!);
  if (host) {
    const web = children(host).filter((p) => comm(p).startsWith('WebKitWebProces'));
    const net = children(host).filter((p) => comm(p).startsWith('WebKitNetworkPr'));
    console.log('resident memory after the home page loaded (MiB):');
    console.log(`  host ${(rssKiB(host) / 1024).toFixed(1)}`);
    web.forEach((p) => console.log(`  web process ${(rssKiB(p) / 1024).toFixed(1)}`));
    net.forEach((p) => console.log(`  network process ${(rssKiB(p) / 1024).toFixed(1)}`));
  }
  await session.close();
  for (const name of ['velmora-typing-tutor', 'velmora-typing-tutor-test', 'velmora-floor'])
    console.log(`size of ${name}: ${(statSync(join(BUILD, name)).size / 1024).toFixed(0)} KiB`);
  await shutdown();
}

main().catch(async (e) => {
  console.error(e);
  await shutdown();
  process.exit(1);
});
