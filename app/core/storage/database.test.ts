// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import type { DBSchema } from 'idb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openDatabase, STORE_TIMEOUT_MS, withConnection, withTimeout } from './database';

interface Schema extends DBSchema {
  things: { key: string; value: string };
}

const open = (version: number) =>
  openDatabase<Schema>(
    'test-db',
    version,
    (db) => {
      if (!db.objectStoreNames.contains('things')) db.createObjectStore('things');
    },
    'the test store',
  );

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('the storage layer', () => {
  it('fails a wait that does not settle in time, naming the store', async () => {
    vi.useFakeTimers();
    const waiting = withTimeout(new Promise(() => undefined), 'the test store');
    const failed = expect(waiting).rejects.toThrow('the test store did not answer');
    await vi.advanceTimersByTimeAsync(STORE_TIMEOUT_MS);
    await failed;
  });

  it('passes a value or a failure through, a failure that is not an Error as one', async () => {
    await expect(withTimeout(Promise.resolve(7), 'x')).resolves.toBe(7);
    await expect(withTimeout(Promise.reject('gone'), 'x')).rejects.toThrow(new Error('gone'));
  });

  it('lets a newer version open while an older connection is still held', async () => {
    const held = await open(1);
    const newer = await open(2);
    expect(newer.version).toBe(2);
    newer.close();
    held.close();
  });

  it('closes the connection after the work, also when the work fails', async () => {
    let close: { mock: { calls: unknown[] } } | null = null;
    const work = withConnection(
      () => open(1),
      async (db) => {
        close = vi.spyOn(db, 'close');
        await db.put('things', 'a', 'k');
        throw new Error('work failed');
      },
    );
    await expect(work).rejects.toThrow('work failed');
    expect(close!.mock.calls).toHaveLength(1);
  });
});
