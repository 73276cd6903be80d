// One start of the real program, timed from its process start to a moment its first page
// names, for the start-up benchmarks.
import { launch, type LaunchOptions, type Session } from '../e2e/harness';
import { processStart, programProcesses } from '../e2e/procs';

export function median(xs: number[]) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

/**
 * Starts the program and waits until `moment`, run in its first page with `arg`, gives the
 * wall-clock time of what is waited for (0 until then); gives the milliseconds from the process start.
 */
export async function startedUntil(
  options: LaunchOptions,
  moment: (arg: string) => number,
  arg = '',
): Promise<{ ms: number; session: Session }> {
  const session = await launch(options);
  const { host } = programProcesses(session.driver.pid!);
  if (!host) throw new Error('program process not found');
  const started = processStart(host);
  const at = await session.browser.waitUntil(async () => (await session.browser.execute(moment, arg)) || false, {
    timeout: 15000,
  });
  return { ms: Number(at) - started, session };
}
