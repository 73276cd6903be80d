import { describe, expect, it, vi } from 'vitest';
import { memoryStorage } from '../../../test/storage';
import {
  WORD_LIST_STORAGE_KEY,
  checksum,
  forgetWordList,
  keepWordList,
  onDamagedWordList,
  parseKeptWordList,
  readKeptLabel,
  readKeptWordList,
  WORD_LIST_LABEL_KEY,
  serialiseWordList,
  takeDamagedNotice,
  type KeptRecord,
} from './wordListStore';

const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const MOON = '\u101C\u102B';
const RECORDS: KeptRecord[] = [
  ['walnut', WALNUT, 'Fruits'],
  ['', MOON, ''],
  ['say "hi"\nback\\slash', MOON, 'Sky'],
];
const KEPT = serialiseWordList(RECORDS);

describe('the kept text', () => {
  it('reads back whole records in order, typing order kept, the default category filled in', () => {
    expect(parseKeptWordList(KEPT)).toEqual([
      { word: 'walnut', verb: '', meaning: WALNUT, const: '', source: '', category: 'Fruits' },
      { word: '', verb: '', meaning: MOON, const: '', source: '', category: 'Imported' },
      { word: 'say "hi"\nback\\slash', verb: '', meaning: MOON, const: '', source: '', category: 'Sky' },
    ]);
  });

  const [format, sum, body] = KEPT.split('\n');
  const resealed = (text: string) => `${format}\n${checksum(text)}\n${text}`;
  it.each([
    ['one character changed', KEPT.replace(WALNUT, WALNUT.replace('\u101E', '\u101F'))],
    ['cut short', KEPT.slice(0, -10)],
    ['another format', KEPT.replace(format, 'velmora-word-list 2')],
    ['another checksum', KEPT.replace(sum, '00000000')],
    ['no header', body],
    ['empty', ''],
    ['a sealed text that is not JSON', resealed('[["a", "b"')],
    ['sealed records of another shape', resealed('[{"word": "a", "meaning": "b"}]')],
    ['a sealed record with a number', resealed('[["a", 1, "c"]]')],
  ])('is refused when %s', (_, text) => {
    expect(parseKeptWordList(text)).toBeNull();
  });
});

describe('readKeptWordList', () => {
  it('finds nothing without a kept list or without storage', () => {
    expect(readKeptWordList(memoryStorage())).toBeNull();
    expect(readKeptWordList(null)).toBeNull();
    expect(takeDamagedNotice()).toBe(false);
  });

  it('gives the kept records', () => {
    const storage = memoryStorage();
    expect(keepWordList(KEPT, storage)).toBeNull();
    expect(readKeptWordList(storage)?.map((r) => r.meaning)).toEqual([WALNUT, MOON, MOON]);
  });

  it('drops a damaged list and raises the notice once', () => {
    const storage = memoryStorage();
    storage.setItem(WORD_LIST_STORAGE_KEY, KEPT.slice(0, -1));
    const listener = vi.fn();
    const unsubscribe = onDamagedWordList(listener);
    expect(readKeptWordList(storage)).toBeNull();
    unsubscribe();
    expect(storage.getItem(WORD_LIST_STORAGE_KEY)).toBeNull();
    expect(listener).toHaveBeenCalledOnce();
    expect(takeDamagedNotice()).toBe(true);
    expect(takeDamagedNotice()).toBe(false);
    expect(readKeptWordList(storage)).toBeNull();
    expect(takeDamagedNotice()).toBe(false);
  });
});

describe('keepWordList', () => {
  it('says why when the storage is full, and the list kept before stays', () => {
    const storage = memoryStorage(KEPT.length + 100);
    expect(keepWordList(KEPT, storage)).toBeNull();
    expect(keepWordList(`${KEPT}${' '.repeat(200)}`, storage)).toBe('the storage of the program is full');
    expect(storage.getItem(WORD_LIST_STORAGE_KEY)).toBe(KEPT);
  });

  it('says so when the page has no storage', () => {
    expect(keepWordList(KEPT, null)).toBe('this page has no storage to keep it in');
  });

  it('forgets the list and its label', () => {
    const storage = memoryStorage();
    keepWordList(KEPT, storage, { file: 'fruits.csv', words: 3 });
    forgetWordList(storage);
    expect(storage.getItem(WORD_LIST_STORAGE_KEY)).toBeNull();
    expect(readKeptLabel(storage)).toBeNull();
    expect(storage.getItem(WORD_LIST_LABEL_KEY)).toBeNull();
  });
});

describe('the label of the kept list', () => {
  it('names the file and its count while the list is kept', () => {
    const storage = memoryStorage();
    expect(readKeptLabel(storage)).toBeNull();
    keepWordList(KEPT, storage, { file: 'fruits.csv', words: 3 });
    expect(readKeptLabel(storage)).toEqual({ file: 'fruits.csv', words: 3 });
    keepWordList(KEPT, storage, { file: 'second.txt', words: 2 });
    expect(readKeptLabel(storage)).toEqual({ file: 'second.txt', words: 2 });
  });

  it.each([
    ['missing, as for a list kept before labels were', null],
    ['not JSON', '{"file"'],
    ['of another shape', '{"file": 3, "words": "x"}'],
  ])('is unnamed when %s, as long as the list is there', (_, text) => {
    const storage = memoryStorage();
    storage.setItem(WORD_LIST_STORAGE_KEY, KEPT);
    if (text !== null) storage.setItem(WORD_LIST_LABEL_KEY, text);
    expect(readKeptLabel(storage)).toEqual({ file: '', words: 0 });
  });

  it('goes with a damaged list, and a new label too large to keep leaves none rather than the old one', () => {
    const storage = memoryStorage(KEPT.length + 100);
    keepWordList(KEPT, storage, { file: 'a.csv', words: 3 });
    storage.setItem(WORD_LIST_STORAGE_KEY, KEPT.slice(0, -1));
    expect(readKeptWordList(storage)).toBeNull();
    expect(takeDamagedNotice()).toBe(true);
    expect(storage.getItem(WORD_LIST_LABEL_KEY)).toBeNull();

    keepWordList(KEPT, storage, { file: 'a.csv', words: 3 });
    expect(keepWordList(KEPT, storage, { file: 'x'.repeat(200), words: 3 })).toBeNull();
    expect(readKeptLabel(storage)).toEqual({ file: '', words: 0 });
  });
});
