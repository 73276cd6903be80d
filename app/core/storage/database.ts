// The web view's IndexedDB as the stores use it: a connection of their own for each call, so
// no page is left holding a database, and a bound on every wait, so a store that does not
// answer counts as unavailable instead of holding a page.
import { openDB, type DBSchema, type IDBPDatabase, type OpenDBCallbacks } from 'idb';

/** A store that does not answer within this time counts as unavailable. */
export const STORE_TIMEOUT_MS = 4000;

/** The promise, or a failure naming `store` once it has not settled within STORE_TIMEOUT_MS. */
export function withTimeout<T>(promise: Promise<T>, store: string): Promise<T> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${store} did not answer`)), STORE_TIMEOUT_MS);
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (error: unknown) => {
        clearTimeout(timer);
        reject(error instanceof Error ? error : new Error(String(error)));
      },
    );
  });
}

/**
 * Opens a database at `version`, upgrading it with `upgrade`, within STORE_TIMEOUT_MS. The
 * connection closes itself when another page wants a newer version, so an upgrade never waits
 * on a page left open.
 */
export function openDatabase<S extends DBSchema>(
  name: string,
  version: number,
  upgrade: OpenDBCallbacks<S>['upgrade'],
  store: string,
): Promise<IDBPDatabase<S>> {
  return withTimeout(
    openDB<S>(name, version, {
      upgrade,
      blocking(_current, _blocked, event) {
        (event.target as IDBDatabase).close();
      },
    }),
    store,
  );
}

/** Runs `work` on a connection `open` makes, and closes it after, whatever the outcome. */
export async function withConnection<S extends DBSchema, T>(
  open: () => Promise<IDBPDatabase<S>>,
  work: (db: IDBPDatabase<S>) => Promise<T>,
): Promise<T> {
  const db = await open();
  try {
    return await work(db);
  } finally {
    db.close();
  }
}
