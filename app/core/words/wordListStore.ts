// A teacher's imported word list, kept in the web view's local storage beside the theme.
// It is kept checked: the import ran every rule before it was written, so a page load only
// makes sure the text is still what was written (a format line, a checksum, then the records
// as JSON [word, meaning, category] triples) instead of running the rules again. A kept list
// that no longer matches is dropped: the pages get the built-in list and the frame says so once.
import { pageStorage } from '../storage/pageStorage';

export const WORD_LIST_STORAGE_KEY = 'velmora-word-list';
/** Beside the list: the file it came from and its count, small enough for a menu to read. */
export const WORD_LIST_LABEL_KEY = 'velmora-word-list-label';
const FORMAT = 'velmora-word-list 1';
/** What an imported record without a category is filed under. */
export const DEFAULT_CATEGORY = 'Imported';

/** One record of the word list as the file holds it. */
export type DictionaryEntry = {
  word: string;
  verb: string;
  meaning: string;
  const: string;
  source: string;
  category: string;
};

/** One kept record: English word (may be empty), Karen meaning, category (empty for the default). */
export type KeptRecord = readonly [word: string, meaning: string, category: string];

/** 32-bit FNV-1a over UTF-16 units: cheap enough for every page load, and catches any edit. */
export function checksum(text: string): string {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
  }
  return (hash >>> 0).toString(16).padStart(8, '0');
}

/** The text kept in storage for a checked list. */
export function serialiseWordList(records: readonly KeptRecord[]): string {
  const body = JSON.stringify(records);
  return `${FORMAT}\n${checksum(body)}\n${body}`;
}

function isKeptRecord(item: unknown): item is KeptRecord {
  return Array.isArray(item) && item.length === 3 && item.every((member) => typeof member === 'string');
}

/** The records of a kept text, or null when it is not one this program wrote unchanged. */
export function parseKeptWordList(text: string): DictionaryEntry[] | null {
  const first = text.indexOf('\n');
  const second = text.indexOf('\n', first + 1);
  if (first === -1 || second === -1 || text.slice(0, first) !== FORMAT) return null;
  const body = text.slice(second + 1);
  if (text.slice(first + 1, second) !== checksum(body)) return null;
  let value: unknown;
  try {
    value = JSON.parse(body);
  } catch {
    return null;
  }
  if (!Array.isArray(value) || !value.every(isKeptRecord)) return null;
  return value.map(([word, meaning, category]: KeptRecord) => ({
    word,
    verb: '',
    meaning,
    const: '',
    source: '',
    category: category === '' ? DEFAULT_CATEGORY : category,
  }));
}

let damagedNotice = false;
const noticeListeners = new Set<() => void>();

/** Calls `listener` when a kept list is found damaged; returns the unsubscribe. */
export function onDamagedWordList(listener: () => void): () => void {
  noticeListeners.add(listener);
  return () => noticeListeners.delete(listener);
}

/** True once after a kept list was found damaged on this page; the notice is shown once. */
export function takeDamagedNotice(): boolean {
  const pending = damagedNotice;
  damagedNotice = false;
  return pending;
}

/**
 * The kept list's records, or null when there is none (or no storage). A damaged one is
 * removed so the built-in list serves from now on, and a one-time notice is raised.
 */
export function readKeptWordList(storage: Storage | null = pageStorage()): DictionaryEntry[] | null {
  let text: string | null;
  try {
    text = storage?.getItem(WORD_LIST_STORAGE_KEY) ?? null;
  } catch {
    return null;
  }
  if (text === null) return null;
  const records = parseKeptWordList(text);
  if (records !== null) return records;
  try {
    storage?.removeItem(WORD_LIST_STORAGE_KEY);
    storage?.removeItem(WORD_LIST_LABEL_KEY);
  } catch {
    // Nothing more to do: the built-in list serves all the same.
  }
  damagedNotice = true;
  for (const listener of noticeListeners) listener();
  return null;
}

/** What names a teacher's list on the pages: its file's name and its number of words. */
export interface KeptListLabel {
  readonly file: string;
  readonly words: number;
}

function isLabel(value: unknown): value is KeptListLabel {
  if (value === null || typeof value !== 'object') return false;
  const { file, words } = value as Record<string, unknown>;
  return typeof file === 'string' && typeof words === 'number' && Number.isInteger(words) && words >= 0;
}

/**
 * The label of the kept list, without reading the list itself: null when no list is kept, a
 * label without a file name when the list was kept before labels were (or the label is lost).
 */
export function readKeptLabel(storage: Storage | null = pageStorage()): KeptListLabel | null {
  try {
    if (storage?.getItem(WORD_LIST_STORAGE_KEY) == null) return null;
    const value: unknown = JSON.parse(storage.getItem(WORD_LIST_LABEL_KEY) ?? 'null');
    return isLabel(value) ? value : { file: '', words: 0 };
  } catch {
    return { file: '', words: 0 };
  }
}

/**
 * Writes a checked list's kept text and its label; the message of the failure when storage
 * refuses the list. A label that does not fit is left out: the list serves all the same.
 */
export function keepWordList(
  text: string,
  storage: Storage | null = pageStorage(),
  label: KeptListLabel = { file: '', words: 0 },
): string | null {
  if (storage === null) return 'this page has no storage to keep it in';
  try {
    storage.setItem(WORD_LIST_STORAGE_KEY, text);
  } catch (error) {
    const name = error instanceof Error || error instanceof DOMException ? error.name : '';
    return name === 'QuotaExceededError'
      ? 'the storage of the program is full'
      : `storage refused it (${error instanceof Error ? error.message : String(error)})`;
  }
  try {
    // The old label goes first, so a new one that does not fit leaves none rather than a wrong one.
    storage.removeItem(WORD_LIST_LABEL_KEY);
    storage.setItem(WORD_LIST_LABEL_KEY, JSON.stringify(label));
  } catch {
    // The pages then name it "an imported list".
  }
  return null;
}

/** Goes back to the built-in list. */
export function forgetWordList(storage: Storage | null = pageStorage()): void {
  try {
    storage?.removeItem(WORD_LIST_STORAGE_KEY);
    storage?.removeItem(WORD_LIST_LABEL_KEY);
  } catch {
    // No storage means no kept list either.
  }
}
