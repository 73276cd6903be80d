// The texts a teacher or learner brought, kept across runs in the web view's IndexedDB: a
// school reader can pass local storage's quota. A text is one record, written in one
// transaction, so a crash leaves it whole or absent, never half-written. Only the checked text
// is kept; its exercises are cut when a page first shows it, so a better cutting applies to
// texts brought earlier and listing the texts cuts none. Every call opens its own short-lived
// connection.
import type { DBSchema, IDBPDatabase } from 'idb';
import { openDatabase, withConnection, withTimeout } from '../storage/database';
import { uniqueId } from '../storage/uniqueId';
import { clipName } from './textImport';
import { textExercises } from './textExercises';

export const TEXTS_DB = 'velmora-texts';
/** Raised with every change of the store below. */
export const TEXTS_DB_VERSION = 1;
/** Texts kept at most; a teacher's term of readers fits many times over. */
export const MAX_TEXTS = 200;

export interface StoredText {
  readonly id: string;
  readonly name: string;
  /** The checked text, one line per line of the original. */
  readonly text: string;
  /** Milliseconds since the epoch; texts are listed in the order they came. */
  readonly addedAt: number;
}

interface TextsSchema extends DBSchema {
  texts: { key: string; value: StoredText };
}

const STORE_NAME = 'the store of texts';

const open = () =>
  openDatabase<TextsSchema>(
    TEXTS_DB,
    TEXTS_DB_VERSION,
    (opened) => {
      if (!opened.objectStoreNames.contains('texts')) opened.createObjectStore('texts', { keyPath: 'id' });
    },
    STORE_NAME,
  );

function withStore<T>(work: (db: IDBPDatabase<TextsSchema>) => Promise<T>): Promise<T> {
  return withConnection(open, (db) => withTimeout(work(db), STORE_NAME));
}

/** A stored value as a text, or null for anything else a damaged or foreign store holds. */
function asStoredText(value: unknown): StoredText | null {
  if (value === null || typeof value !== 'object') return null;
  const v = value as Record<string, unknown>;
  if (typeof v.id !== 'string' || typeof v.name !== 'string' || typeof v.text !== 'string') return null;
  return { id: v.id, name: v.name, text: v.text, addedAt: typeof v.addedAt === 'number' ? v.addedAt : 0 };
}

/** The texts among stored values, passing over what is not one. */
const storedTexts = (values: readonly unknown[]) => values.map(asStoredText).filter((t): t is StoredText => t !== null);

// Each text read is cut once, and again only when it is read again after a change.
const cut = new WeakMap<StoredText, readonly string[]>();

/** A kept text's exercises, in order. */
export function exercisesOf(text: StoredText): readonly string[] {
  let exercises = cut.get(text);
  if (exercises === undefined) {
    exercises = textExercises(text.text);
    cut.set(text, exercises);
  }
  return exercises;
}

/** Every text kept, in the order they came. */
export async function loadTexts(): Promise<StoredText[]> {
  const values = await withStore((db) => db.getAll('texts'));
  return storedTexts(values)
    .filter((t) => t.text !== '')
    .sort((a, b) => a.addedAt - b.addedAt || a.id.localeCompare(b.id));
}

/** A name not yet taken: "Song", then "Song (2)", "Song (3)"; a taken "Song (2)" goes on to "Song (3)". */
export function freeName(name: string, taken: readonly string[]): string {
  const names = new Set(taken);
  if (!names.has(name)) return name;
  const numbered = /^(.*) \((\d+)\)$/.exec(name);
  const base = numbered ? numbered[1] : name;
  for (let n = numbered ? Number(numbered[2]) + 1 : 2; ; n++) {
    const candidate = `${base} (${n})`;
    if (!names.has(candidate)) return candidate;
  }
}

export class TooManyTexts extends Error {
  constructor() {
    super(`at most ${MAX_TEXTS} texts are kept: remove one first`);
  }
}

/** Keeps a checked text under a name no other text has; gives it back as kept. */
export async function addText(name: string, text: string, now = Date.now()): Promise<StoredText> {
  return withStore(async (db) => {
    const tx = db.transaction('texts', 'readwrite');
    const all = storedTexts(await tx.store.getAll());
    if (all.length >= MAX_TEXTS) throw new TooManyTexts();
    const stored: StoredText = {
      id: uniqueId(),
      name: freeName(
        name,
        all.map((t) => t.name),
      ),
      text,
      addedAt: now,
    };
    await tx.store.add(stored);
    await tx.done;
    return stored;
  });
}

/** Gives a text another name, made unique like a new one's; null when the name is blank or the text gone. */
export async function renameText(id: string, name: string): Promise<string | null> {
  const wanted = clipName(name);
  if (wanted === '') return null;
  return withStore(async (db) => {
    const tx = db.transaction('texts', 'readwrite');
    const all = storedTexts(await tx.store.getAll());
    const found = all.find((t) => t.id === id);
    if (found === undefined) return null;
    const named = freeName(
      wanted,
      all.filter((t) => t.id !== id).map((t) => t.name),
    );
    await tx.store.put({ ...found, name: named });
    await tx.done;
    return named;
  });
}

export async function removeText(id: string): Promise<void> {
  await withStore((db) => db.delete('texts', id));
}
