// A class on two computers and the teacher's on a third, each the real program with a data home
// of its own, sharing one class folder. The first chooses the folder through File › Class
// Folder…, the second finds it in its settings; a learner types a known drill on each, and Naw
// Paw, a learner of both, on each; the class page of the third shows one row a learner with
// exactly what the two computers recorded, Naw Paw's two sessions in one row. The folder pulled
// out during a session loses nothing: the progress is written there once it is back. File ›
// Export Progress… saves the learner's file where the teacher says. And the first computer
// writes its file 200 times while the third reads the folder, which never finds it half-written.
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { practiceText } from '../app/class/ClassTable';
import type { SessionRecord } from '../app/core/progress/keyStats';
import {
  PROGRESS_FILE_SUFFIX,
  progressFileText,
  readProgressFile,
  type ProgressFileContent,
} from '../app/core/progress/progressFile';
import { chooserDrawn, chooserGone, fileMenu } from './chooser';
import { currentDisplay, launch, open, shutdown, waitFor, windowDrawn, type Session } from './harness';
import { chooseTile, learnerSettled, openChooser, practisingAs, submitName, textOf } from './learners';
import { storedProgress, openLesson } from './stored-progress';
import { x11 } from './window';

const KI = '\u102D'; // D
const YA = '\u103B'; // S
// The home-row drill, 19 characters, with four wrong presses where D is due, or where S is.
const MISSING_D = ['f', ' ', 'j', ' ', 'x', 'x', 'x', 'x', 'd', ' ', 'k', ' ', 's', ' ', 'l', ' ', 'a', ' ', ';', ' '];
const MISSING_S = ['f', ' ', 'j', ' ', 'd', ' ', 'k', ' ', 'q', 'q', 'q', 'q', 's', ' ', 'l', ' ', 'a', ' ', ';', ' '];
const DRILL_END = ['g', ' ', 'h'];

const room = mkdtempSync(join(tmpdir(), 'velmora-class-'));
const folder = join(room, 'class');
mkdirSync(folder);
const homes = { a: join(room, 'a'), b: join(room, 'b'), teacher: join(room, 'teacher') };
const env = () => ({ ...process.env, DISPLAY: currentDisplay() });
const open_: Session[] = [];

afterAll(async () => {
  await Promise.all(open_.map((s) => s.close()));
  await shutdown();
  rmSync(room, { recursive: true, force: true });
});

/** A computer whose settings name the class folder before it starts, as File › Class Folder… leaves them. */
function withClassFolder(home: string) {
  const dir = join(home, 'config', 'org.velmora.TypingTutor');
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'settings.ini'), `[Class]\nFolder=${folder}\n`);
}

async function start(home: string): Promise<Session> {
  mkdirSync(home, { recursive: true });
  const session = await launch({ home });
  open_.push(session);
  return session;
}

async function stop(session: Session) {
  open_.splice(open_.indexOf(session), 1);
  await session.close();
}

async function press(session: Session, keys: readonly string[]) {
  for (const key of keys) await session.browser.keys([key]);
}

async function typeDrill(session: Session, keys: readonly string[]) {
  await openLesson(session.browser);
  await press(session, [...keys, ...DRILL_END]);
  await session.browser.waitUntil(async () => (await textOf(session.browser, '.learn-progress-badge')) === '100%');
}

/** Renames the learner in use from My Progress. */
async function rename(session: Session, name: string) {
  await open(session.browser, '/progress/');
  await learnerSettled(session.browser);
  await session.browser.$('.learner-panel').$('button=Rename').click();
  await submitName(session.browser, name);
  await session.browser.waitUntil(async () => (await textOf(session.browser, '.learner-button-name')) === name);
}

/** The files of the folder by learner, read as the class page reads them. */
function folderFiles(): Map<string, ProgressFileContent[]> {
  const byName = new Map<string, ProgressFileContent[]>();
  for (const name of readdirSync(folder).filter((n) => n.endsWith(PROGRESS_FILE_SUFFIX))) {
    const read = readProgressFile(readFileSync(join(folder, name), 'utf8'));
    if (!read.ok) throw new Error(`${name} did not read: ${JSON.stringify(read.refusal)}`);
    const learner = read.content.learner.name;
    byName.set(learner, [...(byName.get(learner) ?? []), read.content]);
  }
  return byName;
}

/** Waits until the folder holds a file of `learner` with `sessions` sessions. */
const fileWith = (learner: string, sessions: number, machine?: string) =>
  waitFor(
    `${learner}'s file with ${sessions} sessions`,
    () =>
      folderFiles()
        .get(learner)
        ?.find((f) => f.sessions.length === sessions && (machine === undefined || f.machine === machine)),
    20000,
  );

const classRows = (session: Session) =>
  session.browser.execute(() =>
    [...document.querySelectorAll('.class-table tbody tr')].map((tr) =>
      [...tr.children].map((cell) => (cell.textContent ?? '').trim()),
    ),
  );

/** The class page, read once it is ready. */
async function classPage(session: Session) {
  await open(session.browser, '/class/');
  await session.browser.waitUntil(
    () => session.browser.execute(() => document.querySelector('.class-body')?.getAttribute('data-status') === 'ready'),
    { timeout: 20000 },
  );
  return classRows(session);
}

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return Math.round(s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2);
};

/** The row the class page must show for these sessions, from the Learner to the Accuracy column. */
function expectedRow(name: string, computers: number, sessions: SessionRecord[]) {
  return [
    computers > 1 ? `${name}${computers} computers` : name,
    practiceText(sessions.reduce((sum, s) => sum + s.activeMs, 0)),
    practiceText(sessions.reduce((sum, s) => sum + s.activeMs, 0)),
    String(sessions.length),
    String(median(sessions.map((s) => s.wpm))),
    `${median(sessions.map((s) => s.accuracy))}%`,
  ];
}
const shownRow = (row: string[]) => [row[0], row[2], row[3], row[4], row[5], row[6]];

describe('a class on two computers', () => {
  let a: Session;
  let teacher: Session;
  let machineA = '';
  const recorded: Record<string, SessionRecord[]> = { 'Naw Paw': [], 'Saw Htoo': [] };

  it('writes the learner’s progress into the class folder chosen through File › Class Folder…', async () => {
    a = await start(homes.a);
    await rename(a, 'Naw Paw');
    await typeDrill(a, MISSING_D);
    await fileMenu(4);
    await chooserDrawn('Class Folder');
    await x11('keys', 'Class Folder', 'Control_L', 'l');
    await x11('text', 'Class Folder', folder);
    await windowDrawn('Class Folder', env());
    await x11('type', 'Class Folder', 'Return');
    await chooserGone('Class Folder');
    // Every learner who has practised is written at once, and the folder is kept in the settings.
    const file = await fileWith('Naw Paw', 1);
    machineA = file.machine;
    expect(readFileSync(join(homes.a, 'config', 'org.velmora.TypingTutor', 'settings.ini'), 'utf8')).toContain(
      `Folder=${folder}`,
    );
    const stored = await storedProgress(a.browser);
    expect(file.sessions).toEqual(stored.sessions);
    expect(file.keys).toEqual(stored.keys);
    // And again after each session.
    await typeDrill(a, MISSING_D);
    const again = await fileWith('Naw Paw', 2, machineA);
    expect(again.sessions).toEqual((await storedProgress(a.browser)).sessions);
    expect(readdirSync(folder)).toEqual([`Naw Paw learner-1 ${machineA}${PROGRESS_FILE_SUFFIX}`]);
    recorded['Naw Paw'].push(...(await storedProgress(a.browser)).sessions);
  });

  it('saves the learner’s progress file through File › Export Progress… where the teacher says', async () => {
    const saved = join(room, 'exported.velmora-progress.json');
    await fileMenu(3);
    await chooserDrawn('Export Progress');
    // The name field has the focus and the suggested name: a whole path replaces it.
    await x11('keys', 'Export Progress', 'Control_L', 'a');
    await x11('text', 'Export Progress', saved);
    await windowDrawn('Export Progress', env());
    await x11('type', 'Export Progress', 'Return');
    const read = await waitFor('the exported file', () => {
      if (!existsSync(saved)) return undefined;
      const result = readProgressFile(readFileSync(saved, 'utf8'));
      return result.ok ? result.content : undefined;
    });
    expect([read.learner.name, read.machine, read.sessions]).toEqual(['Naw Paw', machineA, recorded['Naw Paw']]);
  });

  it('loses nothing on the second computer when the folder is pulled out during a session', async () => {
    withClassFolder(homes.b);
    const b = await start(homes.b);
    await rename(b, 'Saw Htoo');
    await typeDrill(b, MISSING_S);
    recorded['Saw Htoo'].push(...(await storedProgress(b.browser)).sessions);
    const machineB = (await fileWith('Saw Htoo', 1)).machine;
    expect(machineB).not.toBe(machineA);

    // Naw Paw practises on this computer too.
    await b.browser.$('.learner-panel').$('button=Add a learner').click();
    await submitName(b.browser, 'Naw Paw');
    await openChooser(b.browser);
    await chooseTile(b.browser, 'Naw Paw');
    await practisingAs(b.browser, 'Naw Paw');
    await openLesson(b.browser);
    await press(b, MISSING_D.slice(0, 8));
    // The stick is pulled out part-way through the drill.
    renameSync(folder, `${folder}.away`);
    await press(b, [...MISSING_D.slice(8), ...DRILL_END]);
    await b.browser.waitUntil(async () => (await textOf(b.browser, '.learn-progress-badge')) === '100%');
    await open(b.browser, '/progress/');
    const line = () => textOf(b.browser, '.prog-class-folder');
    await b.browser.waitUntil(async () => (await line())?.includes('cannot be written') ?? false, { timeout: 20000 });
    expect(await line()).toMatch(
      new RegExp(
        `^Your progress cannot be written to the class folder ${folder} since \\d+ \\w+ \\d{4}, \\d\\d:\\d\\d \\(`,
      ),
    );
    expect(existsSync(folder)).toBe(false);

    renameSync(`${folder}.away`, folder);
    const written = await fileWith('Naw Paw', 1, machineB);
    const stored = await storedProgress(b.browser);
    expect(written.sessions).toEqual(stored.sessions);
    recorded['Naw Paw'].push(...stored.sessions);
    await b.browser.waitUntil(async () => (await line())?.startsWith('Your progress was written') ?? false, {
      timeout: 20000,
    });
    await stop(b);
  });

  it('shows the class on the teacher’s computer, one row a learner, with exactly what was recorded', async () => {
    withClassFolder(homes.teacher);
    teacher = await start(homes.teacher);
    const rows = await classPage(teacher);
    expect(rows.map(shownRow)).toEqual([
      expectedRow('Naw Paw', 2, recorded['Naw Paw']),
      expectedRow('Saw Htoo', 1, recorded['Saw Htoo']),
    ]);
    // Her drill missed D four times in five each time, twice on the first computer and once on the second.
    const weakest = await teacher.browser.execute(() =>
      [...document.querySelectorAll('.class-table tbody tr')].map((tr) =>
        [...tr.querySelectorAll<HTMLElement>('.class-weak-key')].map((key) => `${key.dataset.output} ${key.title}`),
      ),
    );
    expect(weakest).toEqual([[`${KI} D`], [`${YA} S`]]);
    // No adaptive practice on either computer: no keys in play.
    expect(rows.map((row) => row[9])).toEqual(['–', '–']);
    expect(
      await teacher.browser.execute(() => document.querySelector('.class-body')?.getAttribute('data-refused')),
    ).toBe('0');
    await teacher.browser.$('button=Naw Paw').click();
    await teacher.browser.$('.class-detail').waitForExist();
    const weak = await teacher.browser.execute(() =>
      [...document.querySelectorAll('.prog-weak-row .prog-weak-figure')].map((f) => f.textContent),
    );
    expect(weak).toEqual(['12 wrong of 15']);
    // Nothing of the class is kept on the teacher's computer.
    expect((await storedProgress(teacher.browser)).sessions).toEqual([]);
  });

  it('never reads a file half-written while the first computer writes it 200 times', async () => {
    const [current] = folderFiles()
      .get('Naw Paw')!
      .filter((f) => f.machine === machineA);
    // Two sizes of the same learner's file, the larger some 400 KB: a read of either cut short would not parse.
    const padding = Array.from({ length: 1500 }, (_, i) => ({
      ...current.sessions[0],
      id: `pad-${i}`,
      startedAt: current.sessions[0].startedAt - (i + 1) * 60_000,
    }));
    const texts = [
      progressFileText({ ...current, sessions: [...padding, ...current.sessions] }),
      progressFileText({ ...current, sessions: [...padding.slice(0, 700), ...current.sessions] }),
    ];
    const file = join(folder, `Naw Paw learner-1 ${machineA}${PROGRESS_FILE_SUFFIX}`);
    const before = readFileSync(file, 'utf8');
    await classPage(teacher);
    let writing = true;
    let reads = 0;
    let rawReads = 0;
    // One write at a time, each landed before the next is handed over: the host would otherwise
    // keep only the newest of those waiting.
    const written = (async () => {
      try {
        for (let i = 0; i < 200; i++) {
          await a.browser.executeAsync(
            (learner: string, machine: string, text: string, done: () => void) => {
              const host = window.webkit!.messageHandlers!.velmoraHost!;
              void (async () => {
                await host.postMessage({ request: 'writeProgress', learner, name: 'Naw Paw', machine, text });
                while (((await host.postMessage({ request: 'classFolder' })) as { pending: number }).pending > 0);
                done();
              })();
            },
            'learner-1',
            machineA,
            texts[i % 2],
          );
        }
        return 200;
      } finally {
        writing = false;
      }
    })();
    const reading = (async () => {
      while (writing) {
        await teacher.browser.$('button=Refresh').click();
        await teacher.browser.waitUntil(() =>
          teacher.browser.execute(() => document.querySelector('.class-body')?.getAttribute('data-status') === 'ready'),
        );
        const [refused, names] = await teacher.browser.execute(() => [
          document.querySelector('.class-body')?.getAttribute('data-refused'),
          [...document.querySelectorAll('.class-table tbody tr')].map((tr) => tr.getAttribute('data-learner')).join(),
        ]);
        expect([refused, names]).toEqual(['0', 'Naw Paw,Saw Htoo']);
        reads += 1;
      }
    })();
    // The teacher's host reads the file as the class page does, as often as it can meanwhile.
    const direct = (async () => {
      let whole = 0;
      let hostReads = 0;
      while (writing) {
        const format = await teacher.browser.executeAsync((name: string, done: (format: string) => void) => {
          void window
            .webkit!.messageHandlers!.velmoraHost!.postMessage({ request: 'readClassFile', name })
            .then((got) => {
              try {
                done(String((JSON.parse((got as { text?: string }).text ?? '') as { format?: string }).format));
              } catch {
                done('not whole');
              }
            });
        }, basename(file));
        hostReads += 1;
        if (format === 'velmora-progress') whole += 1;
      }
      return { hostReads, whole };
    })();
    const raw = (async () => {
      while (writing) {
        expect([before, ...texts]).toContain(readFileSync(file, 'utf8'));
        rawReads += 1;
        await new Promise((next) => setImmediate(next));
      }
    })();
    expect(await written).toBe(200);
    await Promise.all([reading, raw]);
    const { hostReads, whole } = await direct;
    expect(whole).toBe(hostReads);
    console.log(
      `while the file was written 200 times: ${reads} reads of the class, ${hostReads} by the host, ${rawReads} here`,
    );
    expect(reads).toBeGreaterThan(3);
    expect(rawReads).toBeGreaterThan(50);
    expect(hostReads).toBeGreaterThan(50);
    expect(readFileSync(file, 'utf8')).toBe(texts[1]);
    // Nothing left behind but the learners' files.
    expect(readdirSync(folder).filter((name) => !name.endsWith(PROGRESS_FILE_SUFFIX))).toEqual([]);
  });
});
