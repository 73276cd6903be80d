// Time to read a teacher's workbook and document in the real program, against the same content
// as CSV and plain text, and time to refuse each hostile file.
//   A word list of 5,000 rows as .xlsx, .ods and CSV, and a text of 200 KB (as plain UTF-8) as
//   .docx, .odt and .txt, handed to the page's import commands as the host hands them over;
//   each figure is the command from base64 bytes to the kept list or text (a text's keeping in
//   the database included), the median of several runs on fresh pages, so loading the import's
//   code is in every figure (about 35 ms of each refusal below).
//   A zip bomb, a zip that lies about its sizes, a zip of 20,000 files, a truncated workbook, a
//   renamed picture and an XML entity bomb: the command from bytes to its refusal.
//   npx tsx bench/office-files.ts [runs]    (after the build)
import { readFileSync } from 'node:fs';
import { strFromU8, unzipSync } from 'fflate';
import { join } from 'node:path';
import { ROOT, launch, open, shutdown, type Browser } from '../e2e/harness';
import { docxOfParagraphs, odsOfRows, odtOfParagraphs, xlsxOfRows, zipOf } from '../test/officeFiles';

const RUNS = Number(process.argv[2] ?? 5);
const ROWS = 5_000;
const TEXT_BYTES = 200 * 1000;

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const shipped = (
  JSON.parse(readFileSync(join(ROOT, 'assets', 'englishtopwo.json'), 'utf8')) as { meaning: string; category: string }[]
).filter(
  // Words a text may hold as well as a list: no brackets or slashes.
  (r) => !/[()/]/.test(r.meaning),
);

/** 5,000 distinct rows: two of the shipped list's words, its categories, made-up glosses. */
function listRows(): string[][] {
  const n = shipped.length;
  const rows = [['English', 'Karen', 'Category']];
  for (let i = 0; i < ROWS; i++) {
    const [a, b, c] = [shipped[i % n], shipped[Math.floor(i / n) % n], shipped[Math.floor(i / n / n) % n]];
    rows.push([
      `word ${i}`,
      i < n * n ? `${a.meaning} ${b.meaning}` : `${a.meaning} ${b.meaning} ${c.meaning}`,
      a.category,
    ]);
  }
  return rows;
}

/** Paragraphs of the shipped words in a made-up order, sentences ending in "။", 200 KB as UTF-8 in all. */
function textParagraphs(): string[] {
  const paragraphs: string[] = [];
  let bytes = 0;
  let seed = 1;
  const next = () => (seed = (seed * 1_103_515_245 + 12_345) % 2 ** 31) % shipped.length;
  while (bytes < TEXT_BYTES - 400) {
    const words = Array.from({ length: 24 }, () => shipped[next()].meaning);
    const paragraph = `${words.slice(0, 12).join(' ')}။ ${words.slice(12).join(' ')}။`;
    paragraphs.push(paragraph);
    bytes += Buffer.byteLength(paragraph) + 1;
  }
  return paragraphs;
}

const csvOf = (rows: string[][]) => Buffer.from(rows.map((r) => r.join(',')).join('\r\n'));

/** The workbook's parts as text, to make hostile copies of it. */
const partsOf = (bytes: Uint8Array) =>
  Object.fromEntries(Object.entries(unzipSync(bytes)).map(([name, data]) => [name, strFromU8(data)]));

function hostileFiles(workbook: Uint8Array): [string, string, Uint8Array][] {
  const parts = partsOf(workbook);
  const lying = zipOf({ ...parts, 'xl/worksheets/sheet1.xml': new Uint8Array(200 * 1024 * 1024).fill(0x20) });
  // Its directory says the 200 MB sheet is 1,000 bytes.
  const view = new DataView(lying.buffer, lying.byteOffset);
  for (let at = lying.length - 22; at > 0; at--) {
    if (view.getUint32(at, true) !== 0x02014b50) continue;
    const nameLength = view.getUint16(at + 28, true);
    if (Buffer.from(lying.subarray(at + 46, at + 46 + nameLength)).toString() === 'xl/worksheets/sheet1.xml') {
      view.setUint32(at + 24, 1000, true);
    }
  }
  const laughs =
    '<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY lol "lol">' +
    Array.from({ length: 9 }, (_, i) => `<!ENTITY lol${i + 1} "${`&lol${i || ''};`.repeat(10)}">`).join('') +
    ']><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&lol9;</t></si></sst>';
  return [
    [
      'a zip bomb (a 200 MB sheet)',
      'bomb.xlsx',
      zipOf({ ...parts, 'xl/worksheets/sheet1.xml': new Uint8Array(200 * 1024 * 1024).fill(0x20) }),
    ],
    ['a zip that says its 200 MB sheet is 1,000 bytes', 'lying.xlsx', lying],
    [
      'a zip of 20,000 files',
      'many.xlsx',
      zipOf(Object.fromEntries(Array.from({ length: 20_000 }, (_, i) => [`f${i}`, 'x']))),
    ],
    ['a truncated workbook', 'cut.xlsx', workbook.subarray(0, Math.floor(workbook.length / 2))],
    ['a picture named .xlsx', 'picture.xlsx', new Uint8Array(readFileSync(join(ROOT, 'icons', '128x128.png')))],
    ['an XML entity bomb', 'laughs.xlsx', zipOf({ ...parts, 'xl/sharedStrings.xml': laughs })],
  ];
}

type Command = 'velmoraImportWordList' | 'velmoraImportText';

/** The command's time on a fresh page, and its outcome; waits for the reload an accepted file causes. */
async function timed(browser: Browser, command: Command, name: string, bytes: Uint8Array): Promise<[number, string]> {
  await open(browser, '/');
  const [ms, outcome] = await browser.execute(
    async (cmd: Command, file: string, b64: string, size: number) => {
      (window as unknown as { benchPage?: boolean }).benchPage = true;
      const start = performance.now();
      const answer = await window[cmd]!(file, size, b64, '');
      return [performance.now() - start, answer.ok ? answer.outcome : `failed: ${answer.reason}`] as [number, string];
    },
    command,
    name,
    Buffer.from(bytes).toString('base64'),
    bytes.length,
  );
  if (outcome === 'imported') {
    await browser.waitUntil(() =>
      browser.execute(
        () =>
          !(window as unknown as { benchPage?: boolean }).benchPage &&
          document.documentElement.hasAttribute('data-hydrated'),
      ),
    );
  }
  return [ms, outcome];
}

/** Median milliseconds of the command; `expected` are the outcomes it may give ("asked": a list that leaves a game without words). */
async function medianTime(
  browser: Browser,
  command: Command,
  name: string,
  bytes: Uint8Array,
  expected: readonly string[],
) {
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const [ms, outcome] = await timed(browser, command, name, bytes);
    if (!expected.includes(outcome)) throw new Error(`${name}: ${outcome}, not ${expected.join(' or ')}`);
    times.push(ms);
  }
  return median(times);
}

// A list is taken, or checked whole and asked about first where it leaves a game without words.
const TAKEN = ['imported', 'asked'];

const kb = (bytes: Uint8Array) => `${(bytes.length / 1024).toFixed(0)} KB`;

const rows = listRows();
const paragraphs = textParagraphs();
const lists: [string, Uint8Array][] = [
  ['list.csv', csvOf(rows)],
  ['list.xlsx', xlsxOfRows(rows)],
  ['list.ods', odsOfRows(rows)],
];
const texts: [string, Uint8Array][] = [
  ['text.txt', Buffer.from(paragraphs.join('\r\n'))],
  ['text.docx', docxOfParagraphs(paragraphs)],
  ['text.odt', odtOfParagraphs(paragraphs)],
];

const s = await launch();
try {
  console.log(
    `word list: ${ROWS.toLocaleString('en-US')} rows; text: ${paragraphs.length} paragraphs, ${kb(texts[0][1])} as UTF-8`,
  );
  const csv = await medianTime(s.browser, 'velmoraImportWordList', ...lists[0], TAKEN);
  for (const [name, bytes] of lists) {
    const ms = name === 'list.csv' ? csv : await medianTime(s.browser, 'velmoraImportWordList', name, bytes, TAKEN);
    console.log(
      `program: ${name.padEnd(10)} ${kb(bytes).padStart(7)} read and kept in ${ms.toFixed(0)} ms (${(ms / csv).toFixed(2)}× the CSV; median of ${RUNS})`,
    );
  }
  const txt = await medianTime(s.browser, 'velmoraImportText', ...texts[0], ['imported']);
  for (const [name, bytes] of texts) {
    const ms = name === 'text.txt' ? txt : await medianTime(s.browser, 'velmoraImportText', name, bytes, ['imported']);
    console.log(
      `program: ${name.padEnd(10)} ${kb(bytes).padStart(7)} read and kept in ${ms.toFixed(0)} ms (${(ms / txt).toFixed(2)}× the .txt; median of ${RUNS})`,
    );
  }
  for (const [what, name, bytes] of hostileFiles(lists[1][1])) {
    const ms = await medianTime(s.browser, 'velmoraImportWordList', name, bytes, ['refused']);
    console.log(
      `program: ${what.padEnd(48)} ${kb(bytes).padStart(7)} refused in ${ms.toFixed(0)} ms (median of ${RUNS})`,
    );
  }
  await s.close();
} finally {
  await shutdown();
}
