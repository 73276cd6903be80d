// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  answer,
  classFolderState,
  HOST_REQUESTS,
  installHostBridge,
  listClassFiles,
  readClassFile,
  type ProgressFileCommands,
} from './hostBridge';

const FILES: ProgressFileCommands = {
  exportProgress: () => Promise.resolve('exported'),
  classFolderChosen: () => Promise.resolve('written 2'),
  flushClassFolder: () => Promise.resolve(),
};

afterEach(() => {
  vi.restoreAllMocks();
  delete window.webkit;
});

/** The commands the host calls, as its header names them: name and number of arguments. */
function hostCommands(): [string, number][] {
  const header = readFileSync('host/shell/page_commands.h', 'utf8');
  return [...header.matchAll(/PageCommand<(\d+)> k\w+\{"(\w+)"/g)].map(([, count, name]) => [name, Number(count)]);
}

describe('the host bridge', () => {
  it('installs every command the host calls, taking the arguments it passes, and nothing else', () => {
    const before = new Set(Object.keys(window));
    installHostBridge(FILES);
    const installed = Object.keys(window).filter((key) => !before.has(key) && key.startsWith('velmora'));
    const commands = hostCommands();
    expect(commands.length).toBeGreaterThan(0);
    expect(installed.sort()).toEqual(commands.map(([name]) => name).sort());
    for (const [name, count] of commands) {
      expect((window as unknown as Record<string, unknown>)[name], name).toHaveLength(count);
    }
  });

  it.each([
    ['an outcome', () => 'imported', { ok: true, outcome: 'imported' }],
    ['an outcome that comes later', () => Promise.resolve('asked'), { ok: true, outcome: 'asked' }],
    [
      'a failure',
      () => {
        throw new Error('no storage');
      },
      { ok: false, reason: 'no storage' },
    ],
    ['a failure that comes later', () => Promise.reject(new Error('gone')), { ok: false, reason: 'gone' }],
  ])('answers %s in the one shape the host reads', async (_, run, expected) => {
    await expect(answer(run)).resolves.toEqual(expected);
  });

  it('answers the help and close commands', async () => {
    installHostBridge(FILES);
    const assign = vi.spyOn(window.location, 'assign').mockImplementation(() => undefined);
    await expect(window.velmoraShowHelp!('notices')).resolves.toEqual({ ok: true, outcome: 'shown' });
    await expect(window.velmoraShowHelp!('keyboard')).resolves.toEqual({ ok: true, outcome: 'unknown' });
    expect(assign).toHaveBeenCalledTimes(1);
    // A page that recorded nothing closes at once.
    await expect(window.velmoraBeforeClose!()).resolves.toEqual({ ok: true, outcome: 'stored' });
  });

  it('asks the host by the names its header gives', () => {
    const header = readFileSync('host/shell/host_requests.h', 'utf8');
    const names = [...header.matchAll(/k\w+Request = "(\w+)"/g)].map(([, name]) => name);
    expect(Object.values(HOST_REQUESTS).sort()).toEqual(names.sort());
    expect(header).toContain('kHostHandler = "velmoraHost"');
  });

  it('reads the host’s answers as their types say, and nothing else', async () => {
    const replies: unknown[] = [];
    const postMessage = vi.fn(() => Promise.resolve(replies.shift()));
    window.webkit = { messageHandlers: { velmoraHost: { postMessage } } };
    const state = { folder: '/media/stick/class', unreachableSince: 5, writtenAt: null, pending: 1, problem: 'gone' };
    replies.push({ ok: true, ...state }, { ok: true, folder: 3 }, { ok: false, reason: 'no class folder is chosen' });
    await expect(classFolderState()).resolves.toEqual(state);
    await expect(classFolderState()).rejects.toThrow('the host gave no answer');
    await expect(listClassFiles()).rejects.toThrow('no class folder is chosen');
    replies.push(
      { ok: true, folder: '/c', files: [{ name: 'a', size: 2 }, { name: 7 }] },
      { ok: true, name: 'a', size: 2, text: '{}' },
      { ok: true, name: 'b', size: 9e6, problem: 'too-large' },
      { ok: true, name: 'c', size: 1, problem: 'bad' },
    );
    await expect(listClassFiles()).resolves.toEqual({ folder: '/c', files: [{ name: 'a', size: 2 }] });
    await expect(readClassFile('a')).resolves.toEqual({ name: 'a', size: 2, text: '{}' });
    await expect(readClassFile('b')).resolves.toEqual({ name: 'b', size: 9e6, problem: 'too-large' });
    await expect(readClassFile('c')).rejects.toThrow('the host gave no answer');
    expect(postMessage).toHaveBeenCalledWith({ request: 'readClassFile', name: 'a' });
  });

  it('has no host to ask in a browser', async () => {
    await expect(classFolderState()).resolves.toBeNull();
    await expect(listClassFiles()).rejects.toThrow('without the desktop program');
  });
});
