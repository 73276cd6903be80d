// Everything the desktop host calls in the page, installed in one place. The host's menus and its
// close call these names on window (host/shell/page_commands.h names them on its side) with the
// arguments by name, and read back one answer shape. The page asks nothing of the host yet.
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

declare global {
  interface Window {
    velmoraImportWordList?: ChosenFileCommand;
    velmoraImportText?: ChosenFileCommand;
    velmoraUseBuiltinWordList?: () => Promise<HostAnswer>;
    velmoraShowHelp?: (topic: string) => Promise<HostAnswer>;
    /** The host moved damaged databases aside before the page opened them: the learner is told once. */
    velmoraStoresSetAside?: (count: number) => Promise<HostAnswer>;
    /** Settles once what was typed is stored; the host closes the window after it. */
    velmoraBeforeClose?: () => Promise<HostAnswer>;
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

/** Makes the host's commands callable on this page. */
export function installHostBridge(): void {
  window.velmoraImportWordList = (name, size, data, error) => answer(() => importWordList(name, size, data, error));
  window.velmoraImportText = (name, size, data, error) => answer(() => importText(name, size, data, error));
  window.velmoraUseBuiltinWordList = () =>
    answer(() => {
      askForBuiltinWordList();
      return 'done';
    });
  window.velmoraShowHelp = (topic) => answer(() => showHelp(String(topic)));
  window.velmoraStoresSetAside = (count) =>
    answer(() => {
      if (Number(count) > 0) tellStoreTrouble();
      return 'noted';
    });
  window.velmoraBeforeClose = () =>
    answer(async () => {
      await storeBeforeClose();
      return 'stored';
    });
}
