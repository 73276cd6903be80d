// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import {
  MAX_TEXTS,
  TEXTS_DB,
  TooManyTexts,
  addText,
  exercisesOf,
  freeName,
  loadTexts,
  removeText,
  renameText,
} from './textStore';

const MOON = '\u101C\u102B';

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
});

describe('the store of texts', () => {
  it('keeps texts in the order they came, each with its exercises, and removes one', async () => {
    const second = await addText('Song', `${MOON}။`, 2000);
    const first = await addText('Reader', `${MOON}\n\n${MOON}`, 1000);
    expect((await loadTexts()).map((t) => [t.name, exercisesOf(t)])).toEqual([
      ['Reader', [`${MOON} ${MOON}`]],
      ['Song', [`${MOON}။`]],
    ]);
    await removeText(first.id);
    expect((await loadTexts()).map((t) => t.id)).toEqual([second.id]);
  });

  it('gives a second text of the same name a number, and renames to a free name', async () => {
    const a = await addText('Song', MOON);
    const b = await addText('Song', MOON);
    expect(b.name).toBe('Song (2)');
    expect(await renameText(a.id, '  Song (2) ')).toBe('Song (3)');
    expect(await renameText(b.id, '   ')).toBeNull();
    expect(await renameText('gone', 'Other')).toBeNull();
    expect((await loadTexts()).map((t) => t.name).sort()).toEqual(['Song (2)', 'Song (3)']);
  });

  it('refuses a text past the count kept, keeping the others', async () => {
    for (let i = 0; i < MAX_TEXTS; i++) await addText('T', MOON, i);
    await expect(addText('One more', MOON)).rejects.toBeInstanceOf(TooManyTexts);
    expect(await loadTexts()).toHaveLength(MAX_TEXTS);
  });

  it('reads past records that a damaged store holds', async () => {
    await addText('Good', MOON, 5);
    await new Promise<void>((done) => {
      const request = indexedDB.open(TEXTS_DB);
      request.onsuccess = () => {
        const tx = request.result.transaction('texts', 'readwrite');
        tx.objectStore('texts').put({ id: 'bad', name: 7 });
        tx.objectStore('texts').put({ id: 'empty', name: 'Empty', text: '' });
        tx.oncomplete = () => {
          request.result.close();
          done();
        };
      };
    });
    expect((await loadTexts()).map((t) => t.name)).toEqual(['Good']);
  });

  it.each([
    ['Song', [], 'Song'],
    ['Song', ['Song'], 'Song (2)'],
    ['Song', ['Song', 'Song (2)', 'Song (4)'], 'Song (3)'],
    ['Song (2)', ['Song (2)', 'Song (3)'], 'Song (4)'],
  ])('names %s beside %j as %s', (name, taken, free) => {
    expect(freeName(name, taken)).toBe(free);
  });
});
