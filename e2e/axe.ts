// axe-core in the real engine: the serious and critical findings on the page as it stands,
// in one theme or in both.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { animationsSettled, type Browser } from './harness';
import { setTheme } from './keyboard-panel';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export interface Finding {
  id: string;
  impact: string | null;
  targets: string[];
}

/** The serious and critical findings of axe-core on the page as it is now. */
export async function seriousFindings(browser: Browser): Promise<Finding[]> {
  // A card still flying in, or a colour still fading after the theme switch, reads as low contrast.
  await animationsSettled(browser);
  await browser.execute(AXE);
  const found = await browser.executeAsync((done: (f: Finding[]) => void) => {
    const axe = (
      window as unknown as {
        axe: {
          run: (o: object) => Promise<{
            violations: {
              id: string;
              impact: string | null;
              nodes: {
                target: string[];
                any: { data?: { fgColor?: string; bgColor?: string; contrastRatio?: number } }[];
              }[];
            }[];
          }>;
        };
      }
    ).axe;
    void axe.run({ resultTypes: ['violations'] }).then((r) =>
      done(
        r.violations.map((v) => ({
          id: v.id,
          impact: v.impact,
          // A contrast finding says its colours, so that the fix can keep their hue.
          targets: v.nodes.slice(0, 4).map((n) => {
            const colours = n.any.find((check) => check.data?.fgColor)?.data;
            const where = n.target.join(' ');
            return colours ? `${where}: ${colours.fgColor} on ${colours.bgColor}, ${colours.contrastRatio}` : where;
          }),
        })),
      ),
    );
  });
  return found.filter((f) => f.impact === 'serious' || f.impact === 'critical');
}

type ThemeSetter = (browser: Browser, theme: 'light' | 'dark') => Promise<void>;

/** The findings in the light theme and in the dark one, each set by `set`; the page is left light. */
export async function seriousInBothThemes(
  browser: Browser,
  set: ThemeSetter = setTheme,
): Promise<Record<string, Finding[]>> {
  const report: Record<string, Finding[]> = {};
  for (const theme of ['light', 'dark'] as const) {
    await set(browser, theme);
    report[theme] = await seriousFindings(browser);
  }
  await set(browser, 'light');
  return report;
}
