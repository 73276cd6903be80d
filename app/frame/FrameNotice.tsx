// A message of the frame's own about a command that could not be done (File › Export Progress…
// with nobody chosen yet), shown over whichever page took the command.
import { useEffect, useState } from 'preact/hooks';
import { WordListDialog } from './WordListDialog';

export interface FrameNotice {
  readonly title: string;
  readonly text: string;
}

const listeners = new Set<(notice: FrameNotice) => void>();

export function showFrameNotice(notice: FrameNotice) {
  for (const listener of listeners) listener(notice);
}

export function FrameNotices() {
  const [notice, setNotice] = useState<FrameNotice | null>(null);
  useEffect(() => {
    listeners.add(setNotice);
    return () => void listeners.delete(setNotice);
  }, []);
  if (!notice) return null;
  return (
    <WordListDialog title={notice.title} tone="problem" onClose={() => setNotice(null)}>
      <p>{notice.text}</p>
    </WordListDialog>
  );
}
