// The dictionary word list: the two load forms the pages use and the two shared reductions.
// The loads take a teacher's imported list when one is kept, else the built-in one, and say
// which, for the pages that name the list in use. Pure logic apart from the request and storage, both injectable for fixtures.
import { keyOutputs } from '../keyboard/keymap';
import { pageStorage } from '../storage/pageStorage';
import { readKeptLabel, readKeptWordList } from './wordListStore';

// From the folder the pages were published in: the site's root for the desktop program (and
// for the build's own checks, which run outside Vite).
export const WORD_LIST_PATH = `${import.meta.env?.BASE_URL ?? '/'}englishtopwo.json`;

/** A parsed record as it arrived: members may be missing or of any type. */
export type WordRecord = { readonly [member: string]: unknown };

/** A record kept by the plain load: whole, its meaning a string that is not blank (and not trimmed). */
export type KeptEntry = WordRecord & { readonly meaning: string };

/** The part of a fetch response the loads read. */
export interface WordListResponse {
  readonly ok: boolean;
  readonly status: number;
  json(): Promise<unknown>;
}

export type FetchWordList = (path: string) => Promise<WordListResponse>;

export type LoadFailure =
  { readonly kind: 'status'; readonly status: number } | { readonly kind: 'error'; readonly message?: string };

export interface WordListLoad {
  /** The page's teardown calls this; a load that completes afterwards touches nothing. */
  cancel: () => void;
  /** Settles when the load has ended, whatever its outcome (tests await it). */
  readonly done: Promise<void>;
}

/** The list a page draws from: a teacher's file (its name, "" when unknown) or, as null, the built-in list. */
export interface WordListSource {
  readonly file: string | null;
  /** Records with a meaning. */
  readonly words: number;
}

export interface GuardedLoadOptions<T> {
  /** The page's own selection, run once on the parsed records. */
  derive: (records: WordRecord[], source: WordListSource) => T;
  /** Installs the derived content; not called when the load fails or the page has closed. */
  apply: (content: T) => void;
  /** Only for a page that reports failures; the others keep their built-in content silently. */
  onFailure?: (failure: LoadFailure) => void;
  fetch?: FetchWordList;
  /** Where an imported list is kept; the page's local storage unless given. */
  storage?: Storage | null;
}

export interface PlainLoadOptions {
  /** Called once in every outcome (an empty list on failure) unless the page has closed; clears the loading flag. */
  onDone: (entries: KeptEntry[], source: WordListSource) => void;
  fetch?: FetchWordList;
  /** Where an imported list is kept; the page's local storage unless given. */
  storage?: Storage | null;
}

// Looked up at call time so a stubbed global fetch is honoured.
const defaultFetch: FetchWordList = (path) => fetch(path);

function storageOf(options: { storage?: Storage | null }): Storage | null {
  return options.storage === undefined ? pageStorage() : options.storage;
}

/** The parsed body as records; throws when it is not an array of objects. */
export function toRecords(value: unknown): WordRecord[] {
  if (!Array.isArray(value)) throw new TypeError('The word list is not an array');
  for (const item of value) {
    if (item === null || typeof item !== 'object' || Array.isArray(item)) {
      throw new TypeError('The word list holds an item that is not a record');
    }
  }
  return value as WordRecord[];
}

/** A record's meaning, with a missing, null or non-string member read as the empty string. */
export function meaningOf(record: WordRecord): string {
  const meaning = record.meaning;
  return typeof meaning === 'string' ? meaning : '';
}

/** A record's English headword, or the empty string. */
export function wordOf(record: WordRecord): string {
  const word = record.word;
  return typeof word === 'string' ? word : '';
}

/** Trimmed meanings in order of first occurrence, blanks and repeats skipped; `accept` adds a page's condition. */
export function distinctMeanings(
  records: readonly WordRecord[],
  accept: (meaning: string) => boolean = () => true,
): string[] {
  const taken = new Set<string>();
  const result: string[] = [];
  for (const record of records) {
    const meaning = meaningOf(record).trim();
    if (meaning === '' || taken.has(meaning) || !accept(meaning)) continue;
    taken.add(meaning);
    result.push(meaning);
  }
  return result;
}

/** The key outputs that occur in the list, in order of discovery: by record in file order, then by key order. */
export function keyOutputInventory(records: readonly WordRecord[], keys: readonly string[]): string[] {
  const candidates = keyOutputs(keys);
  const found = new Set<string>();
  for (const record of records) {
    if (found.size === candidates.length) break;
    const meaning = meaningOf(record).trim();
    if (meaning === '') continue;
    for (const candidate of candidates) {
      if (!found.has(candidate) && meaning.includes(candidate)) found.add(candidate);
    }
  }
  return [...found];
}

/** The records the plain load keeps: whole, in file order, duplicates included. */
export function keptEntries(records: readonly WordRecord[]): KeptEntry[] {
  return records.filter((record): record is KeptEntry => meaningOf(record).trim() !== '');
}

/** Which list the records came from: the kept one's label, or the built-in list. */
function sourceOf(kept: boolean, words: number, storage: Storage | null): WordListSource {
  return { file: kept ? (readKeptLabel(storage)?.file ?? '') : null, words };
}

function failureOf(error: unknown): LoadFailure {
  const message = error instanceof Error && error.message !== '' ? error.message : undefined;
  return message === undefined ? { kind: 'error' } : { kind: 'error', message };
}

/**
 * Guarded load: request the list, give up quietly on a status outside 200-299 or any failure,
 * otherwise derive the page's content and apply it unless the page has closed meanwhile.
 */
export function startGuardedLoad<T>(options: GuardedLoadOptions<T>): WordListLoad {
  const fetchList = options.fetch ?? defaultFetch;
  let cancelled = false;
  const fail = (failure: LoadFailure) => {
    if (!cancelled) options.onFailure?.(failure);
  };
  const done = (async () => {
    try {
      const storage = storageOf(options);
      let records: WordRecord[] | null = readKeptWordList(storage);
      const kept = records !== null;
      if (records === null) {
        const response = await fetchList(WORD_LIST_PATH);
        if (!response.ok) {
          fail({ kind: 'status', status: response.status });
          return;
        }
        records = toRecords(await response.json());
      }
      const content = options.derive(records, sourceOf(kept, keptEntries(records).length, storage));
      if (cancelled) return;
      options.apply(content);
    } catch (error) {
      fail(failureOf(error));
    }
  })();
  return {
    cancel: () => {
      cancelled = true;
    },
    done,
  };
}

/**
 * Plain load: request the list and parse the body whatever the status; keep the records with a
 * meaning that is not blank. Any failure yields an empty list.
 */
export function startPlainLoad(options: PlainLoadOptions): WordListLoad {
  const fetchList = options.fetch ?? defaultFetch;
  let cancelled = false;
  const done = (async () => {
    let entries: KeptEntry[];
    const storage = storageOf(options);
    let kept: WordRecord[] | null = null;
    try {
      kept = readKeptWordList(storage);
      entries = keptEntries(kept ?? toRecords(await (await fetchList(WORD_LIST_PATH)).json()));
    } catch {
      entries = [];
    }
    if (!cancelled) options.onDone(entries, sourceOf(kept !== null, entries.length, storage));
  })();
  return {
    cancel: () => {
      cancelled = true;
    },
    done,
  };
}
