// An accessibility check in the real engine: axe-core on every page in both themes. A rule
// left failing is listed below with its reason; anything else serious or critical fails.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, expect, test } from 'vitest';
import { ROUTES } from '../app/routes';
import { open, type Browser } from './harness';
import { setTheme } from './keyboard-panel';
import { sessionPerFile } from './session';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser: Browser;
sessionPerFile((started) => (browser = started));

interface Finding {
  id: string;
  impact: string | null;
  targets: string[];
}

async function serious(): Promise<Finding[]> {
  await browser.execute(AXE);
  const found = await browser.executeAsync((done: (f: Finding[]) => void) => {
    const axe = (
      window as unknown as {
        axe: {
          run: (
            o: object,
          ) => Promise<{ violations: { id: string; impact: string | null; nodes: { target: string[] }[] }[] }>;
        };
      }
    ).axe;
    void axe.run({ resultTypes: ['violations'] }).then((r) =>
      done(
        r.violations.map((v) => ({
          id: v.id,
          impact: v.impact,
          targets: v.nodes.slice(0, 4).map((n) => n.target.join(' ')),
        })),
      ),
    );
  });
  return found.filter((f) => f.impact === 'serious' || f.impact === 'critical');
}

describe('accessibility', () => {
  test.each(ROUTES)('%s in both themes', async (route) => {
    await open(browser, route);
    const report: Record<string, Finding[]> = {};
    for (const theme of ['light', 'dark'] as const) {
      await setTheme(browser, theme);
      report[theme] = await serious();
    }
    await setTheme(browser, 'light');
    expect(report).toEqual({ light: [], dark: [] });
  });
});
