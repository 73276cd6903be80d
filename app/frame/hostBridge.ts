// Everything the desktop host calls in the page, installed in one place, and everything the
// page asks of the host. The host's menus and its close call the commands on window
// (host/shell/page_commands.h names them on its side) with the arguments by name, and read back
// one answer shape. The page asks through the host's one message handler, by the request names
// host/shell/host_requests.h gives, and reads each answer as its type says or not at all.
import { tellStoreTrouble } from '../core/progress/progressNotice';
import { storeBeforeClose } from '../core/progress/progressRecorder';
import { showHelp } from './helpCommands';
import { askForBuiltinWordList, importText, importWordList } from './wordListCommands';

/**
 * The page's answer to every host command: what it did, or why it could not take the command.
 * A refused file is an outcome: the page took the command and showed why.
 */
export type HostAnswer =
  { readonly ok: true; readonly outcome: string } | { readonly ok: false; readonly reason: string };

/** A chosen file as the host hands it over: display name, size in bytes, base64 bytes ("" when too large), read error. */
type ChosenFileCommand = (name: string, size: number, data: string, error: string) => Promise<HostAnswer>;

/** The host's message handler, as the engine installs it in the desktop program. */
interface HostHandler {
  postMessage(message: unknown): Promise<unknown>;
}

declare global {
  interface Window {
    velmoraImportWordList?: ChosenFileCommand;
    velmoraImportText?: ChosenFileCommand;
    velmoraUseBuiltinWordList?: () => Promise<HostAnswer>;
    velmoraShowHelp?: (topic: string) => Promise<HostAnswer>;
    velmoraExportProgress?: () => Promise<HostAnswer>;
    velmoraClassFolderChosen?: () => Promise<HostAnswer>;
    /** The host moved damaged databases aside before the page opened them: the learner is told once. */
    velmoraStoresSetAside?: (count: number) => Promise<HostAnswer>;
    /** Settles once what was typed is stored; the host closes the window after it. */
    velmoraBeforeClose?: () => Promise<HostAnswer>;
    webkit?: { messageHandlers?: { velmoraHost?: HostHandler } };
  }
}

const failureText = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

/** Runs a command for the host: nothing it throws reaches the host as anything but an answer. */
export async function answer(run: () => string | Promise<string>): Promise<HostAnswer> {
  try {
    return { ok: true, outcome: await run() };
  } catch (failure) {
    return { ok: false, reason: failureText(failure) };
  }
}

/** What the page does for the commands that concern progress files; the frame supplies it. */
export interface ProgressFileCommands {
  exportProgress: () => Promise<string>;
  classFolderChosen: () => Promise<string>;
  /** Settles once what is waiting to go to the class folder has been handed to the host. */
  flushClassFolder: () => Promise<void>;
}

/** Makes the host's commands callable on this page. */
export function installHostBridge(files: ProgressFileCommands): void {
  window.velmoraImportWordList = (name, size, data, error) => answer(() => importWordList(name, size, data, error));
  window.velmoraImportText = (name, size, data, error) => answer(() => importText(name, size, data, error));
  window.velmoraUseBuiltinWordList = () =>
    answer(() => {
      askForBuiltinWordList();
      return 'done';
    });
  window.velmoraShowHelp = (topic) => answer(() => showHelp(String(topic)));
  window.velmoraExportProgress = () => answer(files.exportProgress);
  window.velmoraClassFolderChosen = () => answer(files.classFolderChosen);
  window.velmoraStoresSetAside = (count) =>
    answer(() => {
      if (Number(count) > 0) tellStoreTrouble();
      return 'noted';
    });
  window.velmoraBeforeClose = () =>
    answer(async () => {
      await storeBeforeClose();
      await files.flushClassFolder();
      return 'stored';
    });
}

// ---- What the page asks of the host ----

/** The requests, named as host/shell/host_requests.h names them. */
export const HOST_REQUESTS = {
  classFolder: 'classFolder',
  writeProgress: 'writeProgress',
  listClassFiles: 'listClassFiles',
  readClassFile: 'readClassFile',
} as const;

type Reply = Record<string, unknown>;
const isRecord = (v: unknown): v is Reply => v !== null && typeof v === 'object';
const isTime = (v: unknown): v is number | null => v === null || (typeof v === 'number' && Number.isFinite(v));

/** Whether the page runs in the desktop program, which answers requests. */
export const hostAnswers = () =>
  typeof window !== 'undefined' && window.webkit?.messageHandlers?.velmoraHost !== undefined;

/** The host's answer to a request: {ok: true, ...} or why not. No host, or an answer of another shape, is a failure too. */
async function ask(request: Record<string, unknown>): Promise<Reply> {
  const handler = window.webkit?.messageHandlers?.velmoraHost;
  if (!handler) throw new Error('the pages run without the desktop program');
  const reply = await handler.postMessage(request);
  if (!isRecord(reply) || typeof reply.ok !== 'boolean') throw new Error('the host gave no answer');
  if (!reply.ok) throw new Error(typeof reply.reason === 'string' ? reply.reason : 'the host refused');
  return reply;
}

export interface ClassFolderState {
  /** The folder as the teacher knows it; null while none is chosen. */
  readonly folder: string | null;
  /** Milliseconds since the epoch: since when writing there fails, and when it last worked. */
  readonly unreachableSince: number | null;
  readonly writtenAt: number | null;
  /** Files still to be written there. */
  readonly pending: number;
  /** Why the last write failed; "" while the folder takes them. */
  readonly problem: string;
}

/** How the class folder stands, or null where there is no host to ask. */
export async function classFolderState(): Promise<ClassFolderState | null> {
  if (!hostAnswers()) return null;
  const reply = await ask({ request: HOST_REQUESTS.classFolder });
  const { folder, unreachableSince, writtenAt, pending, problem } = reply;
  if (
    !(folder === null || typeof folder === 'string') ||
    !isTime(unreachableSince) ||
    !isTime(writtenAt) ||
    typeof pending !== 'number' ||
    typeof problem !== 'string'
  )
    throw new Error('the host gave no answer');
  return { folder, unreachableSince, writtenAt, pending, problem };
}

export interface ClassFileWrite {
  readonly learner: string;
  readonly name: string;
  readonly machine: string;
  readonly text: string;
}

/** Hands one learner's progress file to the host, which names it and writes it into the class folder. */
export async function writeClassProgress(file: ClassFileWrite): Promise<void> {
  await ask({ request: HOST_REQUESTS.writeProgress, ...file });
}

export interface ListedClassFile {
  readonly name: string;
  readonly size: number;
}

/** The progress files of the class folder. */
export async function listClassFiles(): Promise<{ folder: string; files: ListedClassFile[] }> {
  const { folder, files } = await ask({ request: HOST_REQUESTS.listClassFiles });
  if (typeof folder !== 'string' || !Array.isArray(files)) throw new Error('the host gave no answer');
  const listed = files.filter(
    (f): f is ListedClassFile => isRecord(f) && typeof f.name === 'string' && typeof f.size === 'number',
  );
  return { folder, files: listed.map(({ name, size }) => ({ name, size })) };
}

export type ClassFileText =
  | { readonly name: string; readonly size: number; readonly text: string }
  | { readonly name: string; readonly size: number; readonly problem: 'too-large' | 'not-text' };

/** One progress file of the class folder, by the name the list gave. */
export async function readClassFile(name: string): Promise<ClassFileText> {
  const reply = await ask({ request: HOST_REQUESTS.readClassFile, name });
  const { size, text, problem } = reply;
  if (typeof size !== 'number') throw new Error('the host gave no answer');
  if (typeof text === 'string') return { name, size, text };
  if (problem === 'too-large' || problem === 'not-text') return { name, size, problem };
  throw new Error('the host gave no answer');
}
