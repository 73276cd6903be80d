// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { useKeys } from '../core/input/useKeys';
import { browserTakes } from './browserKeys';
import { TEXT_LIMITS } from '../core/texts/textImport';
import { IMPORT_LIMITS } from '../core/words/wordListImport';
import { READ_LIMITS, droppedKind, readChosenFile } from './BrowserMenu';

const root = document.createElement('div');
document.body.append(root);
afterEach(() => act(() => render(null, root)));

function Typing({ enabled }: { enabled: boolean }) {
  useKeys(enabled, { onPress: () => {} });
  return null;
}

const field = document.createElement('textarea');
document.body.append(field);

describe('the browser shortcuts kept from a learner', () => {
  const cases: [string, KeyboardEventInit, EventTarget | null, boolean][] = [
    ['F5', { key: 'F5' }, null, true],
    ['Ctrl+R', { key: 'r', ctrlKey: true }, null, true],
    ['Ctrl+Shift+R', { key: 'R', ctrlKey: true, shiftKey: true }, null, true],
    ['quick find "/"', { key: '/' }, null, true],
    ['quick find "\'"', { key: "'" }, null, true],
    ['"/" written in a text field', { key: '/' }, field, false],
    ['Ctrl+/', { key: '/', ctrlKey: true }, null, false],
    ['a letter', { key: 'u' }, null, false],
    ['Ctrl+W', { key: 'w', ctrlKey: true }, null, false],
  ];

  it.each(cases)('%s is kept only while a page takes keys for typing', (_name, init, target, kept) => {
    const event = (t: EventTarget | null) => {
      const e = new KeyboardEvent('keydown', init);
      if (t) Object.defineProperty(e, 'target', { value: t });
      return e;
    };
    act(() => render(<Typing enabled={false} />, root));
    expect(browserTakes(event(target))).toBe(false);
    act(() => render(<Typing enabled />, root));
    expect(browserTakes(event(target))).toBe(kept);
    act(() => render(null, root));
    expect(browserTakes(event(target))).toBe(false);
  });
});

describe('a chosen file read for the import', () => {
  const LIST = READ_LIMITS['word-list'];
  it.each([
    ['small', 'word-list', 3, 3],
    ['at the limit', 'word-list', LIST, LIST],
    ['past the limit, left unread with its size', 'word-list', LIST + 1, 0],
    ['a document past a word list’s limit', 'text', LIST + 1, LIST + 1],
    ['a document past its own limit', 'text', READ_LIMITS.text + 1, 0],
  ] as const)('%s', async (_name, kind, size, read) => {
    const file = new File([new Uint8Array(size)], 'list.csv');
    const chosen = await readChosenFile(file, kind);
    expect([chosen.name, chosen.size, chosen.bytes.length, chosen.error]).toEqual(['list.csv', size, read, undefined]);
  });

  it('reads up to the sizes the imports take', () => {
    expect(READ_LIMITS).toEqual({ 'word-list': IMPORT_LIMITS.fileBytes, text: TEXT_LIMITS.documentBytes });
  });

  it.each([
    ['reader.docx', 'text'],
    ['Story.ODT', 'text'],
    ['words.xlsx', 'word-list'],
    ['words.txt', 'word-list'],
    ['notes', 'word-list'],
  ])('takes %s, dropped on the window, as a %s', (name, kind) => {
    expect(droppedKind(name)).toBe(kind);
  });

  it('names why a file could not be read', async () => {
    const file = new File(['x'], 'gone.csv');
    file.arrayBuffer = () => Promise.reject(new Error('the file was removed'));
    expect((await readChosenFile(file, 'word-list')).error).toBe('the file was removed');
  });
});
