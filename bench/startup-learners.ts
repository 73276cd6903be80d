// Start-up with 60 learners against one learner, in the same sitting: process start to the
// moment the first page is past the question of who is practising (the home page with one
// learner; "Who is practising?" up with its 60 tiles and the focus on the first). The runs
// alternate between the two data homes; medians, their ratio and the machine's load are printed.
//   npx tsx bench/startup-learners.ts [runs]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { LEARNER_READY_MARK } from '../app/frame/learnerFrame';
import { launch, shutdown } from '../e2e/harness';
import { seedLearners } from '../e2e/learners';
import { median, startedUntil } from './start';

const RUNS = Number(process.argv[2] ?? 15);

const load = () => execFileSync('uptime', { encoding: 'utf8' }).trim();

/** A data home whose store holds the first learner and `more` others. */
async function homeWith(more: number): Promise<string> {
  const home = mkdtempSync(join(tmpdir(), `velmora-bench-learners-${more + 1}-`));
  const session = await launch({ home });
  await seedLearners(
    session.browser,
    Array.from({ length: more }, (_, i) => (i % 2 ? `Saw Htoo ${i}` : `ၜးထီႋ ${i}`)),
  );
  await session.close();
  return home;
}

function startOnce(home: string) {
  return startedUntil(
    { home },
    (name) => {
      const mark = performance.getEntriesByName(name)[0];
      return mark ? performance.timeOrigin + mark.startTime : 0;
    },
    LEARNER_READY_MARK,
  );
}

async function main() {
  const homes = { one: await homeWith(0), sixty: await homeWith(59) };
  try {
    console.log(`load before: ${load()}`);
    const times: Record<keyof typeof homes, number[]> = { one: [], sixty: [] };
    for (let i = 0; i < RUNS; i++) {
      for (const name of ['one', 'sixty'] as const) {
        const { ms, session } = await startOnce(homes[name]);
        const tiles = await session.browser.execute(() => document.querySelectorAll('.learner-choice').length);
        if (tiles !== (name === 'one' ? 0 : 60)) throw new Error(`${name}: ${tiles} tiles on the first page`);
        times[name].push(ms);
        await session.close();
      }
    }
    const one = median(times.one);
    const sixty = median(times.sixty);
    console.log(`load after:  ${load()}`);
    console.log(`start-up to "${LEARNER_READY_MARK}" over ${RUNS} runs each (ms, median):`);
    console.log(`  1 learner ${one.toFixed(0)}   60 learners ${sixty.toFixed(0)}   ratio ${(sixty / one).toFixed(3)}`);
    console.log(`  1 learner runs:   ${times.one.map((t) => t.toFixed(0)).join(' ')}`);
    console.log(`  60 learners runs: ${times.sixty.map((t) => t.toFixed(0)).join(' ')}`);
  } finally {
    for (const home of Object.values(homes)) rmSync(home, { recursive: true, force: true });
    await shutdown();
  }
}

main().catch(async (e) => {
  console.error(e);
  await shutdown();
  process.exit(1);
});
