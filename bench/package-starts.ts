// Starts the program installed from the Debian package many times in a row, as the package
// test starts it (a fresh home, the source tree hidden in a mount namespace when run as root),
// optionally under the load of a sanitizer build rebuilt in a loop beside it, and prints how
// long each start took to show its window and to paint its page, and everything it wrote.
//   npx tsx bench/package-starts.ts [--starts 200] [--load] [--deb PATH] [--wrap 'strace -o /tmp/t']
// Run `(cd build && cpack -G DEB)` first.

import { spawn, execFileSync, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { BUILD, ROOT, programEnv, screenPainted, shutdown, windowTitles } from '../e2e/harness';

const { values } = parseArgs({
  options: {
    starts: { type: 'string', default: '200' },
    load: { type: 'boolean', default: false },
    deb: { type: 'string' },
    // A command the program is started under, to see what a failing start did ("strace -f -o /tmp/t").
    wrap: { type: 'string' },
  },
});
const STARTS = Number(values.starts);
const TITLE = 'Velmora Typing Tutor';
/** What the package test waits for the window. */
const WINDOW_BOUND_MS = 15_000;
/** How long a start is watched before it counts as never showing its window. */
const GIVE_UP_MS = 60_000;

const deb = values.deb ?? join(BUILD, readdirSync(BUILD).find((f) => /^velmora-typing-tutor_.*\.deb$/.test(f)) ?? '');

interface Start {
  /** Times xwininfo could not read the window tree while the program started. */
  treeErrors: number;
  windowMs: number | null;
  paintedMs: number | null;
  exit: number | null;
  wrote: string;
}

async function until<T>(probe: () => Promise<T | undefined>, ms: number): Promise<T | undefined> {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const value = await probe();
    if (value !== undefined) return value;
    await new Promise((r) => setTimeout(r, 20));
  }
  return undefined;
}

/** A sanitizer build folder of its own, rebuilt from clean again and again. */
function startLoad(): ChildProcess {
  const folder = join(ROOT, 'build-load-sanitize');
  const configure =
    `cmake -S . -B ${folder} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ` +
    '-DVELMORA_APP=OFF -DVELMORA_BENCH=OFF -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON >/dev/null';
  const loop = `${configure} && while true; do cmake --build ${folder} --clean-first -j2 >/dev/null 2>&1; done`;
  return spawn('sh', ['-c', loop], { cwd: ROOT, detached: true, stdio: 'ignore' });
}

async function startOnce(program: string): Promise<Start> {
  const home = mkdtempSync(join(tmpdir(), 'velmora-starts-home-'));
  const empty = mkdtempSync(join(tmpdir(), 'velmora-starts-empty-'));
  const env = await programEnv(home);
  const root = process.getuid?.() === 0;
  const command = values.wrap ? `${values.wrap} ${program}` : program;
  const child = root
    ? spawn(
        'unshare',
        // The command is split as a shell splits it, so that a wrapper's arguments stay apart.
        ['-m', 'sh', '-c', 'mount -t tmpfs none "$1" && cd "$2" && exec $3', 'sh', ROOT, empty, command],
        {
          env,
          detached: true,
          stdio: ['ignore', 'pipe', 'pipe'],
        },
      )
    : spawn('sh', ['-c', `exec ${command}`], { env, cwd: empty, detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
  let wrote = '';
  child.stdout?.on('data', (chunk: Buffer) => (wrote += chunk.toString()));
  child.stderr?.on('data', (chunk: Buffer) => (wrote += chunk.toString()));
  const exited = new Promise<number | null>((done) => child.once('exit', done));
  const start = performance.now();
  let treeErrors = 0;
  const shown = await until(async () => {
    if (child.exitCode !== null) return false;
    // A window made or destroyed while xwininfo walks the tree makes it fail ("Bad Window").
    const titles = await windowTitles(env).catch((): string[] => {
      treeErrors++;
      return [];
    });
    return titles.includes(TITLE) || undefined;
  }, GIVE_UP_MS);
  const windowMs = shown ? performance.now() - start : null;
  const painted = shown ? await until(async () => (await screenPainted(env)) || undefined, 30_000) : undefined;
  const paintedMs = painted ? performance.now() - start : null;
  let exit: number | null;
  try {
    if (shown) execFileSync(join(BUILD, 'x11-window'), ['close', TITLE], { env });
    exit = await Promise.race([exited, new Promise<null>((done) => setTimeout(() => done(null), 10_000))]);
  } finally {
    try {
      process.kill(-child.pid!, 'SIGKILL');
    } catch {
      /* ended */
    }
    rmSync(home, { recursive: true, force: true });
    rmSync(empty, { recursive: true, force: true });
  }
  return { treeErrors, windowMs, paintedMs, exit, wrote };
}

const percentile = (xs: number[], p: number) => {
  const sorted = [...xs].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const spread = (xs: number[]) =>
  xs.length === 0
    ? 'none'
    : `min ${Math.min(...xs).toFixed(0)}, p50 ${percentile(xs, 50).toFixed(0)}, p95 ${percentile(xs, 95).toFixed(0)}, ` +
      `max ${Math.max(...xs).toFixed(0)} ms`;

async function main() {
  const unpacked = mkdtempSync(join(tmpdir(), 'velmora-starts-deb-'));
  execFileSync('dpkg-deb', ['-x', deb, unpacked]);
  const program = join(unpacked, 'usr/bin/velmora-typing-tutor');
  const load = values.load ? startLoad() : null;
  const starts: Start[] = [];
  try {
    if (load) await new Promise((r) => setTimeout(r, 10_000));
    for (let i = 0; i < STARTS; i++) {
      const start = await startOnce(program);
      starts.push(start);
      const loadAverage = readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
      const compilers = load
        ? execFileSync('sh', ['-c', 'pgrep -c -f "clang.*build-load-sanitize" || true'], { encoding: 'utf8' }).trim()
        : '0';
      console.log(
        `start ${i + 1}: window ${start.windowMs?.toFixed(0) ?? 'never'} ms, painted ${start.paintedMs?.toFixed(0) ?? 'never'} ms, ` +
          `exit ${start.exit}, xwininfo failures ${start.treeErrors}, load ${loadAverage} (${compilers} compilers of the build)` +
          `${start.wrote ? `, wrote ${JSON.stringify(start.wrote.slice(0, 300))}` : ''}`,
      );
    }
  } finally {
    if (load) process.kill(-load.pid!, 'SIGKILL');
    rmSync(unpacked, { recursive: true, force: true });
    await shutdown();
  }
  const windows = starts.flatMap((s) => (s.windowMs === null ? [] : [s.windowMs]));
  const painted = starts.flatMap((s) => (s.paintedMs === null ? [] : [s.paintedMs]));
  const late = starts.filter((s) => s.windowMs === null || s.windowMs > WINDOW_BOUND_MS).length;
  const lines = new Map<string, number>();
  for (const s of starts) {
    for (const line of new Set(s.wrote.split('\n').filter(Boolean))) lines.set(line, (lines.get(line) ?? 0) + 1);
  }
  console.log(`\n${starts.length} starts of ${deb}${values.load ? ' under a sanitizer build' : ''}:`);
  console.log(`  window shown: ${spread(windows)}; later than ${WINDOW_BOUND_MS / 1000} s or never: ${late}`);
  console.log(`  page painted: ${spread(painted)}; never: ${starts.length - painted.length}`);
  const treeErrors = starts.filter((s) => s.treeErrors > 0).length;
  console.log(`  starts during which xwininfo could not read the window tree at least once: ${treeErrors}`);
  console.log(
    `  exits: ${[...new Set(starts.map((s) => s.exit))].map((e) => `${e} x${starts.filter((s) => s.exit === e).length}`).join(', ')}`,
  );
  console.log(`  lines written (starts that wrote each): ${lines.size === 0 ? 'none' : ''}`);
  for (const [line, count] of lines) console.log(`    ${count} x ${line}`);
}

await main();
