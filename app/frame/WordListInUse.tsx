// The small line on the learn and games menus while a teacher's list is in use, so nobody
// wonders why the words differ from the built-in ones. Read after hydration: the prerendered
// menu knows of no storage.
import { useEffect, useState } from 'preact/hooks';
import { readKeptLabel, type KeptListLabel } from '../core/words/wordListStore';
import { Outside } from '../core/ui/OutsideText';
import { MENU_COMMANDS } from './platform';
import { capitalised } from './WordListMessages';

/** The line's parts for a kept list's label: the list's name (from outside) and what follows it. */
function lineParts({ file, words }: KeptListLabel) {
  const count = words > 0 ? ` (${words.toLocaleString('en-US')} ${words === 1 ? 'word' : 'words'})` : '';
  return {
    name: file === '' ? 'an imported list' : file,
    rest: `${count}. ${capitalised(MENU_COMMANDS.builtIn)} goes back to the list the program came with.`,
  };
}

/** The line's text for a kept list's label. */
export function wordListInUseText(label: KeptListLabel): string {
  const { name, rest } = lineParts(label);
  return `Word list in use: ${name}${rest}`;
}

export function WordListInUse() {
  const [label, setLabel] = useState<KeptListLabel | null>(null);
  useEffect(() => setLabel(readKeptLabel()), []);
  if (label === null) return null;
  const { name, rest } = lineParts(label);
  return (
    <p class="menu-word-list" data-word-list-in-use>
      Word list in use: <Outside text={name} />
      {rest}
    </p>
  );
}
