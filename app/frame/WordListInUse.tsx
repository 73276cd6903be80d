// The small line on the learn and games menus while a teacher's list is in use, so nobody
// wonders why the words differ from the built-in ones. Read after hydration: the prerendered
// menu knows of no storage.
import { useEffect, useState } from 'preact/hooks';
import { readKeptLabel, type KeptListLabel } from '../core/words/wordListStore';
import { KarenText } from '../core/ui/KarenText';
import { isolated } from '../core/words/outsideText';
import { MENU_COMMANDS } from './platform';
import { capitalised } from './WordListMessages';

/** The line's text for a kept list's label. */
export function wordListInUseText({ file, words }: KeptListLabel): string {
  const name = file === '' ? 'an imported list' : isolated(file);
  const count = words > 0 ? ` (${words.toLocaleString('en-US')} ${words === 1 ? 'word' : 'words'})` : '';
  return `Word list in use: ${name}${count}. ${capitalised(MENU_COMMANDS.builtIn)} goes back to the list the program came with.`;
}

export function WordListInUse() {
  const [label, setLabel] = useState<KeptListLabel | null>(null);
  useEffect(() => setLabel(readKeptLabel()), []);
  if (label === null) return null;
  return (
    <p class="menu-word-list" data-word-list-in-use>
      <KarenText text={wordListInUseText(label)} />
    </p>
  );
}
