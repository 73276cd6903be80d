// A page rendered in the simulated DOM as a learner with no network finds it: the word list
// does not arrive (the built-in lists stay), the database starts empty for each test, and the
// highlight registry is the test stand-in. Returns the root to render into, a wait that lets
// the page's storage calls settle, and a wait for a state the page reaches through them.
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, vi } from 'vitest';
import { installHighlights } from './marks';

export function offlinePage() {
  const root = document.createElement('div');
  document.body.append(root);
  beforeEach(() => {
    globalThis.indexedDB = new IDBFactory();
    installHighlights();
    vi.stubGlobal(
      'fetch',
      vi.fn(() => Promise.reject(new TypeError('offline'))),
    );
  });
  afterEach(() => {
    act(() => render(null, root));
    vi.unstubAllGlobals();
  });
  const settle = () => act(async () => new Promise((done) => setTimeout(done, 20)));
  /** Lets the page's storage calls and renders run until `reached` holds, however slow the machine; fails naming `what`. */
  const until = async (what: string, reached: () => boolean | Promise<boolean>) => {
    for (const end = Date.now() + 10_000; Date.now() < end;) {
      if (await reached()) return;
      await settle();
    }
    throw new Error(`the page never reached: ${what}`);
  };
  return { root, settle, until };
}
