// One program per test file: started before the file's tests, ended after them.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll } from 'vitest';
import { launch, shutdown, type Browser, type LaunchOptions, type Session } from './harness';

export interface FileSession {
  readonly session: Session;
  /** Ends the program and starts another, for example a different build. */
  relaunch(options: LaunchOptions): Promise<void>;
  /** The home kept for the file's programs, where one was asked for. */
  readonly home: string | undefined;
}

export interface FileSessionOptions extends LaunchOptions {
  /**
   * Starts the first program in a data home made with this prefix, for a relaunch to reuse
   * (`home`) so that storage carries over; it is removed once the last program has ended.
   */
  keptHome?: string;
}

/** Starts the program before the file's tests; `onLaunch` receives each new browser. */
export function sessionPerFile(onLaunch: (browser: Browser) => void, options: FileSessionOptions = {}): FileSession {
  const { keptHome, ...first } = options;
  const home = keptHome ? mkdtempSync(join(tmpdir(), keptHome)) : undefined;
  let current: Session | undefined;
  const start = async (next: LaunchOptions) => {
    current = await launch(next);
    onLaunch(current.browser);
  };
  beforeAll(() => start({ ...first, home: first.home ?? home }));
  afterAll(async () => {
    await current?.close();
    // Not in a hook of the file's own: those run before this one, while the program still writes.
    if (home) rmSync(home, { recursive: true, force: true });
    await shutdown();
  });
  return {
    get session() {
      if (!current) throw new Error('the program has not been started');
      return current;
    },
    home,
    async relaunch(next) {
      await current?.close();
      await start(next);
    },
  };
}
