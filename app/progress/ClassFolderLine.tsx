// Where this computer's progress also goes: the class folder, once one is chosen, and since
// when it cannot be reached (a stick pulled out, a share offline), while what is typed waits.
import { useEffect, useState } from 'preact/hooks';
import { formatWhen } from '../core/progress/analysis';
import { classFolderState, type ClassFolderState } from '../frame/hostBridge';
import { CLASS_FOLDER_POLL_MS } from '../frame/progressFiles';

function useClassFolderState(): ClassFolderState | null {
  const [state, setState] = useState<ClassFolderState | null>(null);
  useEffect(() => {
    let live = true;
    const ask = () =>
      void classFolderState()
        .catch(() => null)
        .then((read) => live && setState(read));
    ask();
    const timer = setInterval(ask, CLASS_FOLDER_POLL_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, []);
  return state;
}

/** What the line says: null where there is no class folder. */
export function classFolderText(state: ClassFolderState | null): { text: string; problem: boolean } | null {
  if (!state?.folder) return null;
  const folder = `the class folder ${state.folder}`;
  if (state.unreachableSince !== null)
    return {
      text: `Your progress cannot be written to ${folder} since ${formatWhen(state.unreachableSince)} (${state.problem}). It is kept on this computer and written there once the folder can be reached.`,
      problem: true,
    };
  if (state.pending > 0) return { text: `Writing your progress to ${folder}…`, problem: false };
  if (state.writtenAt !== null)
    return { text: `Your progress was written to ${folder} at ${formatWhen(state.writtenAt)}.`, problem: false };
  return { text: `Your progress is written to ${folder} after each session.`, problem: false };
}

export function ClassFolderLine() {
  const said = classFolderText(useClassFolderState());
  if (!said) return null;
  return (
    <p class={`prog-class-folder${said.problem ? ' prog-class-folder-problem' : ''}`} role="status">
      {said.text}
    </p>
  );
}
