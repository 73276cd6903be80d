// Types one known sequence in each activity of the real program, leaves it, and prints what
// My Progress then shows: each recent session's row, the totals, the weakest keys and each
// key's tint. Run it on two builds to see that a change keeps every figure a learner reads
// (speeds follow the machine's timing; counts and accuracies do not).
//
//   npx tsx bench/progress-figures.ts [--binary path/to/velmora-typing-tutor-test] [--out file.json]
//   npx tsx bench/progress-figures.ts --compare before.json after.json
import { readFileSync, writeFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { launch, open, shutdown, type Browser } from '../e2e/harness';
import { press, typeText } from '../e2e/keys';
import { openLesson } from '../e2e/stored-progress';

const { values, positionals } = parseArgs({
  options: { binary: { type: 'string' }, out: { type: 'string' }, compare: { type: 'boolean' } },
  allowPositionals: true,
});

interface Figures {
  sessions: string[][];
  stats: string[];
  weakest: string[];
  tints: Record<string, string>;
}

const text = (browser: Browser, selector: string) =>
  browser.execute((sel) => document.querySelector(sel)?.textContent ?? '', selector);

async function clickButton(browser: Browser, label: string) {
  await browser.execute((l) => {
    const buttons = [...document.querySelectorAll('button')];
    const button = buttons.find((b) => b.textContent?.trim() === l) ?? buttons.find((b) => b.textContent?.includes(l));
    if (!button) throw new Error(`no button "${l}"`);
    button.click();
    (document.activeElement as HTMLElement | null)?.blur();
  }, label);
}

/** Opens a page whose draws then follow one fixed sequence, so every run types the same texts. */
async function openSeeded(browser: Browser, route: string) {
  await open(browser, route);
  await browser.execute(() => {
    let state = 12345;
    Math.random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
  });
}

/** Leaves the page by its back button, as a learner would, so it records what was typed. */
async function leave(browser: Browser) {
  const before = await browser.getUrl();
  await browser.execute(() => document.querySelector<HTMLElement>('.back-button')!.click());
  await browser.waitUntil(async () => (await browser.getUrl()) !== before);
}

// The race draws with a random source it took as the page loaded, and the fruit game's lowest
// tile depends on timing, so their keys differ between runs: they go last, and only their own
// session rows are compared.
const FRUIT = 'fruit, one slice and two misses';
const RACE = 'race, to the finish';
const TIMED = new Set([FRUIT, RACE]);

// Each activity: a few wrong presses among right ones, then the learner leaves.
const ACTIVITIES: readonly [string, (browser: Browser) => Promise<void>][] = [
  [
    'lesson, finished',
    async (browser) => {
      await openLesson(browser);
      for (const key of 'f j xxxxd k qqqqs l a ; g h'.replace(/ /g, '_').split('')) {
        await press(browser, key === '_' ? ' ' : key);
      }
    },
  ],
  [
    'dictionary practice, one word and a half',
    async (browser) => {
      await openSeeded(browser, '/dictionary/learn/');
      await browser.waitUntil(async () => (await text(browser, '.dict-learn-word-pill')) !== '');
      await press(browser, '`');
      await typeText(browser, await text(browser, '.dict-learn-word-pill'));
      await browser.waitUntil(async () => (await text(browser, '.dict-learn-word-pill')) !== '');
      const word = [...(await text(browser, '.dict-learn-word-pill'))];
      await typeText(browser, word.slice(0, Math.ceil(word.length / 2)).join(''));
    },
  ],
  [
    'normal game, one text and a wrong key',
    async (browser) => {
      await openSeeded(browser, '/game/normal/');
      await clickButton(browser, 'Start Game');
      await browser.waitUntil(async () => (await text(browser, '[data-target]')) !== '');
      await press(browser, '`');
      await press(browser, '`');
      await typeText(browser, await text(browser, '[data-target]'));
      await typeText(browser, [...(await text(browser, '[data-target]'))][0]);
    },
  ],
  [
    'dictionary game, two words',
    async (browser) => {
      await openSeeded(browser, '/game/dictionary/');
      await browser.waitUntil(async () => (await text(browser, '[data-pool]')) !== '');
      await clickButton(browser, 'Start Game');
      await browser.waitUntil(async () => (await text(browser, '[data-word]')) !== '');
      await press(browser, 'Enter');
      for (let i = 0; i < 2; i++) {
        const word = await text(browser, '[data-word]');
        await typeText(browser, word);
        await browser.waitUntil(async () => (await text(browser, '[data-word]')) !== word);
      }
    },
  ],
  [
    'bird, three misses',
    async (browser) => {
      await openSeeded(browser, '/game/bird/');
      await clickButton(browser, 'Hard');
      await clickButton(browser, 'Start Bird Typing');
      await browser.$('[data-testid="bird-playing"]').waitForExist();
      for (let i = 0; i < 3; i++) await press(browser, '`');
    },
  ],
  [
    'underwater, two misses',
    async (browser) => {
      await openSeeded(browser, '/game/underwater/');
      await clickButton(browser, 'Start Sea Animal Typing');
      await browser.pause(500);
      for (let i = 0; i < 2; i++) await press(browser, '`');
    },
  ],
  [
    FRUIT,
    async (browser) => {
      await openSeeded(browser, '/game/fruit-ninja/');
      await clickButton(browser, 'Start Game');
      const lowest = () =>
        browser.execute(
          () =>
            [...document.querySelectorAll<HTMLElement>('.fn-word')]
              .map((el) => ({ char: el.dataset.char ?? '', y: new DOMMatrix(getComputedStyle(el).transform).m42 }))
              .sort((a, b) => b.y - a.y)[0]?.char,
        );
      await browser.waitUntil(async () => typeof (await lowest()) === 'string', { timeout: 5000 });
      await typeText(browser, await lowest());
      await press(browser, '`');
      await press(browser, '`');
    },
  ],
  [
    RACE,
    async (browser) => {
      await openSeeded(browser, '/game/car/');
      const phase = () => browser.execute(() => document.querySelector('[data-phase]')?.getAttribute('data-phase'));
      await browser.waitUntil(async () => (await phase()) === 'menu');
      await clickButton(browser, 'Start Race');
      await browser.waitUntil(async () => (await phase()) === 'playing', { timeout: 6000 });
      await press(browser, '`');
      while ((await phase()) === 'playing') {
        await typeText(browser, await text(browser, '[data-testid="race-target"]'));
      }
    },
  ],
];

async function figures(browser: Browser): Promise<Figures> {
  await open(browser, '/progress/');
  await browser.waitUntil(async () =>
    browser.execute(() => document.querySelector('.prog-body')?.getAttribute('data-status') === 'ready'),
  );
  return browser.execute(() => ({
    // The date is left out: it is the only cell that differs between runs by design.
    sessions: [...document.querySelectorAll('.prog-sessions tbody tr')].map((r) =>
      [...r.querySelectorAll('td')].map((c) => c.textContent ?? ''),
    ),
    stats: [...document.querySelectorAll('.prog-stat')].map(
      (s) => `${s.querySelector('.stat-label')?.textContent ?? ''}: ${s.querySelector('.stat-value')?.textContent}`,
    ),
    weakest: [...document.querySelectorAll<HTMLElement>('.prog-weak-row')].map(
      (r) => `${r.dataset.output} ${r.querySelector('.prog-weak-figure')?.textContent ?? ''}`,
    ),
    tints: Object.fromEntries(
      [...document.querySelectorAll<HTMLElement>('.osk-key-tinted')].map((k) => [k.dataset.key, k.dataset.tint]),
    ) as Record<string, string>,
  }));
}

async function probe(): Promise<Record<string, Figures>> {
  const session = await launch(values.binary ? { binary: values.binary } : {});
  const seen: Record<string, Figures> = {};
  try {
    for (const [name, play] of ACTIVITIES) {
      await play(session.browser);
      if (!(await session.browser.getUrl()).endsWith('/progress/')) {
        if (await session.browser.execute(() => !!document.querySelector('.back-button'))) await leave(session.browser);
      }
      seen[name] = await figures(session.browser);
      console.log(`\n${name}`);
      for (const row of seen[name].sessions.slice(0, 1)) console.log(`  newest session: ${row.join(' | ')}`);
      console.log(`  ${seen[name].stats.join('; ')}`);
    }
    const last = seen[ACTIVITIES.at(-1)![0]];
    console.log(`\nweakest: ${last.weakest.join('; ') || 'none'}`);
    console.log(`tints: ${JSON.stringify(last.tints)}`);
  } finally {
    await session.close();
    await shutdown();
  }
  return seen;
}

function compare(beforeFile: string, afterFile: string) {
  const before = JSON.parse(readFileSync(beforeFile, 'utf8')) as Record<string, Figures>;
  const after = JSON.parse(readFileSync(afterFile, 'utf8')) as Record<string, Figures>;
  // Active time and WPM follow the machine's timing; every other figure should match.
  const steady = (f: Figures) => ({
    ...f,
    sessions: f.sessions.map(([activity, , , accuracy, state]) => [activity, accuracy, state]),
    stats: f.stats.filter((s) => !s.startsWith('Active Time')),
    tints: Object.fromEntries(Object.entries(f.tints).sort(([a], [b]) => a.localeCompare(b))),
  });
  const newest = (f: Figures) => steady(f).sessions[0];
  const shown = (name: string, f: Figures | undefined) =>
    JSON.stringify(f === undefined ? null : TIMED.has(name) ? newest(f) : steady(f));
  let differ = 0;
  for (const name of Object.keys(before)) {
    const [b, a] = [shown(name, before[name]), shown(name, after[name])];
    console.log(`${b === a ? 'same   ' : 'DIFFERS'} ${name}`);
    if (b !== a) {
      differ++;
      console.log(`  before: ${b}\n  after:  ${a}`);
    }
  }
  console.log(`\n${differ} of ${Object.keys(before).length} activities differ beyond speed and time`);
}

if (values.compare) {
  if (positionals.length !== 2) throw new Error('--compare takes two JSON files: before and after');
  compare(positionals[0], positionals[1]);
} else {
  const seen = await probe();
  if (values.out) writeFileSync(values.out, JSON.stringify(seen, null, 2));
}
