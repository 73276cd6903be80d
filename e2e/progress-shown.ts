// Every figure My Progress shows, read as text from the page: the totals, the weakest keys,
// the key figures, the recent sessions and the values behind each chart.
import { open, type Browser } from './harness';

export interface ProgressShown {
  stats: string[];
  note: string | null;
  weakest: string[][];
  keyFigures: string[][];
  sessions: string[][];
  charts: Record<string, string>;
  empty: string | null;
}

/** Opens My Progress, waits until it has read the store, and reads what it shows. */
export async function progressShown(browser: Browser): Promise<ProgressShown> {
  await open(browser, '/progress/');
  await browser.waitUntil(async () =>
    browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
  );
  return browser.execute(() => {
    const text = (el: Element | null) => el?.textContent ?? '';
    const rows = (selector: string) =>
      [...document.querySelectorAll(`${selector} tbody tr`)].map((tr) => [...tr.children].map(text));
    return {
      stats: [...document.querySelectorAll('.prog-stat .stat-value')].map(text),
      note: document.querySelector('.prog-stat-note')?.textContent ?? null,
      weakest: [...document.querySelectorAll<HTMLElement>('.prog-weak-row')].map((row) => [
        row.dataset.output ?? '',
        text(row.querySelector('.prog-weak-figure')),
      ]),
      keyFigures: rows('.prog-keyfig'),
      sessions: rows('.prog-sessions'),
      charts: Object.fromEntries(
        [...document.querySelectorAll<HTMLElement>('.prog-chart')].map((chart) => [
          text(chart.querySelector('.prog-card-title')),
          chart.querySelector<HTMLElement>('.prog-chart-box')?.dataset.values ?? '',
        ]),
      ),
      empty: document.querySelector('.prog-empty-title')?.textContent ?? null,
    };
  });
}
