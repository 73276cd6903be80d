// The one-time notice that kept progress could not be read. Any page may find the
// store in trouble; the progress page tells the learner once and then keeps quiet
// until the store works again.
export const NOTICE_STORAGE_KEY = 'velmora-progress-notice';

// "pending": the store failed on this run, to be read or to be written; "lost": what it held
// could not be read at all (the host set the database aside).
type NoticeState = 'pending' | 'lost' | 'shown';

/** What the learner is told: progress that could not be read (it starts empty), or not saved yet. */
export type StoreNotice = 'unreadable' | 'unsaved';

function read(): string | null {
  try {
    return localStorage.getItem(NOTICE_STORAGE_KEY);
  } catch {
    return null;
  }
}

function write(state: NoticeState | null) {
  try {
    if (state === null) localStorage.removeItem(NOTICE_STORAGE_KEY);
    else localStorage.setItem(NOTICE_STORAGE_KEY, state);
  } catch {
    // Without local storage the notice may show again; nothing else depends on it.
  }
}

/** The store could not be used, or was rebuilt empty: the learner is to be told, unless already told. */
export function markStoreTrouble() {
  if (read() !== 'shown') write('pending');
}

/** What the store held could not be read: the learner is told, whatever they were told before. */
export function tellStoreTrouble() {
  write('lost');
}

/**
 * Called by the progress page once it has read the store: what to tell the learner now, if
 * anything. A store that read was only not written to (a full disk). A store that reads again
 * clears a notice already shown, so a later fault is told again.
 */
export function takeNotice(storeOk: boolean): StoreNotice | null {
  const state = read();
  if (state === 'pending' || state === 'lost') {
    write('shown');
    return state === 'pending' && storeOk ? 'unsaved' : 'unreadable';
  }
  if (state === 'shown' && storeOk) write(null);
  return null;
}

export const SET_ASIDE_STORAGE_KEY = 'velmora-progress-set-aside';

/** Records that did not read were moved out of the store (setAside.ts): the learner is told once how many. */
export function markSetAside(records: number) {
  try {
    const before = Number(localStorage.getItem(SET_ASIDE_STORAGE_KEY)) || 0;
    localStorage.setItem(SET_ASIDE_STORAGE_KEY, String(before + records));
  } catch {
    // Without local storage the learner is not told; the records are set aside all the same.
  }
}

/** How many records were set aside since the learner was last told; telling clears it. */
export function takeSetAside(): number {
  try {
    const records = Number(localStorage.getItem(SET_ASIDE_STORAGE_KEY)) || 0;
    localStorage.removeItem(SET_ASIDE_STORAGE_KEY);
    return records;
  } catch {
    return 0;
  }
}
