// One program per test file: started before the file's tests, ended after them.
import { afterAll, beforeAll } from 'vitest';
import { launch, shutdown, type Browser, type LaunchOptions, type Session } from './harness';

export interface FileSession {
  readonly session: Session;
  /** Ends the program and starts another, for example a different build. */
  relaunch(options: LaunchOptions): Promise<void>;
}

/** Starts the program before the file's tests; `onLaunch` receives each new browser. */
export function sessionPerFile(onLaunch: (browser: Browser) => void, options: LaunchOptions = {}): FileSession {
  let current: Session | undefined;
  const start = async (next: LaunchOptions) => {
    current = await launch(next);
    onLaunch(current.browser);
  };
  beforeAll(() => start(options));
  afterAll(async () => {
    await current?.close();
    await shutdown();
  });
  return {
    get session() {
      if (!current) throw new Error('the program has not been started');
      return current;
    },
    async relaunch(next) {
      await current?.close();
      await start(next);
    },
  };
}
