// The word list and text commands of the File menu, as every page receives them (the host's
// through hostBridge.ts, the browser edition's from its own menu). A chosen file comes as its
// display name, its size in bytes, its bytes in base64 ("" when it was too large to read) and,
// when it could not be read at all, why ("" otherwise).
// The host hands over bytes, never text, and decides nothing: every rule is page code. An
// accepted list is kept and the page reloads, so it is in use everywhere from then on; the
// confirmation waits in session storage for the reloaded page to show. Two steps ask the
// teacher first: a list that leaves a game without words, and giving up a teacher's list for
// the built-in one.
import type { TextSummary } from '../core/texts/textImport';
import type { ImportFile } from '../core/words/importChecks';
import type { ImportOutcome, ImportSummary } from '../core/words/wordListImport';
import { listGaps } from '../core/words/wordListGaps';
import { forgetWordList, keepWordList, readKeptLabel } from '../core/words/wordListStore';
import { loadZawgyiScore } from '../core/words/zawgyi';
import { pageHref } from './platform';

export type Refusal = Extract<ImportOutcome, { ok: false }>;

/** What the frame shows after the reload that a command caused. */
export type AfterReload =
  { kind: 'imported'; summary: ImportSummary } | { kind: 'built-in' } | { kind: 'text-imported'; summary: TextSummary };

const AFTER_RELOAD_KEY = 'velmora-word-list-after-reload';

/** A checked list that leaves games without words, waiting for the teacher's answer. */
export interface PendingList {
  readonly summary: ImportSummary;
  readonly kept: string;
}

/** What a command asks the frame to show. */
export type Question =
  | { kind: 'refused'; refusal: Refusal }
  | { kind: 'gaps'; pending: PendingList }
  | { kind: 'built-in'; file: string }
  | { kind: 'text-refused'; refusal: Refusal };

const listeners = new Set<(question: Question) => void>();

/** Calls `listener` with each refusal and each question; returns the unsubscribe. */
export function onWordListQuestion(listener: (question: Question) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function ask(question: Question) {
  for (const listener of listeners) listener(question);
}

function sessionStore(): Storage | null {
  try {
    return sessionStorage;
  } catch {
    return null;
  }
}

/** The message left for this page by the command that reloaded it, once. */
export function takeAfterReload(): AfterReload | null {
  const store = sessionStore();
  const text = store?.getItem(AFTER_RELOAD_KEY) ?? null;
  if (text === null) return null;
  store?.removeItem(AFTER_RELOAD_KEY);
  try {
    return JSON.parse(text) as AfterReload;
  } catch {
    return null;
  }
}

/** Reloads the page, or opens `href`, with a message for the page that comes. */
function reloadWith(message: AfterReload, href?: string) {
  try {
    sessionStore()?.setItem(AFTER_RELOAD_KEY, JSON.stringify(message));
  } catch {
    // What was kept is kept all the same; only the message is lost.
  }
  // After the caller has its answer.
  setTimeout(() => (href === undefined ? window.location.reload() : window.location.assign(href)), 0);
}

function base64Bytes(data: string): Uint8Array {
  // The engine's own decoder where it has one (WebKit does since 2.48).
  const native = (Uint8Array as { fromBase64?: (text: string) => Uint8Array }).fromBase64;
  if (native) return native(data);
  const binary = atob(data);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function refuse(refusal: Refusal): string {
  ask({ kind: 'refused', refusal });
  return 'refused';
}

const failed = (file: string, message: string): Refusal => ({
  ok: false,
  file,
  problems: [{ where: '', message }],
  total: 1,
});

const failureText = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

/** Runs `check`; any failure of it is a refusal of the file named `file`. */
async function guarded(
  file: string,
  refuse: (refusal: Refusal) => string,
  check: () => Promise<string>,
): Promise<string> {
  try {
    return await check();
  } catch (failure) {
    return refuse(failed(file, `the import failed (${failureText(failure)})`));
  }
}

/**
 * The host's arguments as the file an import checks, refused through `refuse` when its bytes
 * did not arrive whole.
 */
function withChosenFile(
  args: readonly [name: string, size: number, data: string, error: string],
  refuse: (refusal: Refusal) => string,
  check: (file: ImportFile) => Promise<string>,
): Promise<string> {
  const [name, size, data, error] = args;
  const file = String(name);
  return guarded(file, refuse, () => {
    let bytes: Uint8Array;
    try {
      bytes = base64Bytes(String(data));
    } catch {
      return Promise.resolve(refuse(failed(file, 'the file did not arrive whole')));
    }
    return check({ name: file, size: Number(size), bytes, ...(error ? { error: String(error) } : {}) });
  });
}

/** Checks and keeps a chosen file: "imported", "refused", or "asked" when the teacher must say first. */
export function importWordList(name: string, size: number, data: string, error: string): Promise<string> {
  return withChosenFile([name, size, data, error], refuse, checkAndKeep);
}

/** The same for a file the page read itself (the browser edition's chooser and drop). */
export function importWordListFile(file: ImportFile): Promise<string> {
  return guarded(file.name, refuse, () => checkAndKeep(file));
}

async function checkAndKeep(file: ImportFile): Promise<string> {
  // The import's code and the detector load only now, so page loads never pay for them.
  const [{ checkWordListFile }, score] = await Promise.all([import('../core/words/wordListImport'), loadZawgyiScore()]);
  const outcome = checkWordListFile(file, score);
  if (!outcome.ok) return refuse(outcome);
  const pending = { summary: outcome.summary, kept: outcome.kept };
  if (listGaps(outcome.summary.figures).empty.length > 0) {
    ask({ kind: 'gaps', pending });
    return 'asked';
  }
  return keepPending(pending);
}

/** Keeps a checked list and reloads with it: "imported", or "refused" when storage will not hold it. */
export function keepPending({ summary, kept }: PendingList): string {
  const failure = keepWordList(kept, undefined, { file: summary.file, words: summary.words });
  if (failure !== null) {
    return refuse(failed(summary.file, `could not be kept: ${failure}`));
  }
  reloadWith({ kind: 'imported', summary });
  return 'imported';
}

/** Back to the built-in list at once. */
export function restoreBuiltinWordList(): void {
  forgetWordList();
  reloadWith({ kind: 'built-in' });
}

/** The menu command: a teacher's list is given up only once the teacher says so. */
export function askForBuiltinWordList(): void {
  const label = readKeptLabel();
  if (label === null) restoreBuiltinWordList();
  else ask({ kind: 'built-in', file: label.file });
}

function refuseText(refusal: Refusal): string {
  ask({ kind: 'text-refused', refusal });
  return 'refused';
}

/**
 * Checks and keeps a chosen text, then opens the lesson page on it: "imported" or "refused".
 * The page opened shows what the import did.
 */
export function importText(name: string, size: number, data: string, error: string): Promise<string> {
  return withChosenFile([name, size, data, error], refuseText, checkAndKeepText);
}

/** The same for a text the page read itself (the browser edition's chooser and drop). */
export function importTextFile(file: ImportFile): Promise<string> {
  return guarded(file.name, refuseText, () => checkAndKeepText(file));
}

async function checkAndKeepText(file: ImportFile): Promise<string> {
  const [{ checkTextFile }, { addText }, score] = await Promise.all([
    import('../core/texts/textFileImport'),
    import('../core/texts/textStore'),
    loadZawgyiScore(),
  ]);
  const outcome = checkTextFile(file, score);
  if (!outcome.ok) return refuseText(outcome);
  let kept;
  try {
    kept = await addText(outcome.summary.name, outcome.text);
  } catch (failure) {
    return refuseText(failed(file.name, `could not be kept: ${failureText(failure)}`));
  }
  reloadWith(
    { kind: 'text-imported', summary: { ...outcome.summary, name: kept.name } },
    pageHref(`/learn/?text=${encodeURIComponent(kept.id)}`),
  );
  return 'imported';
}
