import { describe, expect, it, vi } from 'vitest';
import { memoryStorage } from '../../../test/storage';
import { WORD_LIST_STORAGE_KEY, serialiseWordList, takeDamagedNotice } from './wordListStore';
import {
  WORD_LIST_PATH,
  distinctMeanings,
  keyOutputInventory,
  startGuardedLoad,
  startPlainLoad,
  toRecords,
  type FetchWordList,
  type LoadFailure,
  type WordRecord,
} from './wordlist';

const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038'; // asat before dot below, as typed
const RADISH = '\u105C\u1038\u1011\u102E\u108B\u1021\u103D\u102C';
const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032';
const MOON = '\u101C\u102B';

// Every kind of record a page may meet; distinct meanings keep 4 of them.
const MIXED: WordRecord[] = [
  { word: 'walnut', meaning: WALNUT },
  { word: 'no meaning' },
  { word: 'null', meaning: null },
  { word: 'blank', meaning: ' \t\n' },
  { word: 'padded', meaning: `  ${MOON} ` },
  { word: 'radish', meaning: RADISH },
  { word: 'raddish', meaning: RADISH },
  { word: 'moon', meaning: MOON },
  { word: 'number', meaning: 7 },
  { word: 'Shark', meaning: SHARK },
];

const HOME_PAGE = '<!doctype html><html><head><title>Velmora Typing Tutor</title></head><body></body></html>';

function serve(body: string, status = 200): FetchWordList {
  return async () => new Response(body, { status });
}

describe('distinctMeanings', () => {
  it.each([
    ['mixed records', MIXED, undefined, [WALNUT, MOON, RADISH, SHARK]],
    ['an empty list', [], undefined, []],
    ['a length condition', MIXED, (m: string) => m.length >= 3, [WALNUT, RADISH, SHARK]],
    ['a condition no meaning meets', MIXED, () => false, []],
  ] as const)('%s', (_, records, accept, expected) => {
    expect(distinctMeanings(records, accept)).toEqual(expected);
  });

  it('keeps asat before dot below exactly as stored', () => {
    const [walnut] = distinctMeanings([{ meaning: WALNUT }]);
    expect([...walnut].map((c) => c.codePointAt(0))).toEqual([0x101e, 0x1031, 0x101d, 0x103a, 0x1037, 0x101e, 0x1038]);
  });
});

describe('keyOutputInventory', () => {
  const unshifted = ['`', '1', 'y', 'g', 'o', 'a', ';', 'm', ']'];
  it.each([
    // by record in file order, then by key order within a record
    ['unshifted keys', MIXED, unshifted, ['\u101E', '\u1031', '\u1038', '\u102B', '\u102C']],
    [
      'Shift+Y found whole beside its parts',
      [{ meaning: SHARK }],
      ['Y', 'g', 'J'],
      ['\u102B\u1032', '\u102B', '\u1032'],
    ],
    ['keys that type themselves', [{ meaning: '`/ ' }], ['`', '/', ' '], []],
    ['no usable meaning', [{ meaning: '  ' }, {}], unshifted, []],
  ] as const)('%s', (_, records, keys, expected) => {
    expect(keyOutputInventory(records, keys)).toEqual(expected);
  });
});

describe('toRecords', () => {
  it.each([
    ['an object', { meaning: MOON }],
    ['a string', 'meaning'],
    ['an array holding null', [{ meaning: MOON }, null]],
    ['an array holding a string', [MOON]],
    ['an array of arrays', [[MOON]]],
  ])('rejects %s', (_, value) => {
    expect(() => toRecords(value)).toThrow(TypeError);
  });
});

describe('startGuardedLoad', () => {
  async function run(fetch: FetchWordList) {
    const apply = vi.fn();
    const onFailure = vi.fn<(failure: LoadFailure) => void>();
    await startGuardedLoad({ derive: (records) => distinctMeanings(records), apply, onFailure, fetch }).done;
    return { apply, onFailure };
  }

  it('requests the word list and applies the derived content', async () => {
    const fetch = vi.fn(serve(JSON.stringify(MIXED)));
    const { apply, onFailure } = await run(fetch);
    expect(fetch).toHaveBeenCalledWith(WORD_LIST_PATH);
    expect(apply).toHaveBeenCalledExactlyOnceWith([WALNUT, MOON, RADISH, SHARK]);
    expect(onFailure).not.toHaveBeenCalled();
  });

  it('applies an empty array as empty content', async () => {
    const { apply } = await run(serve('[]'));
    expect(apply).toHaveBeenCalledExactlyOnceWith([]);
  });

  it.each<[string, FetchWordList, LoadFailure]>([
    ['a response that is not ok', serve(JSON.stringify(MIXED), 404), { kind: 'status', status: 404 }],
    ['the home page served in place of the list', serve(HOME_PAGE), { kind: 'error', message: expect.any(String) }],
    [
      'a top level that is not an array',
      serve(JSON.stringify({ meaning: MOON })),
      { kind: 'error', message: 'The word list is not an array' },
    ],
    [
      'items that are not records',
      serve('[1, 2]'),
      { kind: 'error', message: 'The word list holds an item that is not a record' },
    ],
    [
      'a request that fails',
      () => Promise.reject(new TypeError('Load failed')),
      { kind: 'error', message: 'Load failed' },
    ],
    ['a failure without a message', () => Promise.reject('gone'), { kind: 'error' }],
  ])('changes nothing on %s and reports it to a page that asks', async (_, fetch, failure) => {
    const { apply, onFailure } = await run(fetch);
    expect(apply).not.toHaveBeenCalled();
    expect(onFailure).toHaveBeenCalledExactlyOnceWith(failure);
  });

  it.each([
    ['with the list', serve(JSON.stringify(MIXED))],
    ['with a failure', serve('', 500)],
  ])('touches nothing when it completes %s after the page closed', async (_, respond) => {
    let release!: () => void;
    const gate = new Promise<void>((resolve) => {
      release = resolve;
    });
    const apply = vi.fn();
    const onFailure = vi.fn();
    const load = startGuardedLoad({
      derive: (records) => records.length,
      apply,
      onFailure,
      fetch: async (path) => {
        await gate;
        return respond(path);
      },
    });
    load.cancel();
    release();
    await load.done;
    expect(apply).not.toHaveBeenCalled();
    expect(onFailure).not.toHaveBeenCalled();
  });
});

describe('startPlainLoad', () => {
  async function run(fetch: FetchWordList) {
    const onDone = vi.fn();
    await startPlainLoad({ onDone, fetch }).done;
    expect(onDone).toHaveBeenCalledOnce();
    return onDone.mock.calls[0][0] as WordRecord[];
  }

  it('keeps whole records with a meaning, untrimmed and in file order, repeats included', async () => {
    const entries = await run(serve(JSON.stringify(MIXED)));
    expect(entries.map((e) => e.word)).toEqual(['walnut', 'padded', 'radish', 'raddish', 'moon', 'Shark']);
    expect(entries[1]).toEqual({ word: 'padded', meaning: `  ${MOON} ` });
  });

  it('parses the body whatever the status', async () => {
    const entries = await run(serve(JSON.stringify([{ meaning: MOON }]), 404));
    expect(entries).toEqual([{ meaning: MOON }]);
  });

  it.each<[string, FetchWordList]>([
    ['an empty array', serve('[]')],
    ['the home page served in place of the list', serve(HOME_PAGE)],
    ['a top level that is not an array', serve('{"meaning": "x"}')],
    ['a request that fails', () => Promise.reject(new TypeError('Load failed'))],
  ])('ends with an empty list on %s', async (_, fetch) => {
    expect(await run(fetch)).toEqual([]);
  });

  it('touches nothing when it completes after the page closed', async () => {
    const onDone = vi.fn();
    const load = startPlainLoad({ onDone, fetch: serve(JSON.stringify(MIXED)) });
    load.cancel();
    await load.done;
    expect(onDone).not.toHaveBeenCalled();
  });
});

describe('the loads with an imported list kept', () => {
  const kept = () => {
    const storage = memoryStorage();
    storage.setItem(
      WORD_LIST_STORAGE_KEY,
      serialiseWordList([
        ['moon', MOON, ''],
        ['Shark', SHARK, 'Sea'],
      ]),
    );
    return storage;
  };

  it('both take the kept list and request nothing', async () => {
    const fetch = vi.fn(serve(JSON.stringify(MIXED)));
    const apply = vi.fn();
    await startGuardedLoad({ derive: (records) => distinctMeanings(records), apply, fetch, storage: kept() }).done;
    expect(apply).toHaveBeenCalledExactlyOnceWith([MOON, SHARK]);
    const onDone = vi.fn();
    await startPlainLoad({ onDone, fetch, storage: kept() }).done;
    expect(onDone.mock.calls[0][0]).toMatchObject([
      { word: 'moon', meaning: MOON, category: 'Imported' },
      { word: 'Shark', meaning: SHARK, category: 'Sea' },
    ]);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('fall back to the built-in list when the kept one is damaged, and raise the notice', async () => {
    const storage = kept();
    storage.setItem(WORD_LIST_STORAGE_KEY, `${storage.getItem(WORD_LIST_STORAGE_KEY)!} `);
    const onDone = vi.fn();
    await startPlainLoad({ onDone, fetch: serve(JSON.stringify(MIXED)), storage }).done;
    expect(onDone.mock.calls[0][0]).toHaveLength(6);
    expect(takeDamagedNotice()).toBe(true);
    expect(storage.getItem(WORD_LIST_STORAGE_KEY)).toBeNull();
  });
});
