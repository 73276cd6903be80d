// Where the class page reads from, and what to do where it has nothing to read.
import { BROWSER_EDITION } from '../frame/platform';
import type { FolderStatus } from './useClassReading';

export const NO_FOLDER =
  'No class folder is chosen on this computer. File › Class Folder… chooses the folder the computers of the class share; progress files can also be opened or dropped here.';
export const BROWSER_SOURCE =
  'Open the progress files the learners exported (Export Progress… in each learner’s menu), or drop them on this page.';

export function ClassSource({ folder }: { folder: FolderStatus }) {
  if (BROWSER_EDITION) return <p class="class-source">{BROWSER_SOURCE}</p>;
  if (folder.kind === 'none') return <p class="class-source">{NO_FOLDER}</p>;
  if (folder.kind === 'unreachable')
    return (
      <p class="class-source class-source-problem" role="status">
        The class folder cannot be read ({folder.reason}). Files opened or dropped here are still shown.
      </p>
    );
  return (
    <p class="class-source">
      From the class folder <bdi class="class-folder">{folder.folder}</bdi>, read again each time this page is shown and
      on Refresh; files opened or dropped here are added.
    </p>
  );
}
