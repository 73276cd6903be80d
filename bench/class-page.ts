// The class page over a class of 60 learners with 2,000 sessions each (120,000 sessions), read
// from the class folder by the real program: the time from the page's start to the class read
// and made, and on to the table drawn; the same for Refresh, with the longest the page's own
// thread was held meanwhile (a 10 ms interval's longest gap); and the web process's resident
// memory with that class against an empty class folder, each in a program of its own. The runs
// alternate between the two folders; medians and the machine's load are printed.
//   npx tsx bench/class-page.ts [runs] [--learners N] [--sessions N] [--refreshes N]
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CLASS_DRAWN_MARK, CLASS_READ_MARK } from '../app/class/classReader';
import { launch, open, shutdown, type Browser } from '../e2e/harness';
import { programProcesses, rssKiB } from '../e2e/procs';
import { writeClass } from '../test/classFixture';
import { median } from './start';

const args = process.argv.slice(2);
const option = (name: string, fallback: number) => {
  const at = args.indexOf(name);
  return at === -1 ? fallback : Number(args[at + 1]);
};
const RUNS = Number(args.find((a) => /^\d+$/.test(a) && !args[args.indexOf(a) - 1]?.startsWith('--')) ?? 3);
const LEARNERS = option('--learners', 60);
const SESSIONS = option('--sessions', 2000);
/** Refreshes after the first, each read whole again, before the memory is read the last time. */
const MORE_REFRESHES = option('--refreshes', 4);

const load = () => execFileSync('uptime', { encoding: 'utf8' }).trim();

/** A data home whose settings name `folder` as the class folder. */
function homeFor(room: string, name: string, folder: string): string {
  const home = join(room, name);
  const config = join(home, 'config', 'org.velmora.TypingTutor');
  mkdirSync(config, { recursive: true });
  writeFileSync(join(config, 'settings.ini'), `[Class]\nFolder=${folder}\n`);
  return home;
}

const ready = (browser: Browser, marks: number) =>
  browser.waitUntil(
    () => browser.execute((name, count) => performance.getEntriesByName(name).length >= count, CLASS_DRAWN_MARK, marks),
    { timeout: 120_000, interval: 20 },
  );

/** The marks of the `n`th reading, in ms from the page's start. */
const marksOf = (browser: Browser, n: number) =>
  browser.execute(
    (read, drawn, i) => ({
      read: performance.getEntriesByName(read)[i].startTime,
      drawn: performance.getEntriesByName(drawn)[i].startTime,
    }),
    CLASS_READ_MARK,
    CLASS_DRAWN_MARK,
    n,
  );

interface Run {
  firstRead: number;
  firstDrawn: number;
  refreshRead: number;
  refreshDrawn: number;
  longestGap: number;
  /** The web process's resident memory once the class is drawn, and again after the Refreshes. */
  openedMiB: number;
  rssMiB: number;
}

async function runOnce(home: string, learners: number): Promise<Run> {
  const session = await launch({ home });
  try {
    const { browser } = session;
    await open(browser, '/class/');
    await ready(browser, 1);
    const first = await marksOf(browser, 0);
    const webRss = () => Math.max(...programProcesses(session.driver.pid!).web.map(rssKiB)) / 1024;
    const openedMiB = webRss();
    const shown = await browser.execute(() => document.querySelector('.class-body')?.getAttribute('data-learners'));
    if (Number(shown) !== learners) throw new Error(`${shown} learners shown, ${learners} written`);
    // Refresh, with the page's own thread watched meanwhile.
    const started = await browser.execute(() => {
      const probe = window as unknown as { gaps: number[]; probe: number };
      probe.gaps = [];
      let last = performance.now();
      probe.probe = window.setInterval(() => {
        const now = performance.now();
        probe.gaps.push(now - last);
        last = now;
      }, 10);
      const at = performance.now();
      [...document.querySelectorAll<HTMLButtonElement>('.class-tools button')]
        .find((b) => b.textContent === 'Refresh')
        ?.click();
      return at;
    });
    await ready(browser, 2);
    const again = await marksOf(browser, 1);
    const longestGap = await browser.execute(() => {
      const probe = window as unknown as { gaps: number[]; probe: number };
      clearInterval(probe.probe);
      return Math.max(...probe.gaps);
    });
    for (let i = 0; i < MORE_REFRESHES; i++) {
      await browser.execute(() =>
        [...document.querySelectorAll<HTMLButtonElement>('.class-tools button')]
          .find((b) => b.textContent === 'Refresh')
          ?.click(),
      );
      await ready(browser, 3 + i);
    }
    return {
      firstRead: first.read,
      firstDrawn: first.drawn,
      refreshRead: again.read - started,
      refreshDrawn: again.drawn - started,
      longestGap,
      openedMiB,
      rssMiB: webRss(),
    };
  } finally {
    await session.close();
  }
}

async function main() {
  const room = mkdtempSync(join(tmpdir(), 'velmora-bench-class-'));
  try {
    const full = join(room, 'class');
    const empty = join(room, 'empty');
    mkdirSync(empty);
    const bytes = writeClass(full, { learners: LEARNERS, sessions: SESSIONS, now: Date.now() });
    const homes = { empty: homeFor(room, 'teacher-empty', empty), full: homeFor(room, 'teacher-full', full) };
    console.log(`load before: ${load()}`);
    console.log(
      `class: ${LEARNERS} learners × ${SESSIONS.toLocaleString('en')} sessions = ${(LEARNERS * SESSIONS).toLocaleString('en')} sessions, ${(bytes / 1e6).toFixed(1)} MB in ${LEARNERS} files`,
    );
    const runs: Record<keyof typeof homes, Run[]> = { empty: [], full: [] };
    for (let i = 0; i < RUNS; i++) {
      runs.empty.push(await runOnce(homes.empty, 0));
      runs.full.push(await runOnce(homes.full, LEARNERS));
    }
    const m = (name: keyof typeof homes, key: keyof Run) => median(runs[name].map((r) => r[key]));
    console.log(`load after:  ${load()}`);
    console.log(`over ${RUNS} runs each (medians; ms from the page's start, or from Refresh):`);
    console.log(
      `  opened:  read ${m('full', 'firstRead').toFixed(0)}   drawn ${m('full', 'firstDrawn').toFixed(0)}   (draw ${(m('full', 'firstDrawn') - m('full', 'firstRead')).toFixed(0)})   empty class drawn ${m('empty', 'firstDrawn').toFixed(0)}`,
    );
    console.log(
      `  Refresh: read ${m('full', 'refreshRead').toFixed(0)}   drawn ${m('full', 'refreshDrawn').toFixed(0)}   (draw ${(m('full', 'refreshDrawn') - m('full', 'refreshRead')).toFixed(0)})`,
    );
    console.log(
      `  longest the page was held during Refresh: ${m('full', 'longestGap').toFixed(0)} ms (empty class ${m('empty', 'longestGap').toFixed(0)} ms)`,
    );
    for (const [when, key] of [
      ['once drawn', 'openedMiB'],
      [`after ${1 + MORE_REFRESHES} Refreshes`, 'rssMiB'],
    ] as const) {
      const ratio = m('full', key) / m('empty', key);
      console.log(
        `  web process resident memory ${when}: empty class ${m('empty', key).toFixed(1)} MiB, ${LEARNERS} learners ${m('full', key).toFixed(1)} MiB, ratio ${ratio.toFixed(2)}`,
      );
    }
  } finally {
    await shutdown();
    rmSync(room, { recursive: true, force: true });
  }
}

await main();
