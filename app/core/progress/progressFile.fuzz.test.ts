// The progress file's reader fuzzed, and the class made of many such files: files as the program
// writes them, with hostile names and figures, edited and mutated (test/fuzz/).
import { vi } from 'vitest';
import { PLANTED, fuzz, planting } from '../../../test/fuzz/harness';
import type { FuzzFile } from '../../../test/fuzz/inputs';
import { FILE_NAMES, classFiles, progressFile, unbundle, type ClassInput } from '../../../test/fuzz/progressInputs';
import type * as Learners from './learners';
import type * as Packed from './packedSessions';

if (planting) {
  // The helpers loaded the readers' modules already; the readers load them again, the plant in.
  vi.resetModules();
  // The reader made to throw on one rare name: a learner's name one character too long.
  vi.doMock('./learners', async (original) => {
    const learners = await original<typeof Learners>();
    return {
      ...learners,
      cleanName(typed: string) {
        if (typed.length === 41) throw new Error(PLANTED);
        return learners.cleanName(typed);
      },
    };
  });
  // The class made to throw where one learner's sessions come from three files, 10n + 7 of them.
  vi.doMock('./packedSessions', async (original) => {
    const packed = await original<typeof Packed>();
    return {
      ...packed,
      pickSessions(...args: Parameters<typeof Packed.pickSessions>) {
        const [, picks] = args;
        if (picks.length % 10 === 7 && new Set(picks.map(([file]) => file)).size === 3) throw new Error(PLANTED);
        return packed.pickSessions(...args);
      },
    };
  });
}
const { PROGRESS_FILE_LIMITS, progressFileText, readProgressFile, readProgressFileBytes, refusalText } =
  await import('./progressFile');
const { cleanName, nameKey } = await import('./learners');
const { createClassReader } = await import('../../class/classReader');
const { isolated } = await import('../words/outsideText');

type Read = ReturnType<typeof readProgressFileBytes>;

function fail(what: string): never {
  throw new Error(what);
}

const ID = /^[A-Za-z0-9_-]{1,64}$/;

/** A refusal in the reader's own words, one line naming the file; or content that writes back as it was read. */
function checkRead(file: FuzzFile, read: Read): boolean {
  if (({} as Record<string, unknown>).polluted !== undefined) fail('the prototype of objects was changed');
  if (!read.ok) {
    const { refusal } = read;
    // Only the engine itself giving out is "unreadable": anything else thrown is a fault of the reader.
    if (refusal.kind === 'unreadable') fail(`refused with what was thrown: ${refusal.detail}`);
    const line = refusalText(file.name, refusal);
    if (/[\r\n\u0085\u2028\u2029]/.test(line)) fail(`a refusal of more than one line: ${JSON.stringify(line)}`);
    if (!line.startsWith(isolated(file.name))) fail(`a refusal that does not start with the file's name: ${line}`);
    if (refusal.kind === 'damaged' && (refusal.place === '' || refusal.problem === ''))
      fail(`damaged at ${JSON.stringify(refusal.place)}: ${JSON.stringify(refusal.problem)}`);
    return false;
  }
  const { content } = read;
  const { name, id } = content.learner;
  if (name === '' || cleanName(name) !== name || /\p{Cc}/u.test(name)) fail(`took in the name ${JSON.stringify(name)}`);
  for (const taken of [id, content.machine, ...content.sessions.map((s) => s.id)])
    if (!ID.test(taken)) fail(`took in the id ${JSON.stringify(taken)}`);
  if (content.sessions.length > PROGRESS_FILE_LIMITS.sessions) fail(`${content.sessions.length} sessions taken in`);
  for (const session of content.sessions)
    for (const [field, value] of Object.entries(session))
      if (typeof value === 'number' && !(Number.isFinite(value) && value >= 0))
        fail(`a session's ${field} of ${value} taken in`);
  const again = readProgressFile(progressFileText(content));
  if (!again.ok || JSON.stringify(again.content) !== JSON.stringify(content))
    fail(`what was read does not write and read back the same: ${JSON.stringify(again.ok || again.refusal)}`);
  return true;
}

fuzz({
  name: 'progress files',
  slug: 'progress-file',
  input: progressFile(FILE_NAMES),
  answer: (file) => checkRead(file, readProgressFileBytes(file.bytes)),
});

const NOW = Date.UTC(2026, 4, 1, 12);

/**
 * The class the reader makes of the files, against one made here: one row for each learner's
 * name, each session counted once however many files hold it, the refused files listed.
 */
function checkClass(files: readonly ClassInput[]): boolean {
  const reader = createClassReader();
  // The same name from the same source is the same file, read again.
  const latest = new Map<string, FuzzFile>();
  for (const { source, file } of files) {
    reader({ type: 'add', source, name: file.name, bytes: file.bytes.slice().buffer });
    latest.set(`${source}\n${file.name}`, file);
  }
  const summary = reader({ type: 'summary', id: 1, now: NOW });
  if (summary?.type !== 'summary') fail('no summary');
  const reads = [...latest.values()].map((file) => readProgressFileBytes(file.bytes));
  const learners = new Map<string, { ids: Set<string>; machines: Set<string> }>();
  for (const read of reads) {
    if (!read.ok) continue;
    const key = nameKey(read.content.learner.name);
    const learner = learners.get(key) ?? { ids: new Set(), machines: new Set() };
    learners.set(key, learner);
    learner.machines.add(read.content.machine);
    for (const session of read.content.sessions) learner.ids.add(session.id);
  }
  if (summary.files !== latest.size) fail(`${summary.files} files counted of ${latest.size}`);
  const refused = reads.filter((read) => !read.ok).length;
  if (summary.refused.length !== refused) fail(`${summary.refused.length} files listed as refused of ${refused}`);
  if (summary.rows.length !== learners.size) fail(`${summary.rows.length} rows for ${learners.size} learners`);
  for (const row of summary.rows) {
    const expected = learners.get(row.key) ?? fail(`a row for ${JSON.stringify(row.key)}, who is in no file`);
    if (row.sessions !== expected.ids.size) fail(`${row.name}: ${row.sessions} sessions of ${expected.ids.size}`);
    if (row.computers !== expected.machines.size)
      fail(`${row.name}: ${row.computers} computers of ${expected.machines.size}`);
    if (!(row.recentMs >= 0 && row.recentMs <= row.allMs && Number.isFinite(row.allMs)))
      fail(`${row.name}: ${row.recentMs} ms of practice lately, ${row.allMs} ms in all`);
    if (row.speed !== null && !(Number.isInteger(row.speed) && row.speed >= 0)) fail(`${row.name}: speed ${row.speed}`);
    if (row.accuracy !== null && !(row.accuracy >= 0 && row.accuracy <= 100))
      fail(`${row.name}: accuracy ${row.accuracy}`);
    const figures = reader({ type: 'learner', id: 2, key: row.key });
    if (figures?.type !== 'learner' || figures.progress === null) fail(`${row.name}: no figures`);
    const ids = (figures.progress.sessions as readonly { id?: string }[]).map((s) => s.id);
    if (new Set(ids).size !== ids.length || ids.some((id) => id === undefined || !expected.ids.has(id)))
      fail(`${row.name}: the sessions ${JSON.stringify(ids)} against ${JSON.stringify([...expected.ids])}`);
    const starts = figures.progress.sessions.map((s) => s.startedAt);
    if (starts.some((start, i) => i > 0 && start < starts[i - 1])) fail(`${row.name}: sessions out of order`);
    const allMs = figures.progress.sessions.reduce((sum, s) => sum + s.activeMs, 0);
    if (allMs !== row.allMs) fail(`${row.name}: ${row.allMs} ms of practice, ${allMs} ms in the sessions`);
  }
  return summary.rows.length > 0;
}

fuzz({
  name: 'a class of progress files',
  slug: 'progress-class',
  input: classFiles,
  answer: (input) => checkClass(unbundle(input.bytes)),
});
