// Time to check and take in a teacher's list of 20,000 records, and what a kept list costs
// each page load afterwards.
//   In Node: the whole check of the CSV (decode, parse, rules, Zawgyi, the kept text) and the
//   integrity check a page load runs on the kept text; medians of several runs.
//   In the real program: the page's import command from bytes to the kept list, and the time
//   from navigation to dictionary practice showing its first word, built-in list against the
//   kept 20,000 records.
//   npx tsx bench/wordlist-import.ts [runs]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ROOT, launch, open, shutdown, type Browser } from '../e2e/harness';
import { checkWordListFile } from '../app/core/words/wordListImport';
import { parseKeptWordList } from '../app/core/words/wordListStore';
import { loadZawgyiScore } from '../app/core/words/zawgyi';

const RUNS = Number(process.argv[2] ?? 7);
const RECORDS = 20_000;

function median(xs: number[]) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

/** A CSV of 20,000 distinct records: two or three of the shipped list's words, its categories, made-up glosses. */
function sampleList(): Buffer {
  const shipped = JSON.parse(readFileSync(join(ROOT, 'assets', 'englishtopwo.json'), 'utf8')) as {
    meaning: string;
    category: string;
  }[];
  const lines = ['English,Karen,Category'];
  for (let i = 0; i < RECORDS; i++) {
    const n = shipped.length;
    const [a, b, c] = [shipped[i % n], shipped[Math.floor(i / n) % n], shipped[Math.floor(i / n / n) % n]];
    const meaning = i < n * n ? `${a.meaning} ${b.meaning}` : `${a.meaning} ${b.meaning} ${c.meaning}`;
    lines.push(`"word ${i}, a gloss",${meaning},${a.category}`);
  }
  return Buffer.from(lines.join('\r\n'));
}

async function inNode(bytes: Buffer) {
  const score = await loadZawgyiScore();
  const times: number[] = [];
  const reads: number[] = [];
  let kept = '';
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    const outcome = checkWordListFile({ name: 'bench.csv', size: bytes.length, bytes }, score);
    times.push(performance.now() - start);
    if (!outcome.ok) throw new Error(`refused: ${JSON.stringify(outcome.problems)}`);
    kept = outcome.kept;
    const read = performance.now();
    if (parseKeptWordList(kept)?.length !== RECORDS) throw new Error('kept text did not read back');
    reads.push(performance.now() - read);
  }
  console.log(`list: ${RECORDS} records, ${bytes.length} bytes of CSV, kept as ${kept.length} characters`);
  // The fastest run too: on a shared machine it is the nearest to the work's own cost.
  const figures = (xs: number[]) =>
    `${median(xs).toFixed(1)} ms (median of ${RUNS}; fastest ${Math.min(...xs).toFixed(1)} ms)`;
  console.log(`node: check and take in ${figures(times)}`);
  console.log(`node: integrity check and parse of the kept text ${figures(reads)}`);
}

/**
 * Milliseconds from a page's navigation (in a frame of the home page) until `selector`'s text
 * starts with `want`: dictionary practice showing its counter, or any page's root taking its theme.
 */
async function pageReady(browser: Browser, path: string, selector: string, want: string): Promise<number> {
  await open(browser, '/');
  return browser.executeAsync(
    (src: string, query: string, prefix: string, done: (ms: number) => void) => {
      const start = performance.now();
      const frame = document.createElement('iframe');
      frame.style.cssText = 'position:fixed;inset:0;width:800px;height:600px;opacity:0';
      frame.src = src;
      const poll = () => {
        const element = frame.contentDocument?.querySelector(query);
        const text = (query === 'html' ? element?.getAttribute('data-theme') : element?.textContent) ?? '';
        if (element && text.startsWith(prefix) && text !== '') done(performance.now() - start);
        else requestAnimationFrame(poll);
      };
      document.body.append(frame);
      requestAnimationFrame(poll);
    },
    path,
    selector,
    want,
  );
}

async function medianOf(measure: () => Promise<number>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) times.push(await measure());
  return median(times);
}

async function inProgram(bytes: Buffer) {
  const home = mkdtempSync(join(tmpdir(), 'velmora-bench-'));
  try {
    const s = await launch({ home });
    const practice = (counter: string) => () =>
      pageReady(s.browser, '/dictionary/learn/', '.dict-learn-counter', counter);
    const homePage = () => pageReady(s.browser, '/', 'html', '');
    const before = { practice: await medianOf(practice('1 / 39 ')), home: await medianOf(homePage) };
    const data = bytes.toString('base64');
    const imports: number[] = [];
    for (let i = 0; i < 3; i++) {
      await open(s.browser, '/');
      imports.push(
        await s.browser.execute(
          async (b64: string, size: number) => {
            const start = performance.now();
            const answer = await window.velmoraImportWordList!('bench.csv', size, b64, '');
            if (!answer.ok || answer.outcome !== 'imported') throw new Error(JSON.stringify(answer));
            return performance.now() - start;
          },
          data,
          bytes.length,
        ),
      );
      await new Promise((r) => setTimeout(r, 1500));
    }
    const after = { practice: await medianOf(practice(`1 / ${RECORDS} `)), home: await medianOf(homePage) };
    console.log(
      `program: import command from base64 bytes to the kept list ${median(imports).toFixed(0)} ms ` +
        `(median of 3 on fresh pages, loading the import code and the detector included)`,
    );
    console.log(
      `program: dictionary practice ready after navigation, built-in list ${before.practice.toFixed(0)} ms, ` +
        `kept ${RECORDS} records ${after.practice.toFixed(0)} ms (medians of ${RUNS})`,
    );
    console.log(
      `program: home page themed after navigation, no kept list ${before.home.toFixed(0)} ms, ` +
        `kept list ${after.home.toFixed(0)} ms (medians of ${RUNS})`,
    );
    await s.close();
  } finally {
    await shutdown();
    rmSync(home, { recursive: true, force: true });
  }
}

const bytes = sampleList();
await inNode(bytes);
await inProgram(bytes);
