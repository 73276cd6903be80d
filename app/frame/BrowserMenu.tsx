// The browser edition's menu: what the desktop program's File and Help menus give, beside the
// theme toggle. A word list (or a document to type) can also be dropped on the window. Keys
// pressed in the menu stay in it: the typing pages listen on the window.
import { useEffect, useId, useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { ImportFile } from '../core/words/importChecks';
import { typingOnScreen } from '../core/input/useKeys';
import type { Route } from '../routes';
import { NO_OFFERS, watchOffers, type EditionOffers } from './editionOffers';
import { LineIcon } from './icons';
import { MENU_ITEMS, pageHref } from './platform';
import { exportProgress } from './progressFiles';
import { askForBuiltinWordList, importTextFile, importWordListFile } from './wordListCommands';
import { WordListDialog } from './WordListDialog';
import './browser-menu.css';

/**
 * Files past these are refused by their size without being read, as the desktop program does
 * (the imports' IMPORT_LIMITS.fileBytes and TEXT_LIMITS.documentBytes: a document may hold pictures).
 */
export const READ_LIMITS = { 'word-list': 2 * 1024 * 1024, text: 8 * 1024 * 1024 } as const;

type ImportKind = keyof typeof READ_LIMITS;

/** A file the learner chose or dropped, as the imports check it: read up to the limit of its kind. */
export async function readChosenFile(file: File, kind: ImportKind): Promise<ImportFile> {
  const unread = { name: file.name, size: file.size, bytes: new Uint8Array() };
  if (file.size > READ_LIMITS[kind]) return unread;
  try {
    return { ...unread, bytes: new Uint8Array(await file.arrayBuffer()) };
  } catch (failure) {
    return { ...unread, error: failure instanceof Error ? failure.message : String(failure) };
  }
}

/** The two imports: their menu items, and the hidden file inputs the items open. */
const FILE_INPUTS = [
  {
    kind: 'word-list',
    item: MENU_ITEMS.importList,
    label: 'Word list file',
    accept:
      '.xlsx,.ods,.csv,.tsv,.txt,.json,application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,' +
      'application/vnd.oasis.opendocument.spreadsheet,text/csv,text/tab-separated-values,text/plain,application/json',
    importFile: importWordListFile,
  },
  {
    kind: 'text',
    item: MENU_ITEMS.importText,
    label: 'Text file',
    accept:
      '.docx,.odt,.txt,application/vnd.openxmlformats-officedocument.wordprocessingml.document,' +
      'application/vnd.oasis.opendocument.text,text/plain',
    importFile: importTextFile,
  },
] as const;

/** What a dropped file is imported as: a document by its name is a text to type, anything else a word list. */
export const droppedKind = (name: string): ImportKind => (/\.(docx|odt)$/i.test(name) ? 'text' : 'word-list');
const UPDATE_OFFERED_KEY = 'velmora-update-offered';

function MenuIcon() {
  return (
    <LineIcon size={20}>
      <path d="M4 6h16M4 12h16M4 18h16" />
    </LineIcon>
  );
}

/** Offered once a session, and only where no round or exercise is under way. */
function shouldOfferUpdate(): boolean {
  if (typingOnScreen()) return false;
  try {
    if (sessionStorage.getItem(UPDATE_OFFERED_KEY) !== null) return false;
    sessionStorage.setItem(UPDATE_OFFERED_KEY, '1');
  } catch {
    // Without session storage it is offered on each page that may show it.
  }
  return true;
}

function useOffers(): EditionOffers {
  const [offers, setOffers] = useState<EditionOffers>(NO_OFFERS);
  useEffect(() => watchOffers(setOffers), []);
  return offers;
}

/** Dropping a file anywhere on the window imports it: a document as a text, else as a word list. */
function useDroppedFiles() {
  useEffect(() => {
    const over = (event: DragEvent) => {
      if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
    };
    const drop = (event: DragEvent) => {
      const file = event.dataTransfer?.files[0];
      // A page that reads dropped files itself (the class page) has taken them.
      if (!file || event.defaultPrevented) return;
      event.preventDefault();
      const kind = droppedKind(file.name);
      void readChosenFile(file, kind).then(kind === 'text' ? importTextFile : importWordListFile);
    };
    window.addEventListener('dragover', over);
    window.addEventListener('drop', drop);
    return () => {
      window.removeEventListener('dragover', over);
      window.removeEventListener('drop', drop);
    };
  }, []);
}

interface Item {
  readonly label: string;
  readonly act: () => void;
}

export function BrowserMenu({ route }: { route: Route }) {
  const [open, setOpen] = useState(false);
  const [about, setAbout] = useState(false);
  const [updateShown, setUpdateShown] = useState(false);
  const offers = useOffers();
  const menuId = useId();
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const fileInputs = useRef(new Map<string, HTMLInputElement>());
  useDroppedFiles();

  useEffect(() => {
    if (offers.update && shouldOfferUpdate()) setUpdateShown(true);
  }, [offers.update]);

  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) button.current?.focus();
  };
  const go = (path: string) => window.location.assign(pageHref(path));
  const items: Item[] = [
    ...FILE_INPUTS.map(({ kind, item }) => ({ label: item, act: () => fileInputs.current.get(kind)?.click() })),
    { label: MENU_ITEMS.builtIn, act: askForBuiltinWordList },
    { label: MENU_ITEMS.exportProgress, act: () => void exportProgress() },
    { label: 'Class Progress', act: () => go('/class/') },
    { label: 'Word List Format', act: () => go('/help/word-list/') },
    { label: 'Progress File Format', act: () => go('/help/progress-file/') },
    { label: 'Velmora Keyboard Chart', act: () => go('/help/keyboard-chart/') },
    { label: 'About Velmora Typing Tutor', act: () => setAbout(true) },
    ...(offers.install ? [{ label: 'Install as an App\u2026', act: offers.install }] : []),
    ...(offers.update ? [{ label: 'Reload for the New Version', act: offers.update }] : []),
  ];

  // Before the next key can arrive: the first item has the focus as soon as the menu is drawn.
  useLayoutEffect(() => {
    if (open) menu.current?.querySelector<HTMLElement>('[role="menuitem"]')?.focus();
  }, [open]);

  useEffect(() => {
    if (!open) return undefined;
    const outside = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!menu.current?.contains(target) && !button.current?.contains(target)) setOpen(false);
    };
    window.addEventListener('pointerdown', outside);
    return () => window.removeEventListener('pointerdown', outside);
  }, [open]);

  const moveFocus = (event: KeyboardEvent) => {
    event.stopPropagation();
    const entries = [...(menu.current?.querySelectorAll<HTMLElement>('[role="menuitem"]') ?? [])];
    const at = entries.indexOf(document.activeElement as HTMLElement);
    const to: Record<string, number> = {
      ArrowDown: (at + 1) % entries.length,
      ArrowUp: (at - 1 + entries.length) % entries.length,
      Home: 0,
      End: entries.length - 1,
    };
    if (event.key in to) {
      event.preventDefault();
      entries[to[event.key]]?.focus();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      close(true);
    } else if (event.key === 'Tab') {
      close(false);
    }
  };

  const chosen = (input: HTMLInputElement, kind: ImportKind, importFile: (file: ImportFile) => Promise<string>) => {
    const file = input.files?.[0];
    if (!file) return;
    input.value = '';
    void readChosenFile(file, kind).then(importFile);
  };

  return (
    <>
      <button
        ref={button}
        type="button"
        class="browser-menu-button"
        aria-label="Menu"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={menuId}
        data-update={offers.update ? '' : undefined}
        onClick={() => setOpen((o) => !o)}
      >
        <MenuIcon />
      </button>
      {open && (
        <div ref={menu} id={menuId} class="browser-menu" role="menu" aria-label="Menu" onKeyDown={moveFocus}>
          {items.map(({ label, act }) => (
            <button
              key={label}
              type="button"
              role="menuitem"
              class="browser-menu-item"
              tabIndex={-1}
              onClick={() => {
                close(true);
                act();
              }}
            >
              {label}
            </button>
          ))}
        </div>
      )}
      {FILE_INPUTS.map(({ kind, label, accept, importFile }) => (
        <input
          key={kind}
          ref={(input) => {
            if (input) fileInputs.current.set(kind, input);
            else fileInputs.current.delete(kind);
          }}
          type="file"
          accept={accept}
          class="browser-menu-file"
          aria-label={label}
          data-import={kind}
          onChange={(event) => chosen(event.currentTarget, kind, importFile)}
        />
      ))}
      {updateShown && offers.update && (
        <div class="browser-update" role="status">
          <span>A new version of Velmora Typing Tutor is ready.</span>
          <button type="button" class="modern-button button-primary" onClick={offers.update}>
            Reload
          </button>
          <button type="button" class="modern-button button-secondary" onClick={() => setUpdateShown(false)}>
            Later
          </button>
        </div>
      )}
      {about && <AboutDialog route={route} onClose={() => setAbout(false)} />}
    </>
  );
}

function AboutDialog({ route, onClose }: { route: Route; onClose: () => void }) {
  const notices = route === '/help/notices/' ? null : pageHref('/help/notices/');
  return (
    <WordListDialog
      title="Velmora Typing Tutor"
      tone="ok"
      picture={<img src={pageHref('/icons/icon-128.png')} width={64} height={64} alt="" />}
      onClose={onClose}
    >
      <p>Version {import.meta.env.VELMORA_VERSION}</p>
      <p>
        Teaches East Pwo Karen learners to type Unicode Myanmar script on an ordinary US keyboard with the Velmora key
        mapping.
      </p>
      <p>
        Free software under the MIT licence. It bundles the Padauk font by SIL International (SIL Open Font License 1.1)
        and the packages named in the notices.
        {notices !== null && (
          <>
            {' '}
            <a href={notices}>Licences and Notices</a>
          </>
        )}
      </p>
    </WordListDialog>
  );
}
