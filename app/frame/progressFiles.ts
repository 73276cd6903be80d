// A learner's progress as a file, as the frame hands it on: File › Export Progress… downloads the
// learner in use's (the desktop's save dialog follows, a browser saves it as it saves downloads),
// and in the desktop program every learner's goes to the class folder after each of their
// sessions, through the host, which alone names the file and writes it.
import { loadPractice } from '../core/practice/practiceStore';
import { chosenLearner } from '../core/progress/learnerInUse';
import { refOf, type LearnerRef } from '../core/progress/learners';
import { listLearners } from '../core/progress/learnerStore';
import { machineId } from '../core/progress/machineId';
import {
  exportFileName,
  progressFileText,
  readableContent,
  type ProgressFileContent,
} from '../core/progress/progressFile';
import { onSessionStored } from '../core/progress/progressRecorder';
import { pageStorage } from '../core/storage/pageStorage';
import { loadProgress, mergeSpill } from '../core/progress/progressStore';
import { showFrameNotice } from './FrameNotice';
import { classFolderState, hostAnswers, writeClassProgress, type ProgressFileCommands } from './hostBridge';

/** A learner's progress file as of `at`: what the store keeps for them, or null where it cannot be read. */
export async function progressFileOf(learner: LearnerRef, at = Date.now()): Promise<ProgressFileContent | null> {
  await mergeSpill();
  const load = await loadProgress(learner.id);
  if (!load.ok) return null;
  const machine = machineId();
  // Sessions of the first releases have no id: their start on this computer names them, the same in every file.
  const sessions = load.progress.sessions.map((s) => ({ ...s, id: s.id ?? `${machine}-${s.startedAt}` }));
  return readableContent({
    program: import.meta.env.VELMORA_VERSION,
    exportedAt: at,
    machine,
    learner: refOf(learner),
    keys: load.progress.keys,
    sessions,
    inPlay: loadPractice(undefined, learner.id)?.state.inPlay ?? null,
  });
}

/** Downloads a text as a file: the engine downloads an object URL a link names, not the page scheme's. */
export function downloadText(name: string, text: string, type: string) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // Once the download has taken the bytes.
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

/** Whose progress an export is: the learner in use, the only learner, or nobody before one is chosen. */
async function learnerToExport(): Promise<LearnerRef | null> {
  const learners = await listLearners();
  const chosen = chosenLearner();
  const current = chosen && learners?.find((l) => l.id === chosen.id);
  if (current) return current;
  return learners?.length === 1 ? learners[0] : null;
}

export const CHOOSE_FIRST = 'Choose who is practising first: their progress is what is exported.';
export const UNREADABLE = 'The progress could not be read from this computer’s storage, so nothing was exported.';

/** File › Export Progress…: "exported", or "refused" once the page has said why not. */
export async function exportProgress(): Promise<string> {
  const learner = await learnerToExport();
  const at = Date.now();
  const content = learner && (await progressFileOf(learner, at));
  if (!learner || !content) {
    showFrameNotice({ title: 'Progress not exported', text: learner ? UNREADABLE : CHOOSE_FIRST });
    return 'refused';
  }
  downloadText(exportFileName(learner.name, at), progressFileText(content), 'application/json');
  return 'exported';
}

// ---- The class folder ----

/** After a session's end, the file waits this long: the learner may be starting the next exercise. */
const WRITE_DELAY_MS = 500;

/**
 * The learners whose file is still to be handed to the host, kept in local storage: a page
 * left just after a session ended (Back, at once) leaves it to the next page to hand over.
 */
export const CLASS_WAITING_KEY = 'velmora-class-waiting';

function keptWaiting(): string[] {
  try {
    const kept: unknown = JSON.parse(pageStorage()?.getItem(CLASS_WAITING_KEY) ?? '[]');
    return Array.isArray(kept) ? kept.filter((id): id is string => typeof id === 'string') : [];
  } catch {
    return [];
  }
}

function keepWaiting(ids: readonly string[]) {
  try {
    if (ids.length === 0) pageStorage()?.removeItem(CLASS_WAITING_KEY);
    else pageStorage()?.setItem(CLASS_WAITING_KEY, JSON.stringify([...new Set(ids)]));
  } catch {
    // The next session's end hands the file over all the same.
  }
}

let timer: ReturnType<typeof setTimeout> | null = null;
let writing: Promise<void> = Promise.resolve();

async function writeLearners(ids: readonly string[]) {
  const state = await classFolderState().catch(() => null);
  // Without a folder nothing waits: a folder chosen later has every learner written then.
  if (!state?.folder) return;
  const learners = await listLearners();
  for (const learner of learners?.filter((l) => ids.includes(l.id)) ?? []) {
    const content = await progressFileOf(learner);
    // A learner who has not practised on this computer (the teacher's own) adds no one to the class.
    if (!content || (content.sessions.length === 0 && Object.keys(content.keys).length === 0)) continue;
    const text = progressFileText(content);
    await writeClassProgress({ learner: learner.id, name: learner.name, machine: content.machine, text }).catch(
      () => undefined,
    );
  }
}

/** Hands over what waits now, after what was handed over before. */
function flush(): Promise<void> {
  if (timer !== null) clearTimeout(timer);
  timer = null;
  const ids = keptWaiting();
  if (ids.length > 0)
    writing = writing
      .then(() => writeLearners(ids))
      .then(() => keepWaiting(keptWaiting().filter((id) => !ids.includes(id))))
      .catch(() => undefined);
  return writing;
}

function later(learner: string, ms = WRITE_DELAY_MS) {
  keepWaiting([...keptWaiting(), learner]);
  timer ??= setTimeout(() => void flush(), ms);
}

/** The start of a run leaves the page this long to draw and settle before the files go. */
const RUN_DELAY_MS = 3000;
const RUN_KEY = 'velmora-class-run';

function firstPageOfRun(): boolean {
  try {
    if (sessionStorage.getItem(RUN_KEY) !== null) return false;
    sessionStorage.setItem(RUN_KEY, '1');
    return true;
  } catch {
    return false;
  }
}

/** A class folder was chosen: every learner of this computer is written there now. */
async function classFolderChosen(): Promise<string> {
  const learners = (await listLearners()) ?? [];
  keepWaiting([...keptWaiting(), ...learners.map((learner) => learner.id)]);
  await flush();
  return `written ${learners.length}`;
}

let watching = false;

/** The commands the desktop's File menu and close give this page; from now on each session stored goes to the class folder. */
export function progressFileCommands(): ProgressFileCommands {
  if (!watching && hostAnswers()) {
    watching = true;
    onSessionStored((learner) => later(learner));
    // What an earlier page left waiting, once this one has loaded; and once a run, every learner,
    // should the folder have been out of reach when the program last closed.
    if (firstPageOfRun()) void listLearners().then((all) => all?.forEach((learner) => later(learner.id, RUN_DELAY_MS)));
    else if (keptWaiting().length > 0) timer = setTimeout(() => void flush(), WRITE_DELAY_MS);
  }
  return { exportProgress, classFolderChosen, flushClassFolder: flush };
}

/** How often a page that shows the class folder's state asks again. */
export const CLASS_FOLDER_POLL_MS = 2000;
