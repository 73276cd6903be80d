// Every figure My Progress shows, read as text from the page: the totals, the weakest keys,
// the key figures, the recent sessions and the values behind each chart; and the keys and
// speeds adaptive practice shows.
import { open, type Browser } from './harness';
import { typeText } from './keys';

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

export interface PracticeShown {
  count: string | null;
  /** Each output of the strip with its state, "!" after the focus. */
  strip: string[];
  chart: string;
}

/** Opens adaptive practice, waits for its text, and reads the learner's keys and their speeds. */
export async function practiceShown(browser: Browser, seed = 1): Promise<PracticeShown> {
  await open(browser, `/practice/?seed=${seed}`);
  await browser.waitUntil(async () =>
    browser.execute(() => (document.querySelector('.learn-target-text')?.getAttribute('aria-label') ?? '') !== ''),
  );
  return browser.execute(() => ({
    count: document.querySelector('.practice-keys-count')?.textContent ?? null,
    strip: [...document.querySelectorAll<HTMLElement>('.practice-key')].map(
      (k) => `${k.dataset.output}:${k.dataset.state}${k.dataset.focus ? '!' : ''}`,
    ),
    chart: document.querySelector<HTMLElement>('.practice-chart-box')?.dataset.values ?? '',
  }));
}

/** Types the text adaptive practice shows to its end, with real keys. */
export async function typePracticeText(browser: Browser) {
  const text = await browser.execute(() => document.querySelector('.learn-target-text')!.getAttribute('aria-label')!);
  // The text's key listeners start after the next frame.
  await browser.executeAsync((done: () => void) => requestAnimationFrame(() => setTimeout(done, 0)));
  await typeText(browser, text);
  await browser.$('.practice-result').waitForExist();
}
