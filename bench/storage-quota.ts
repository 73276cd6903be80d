// How much the web view's local storage takes for the program's origin, found by bisection
// in the running test build: the longest value of 16-bit characters (as Karen text is held)
// and of 8-bit characters one key accepts, and whether a stored value survives a restart.
//   npx tsx bench/storage-quota.ts

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, open, shutdown } from '../e2e/harness';

async function main() {
  const home = mkdtempSync(join(tmpdir(), 'velmora-quota-'));
  const fresh = mkdtempSync(join(tmpdir(), 'velmora-quota-'));
  try {
    const s = await launch({ home });
    await open(s.browser, '/');
    const limits = await s.browser.execute(() => {
      const longest = (unit: string) => {
        let fits = 0;
        let fails = 64 * 1024 * 1024;
        while (fails - fits > 1) {
          const mid = Math.floor((fits + fails) / 2);
          try {
            localStorage.setItem('velmora-quota-probe', unit.repeat(mid));
            fits = mid;
          } catch {
            fails = mid;
          }
          localStorage.removeItem('velmora-quota-probe');
        }
        return fits;
      };
      const others = Object.keys(localStorage).map((k) => `${k} (${(localStorage.getItem(k) ?? '').length})`);
      return { wide: longest('\u1000'), narrow: longest('a'), others };
    });
    const key = 'velmora-quota-probe'.length;
    console.log(`origin velmora://app, other keys: ${limits.others.join(', ') || 'none'}`);
    console.log(
      `longest value, 16-bit characters: ${limits.wide} (${((limits.wide + key) * 2) / 1024 / 1024} MiB as UTF-16)`,
    );
    console.log(`longest value, 8-bit characters: ${limits.narrow}`);
    await s.close();
    // A fresh data home for the restart: the bisection's many writes may still be on their way
    // to disk when the program ends, and what survives them says nothing about one import.
    const first = await launch({ home: fresh });
    await first.browser.execute(
      (n: number) => localStorage.setItem('velmora-quota-probe', '\u1000'.repeat(n)),
      limits.wide,
    );
    await first.close();
    const again = await launch({ home: fresh });
    const kept = await again.browser.execute(() => localStorage.getItem('velmora-quota-probe')?.length ?? 0);
    console.log(`one value of that length, written and the program restarted, reads back with ${kept} characters`);
    await again.close();
  } finally {
    await shutdown();
    rmSync(home, { recursive: true, force: true });
    rmSync(fresh, { recursive: true, force: true });
  }
}

await main();
