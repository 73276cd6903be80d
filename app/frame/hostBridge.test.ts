// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { answer, installHostBridge } from './hostBridge';

afterEach(() => vi.restoreAllMocks());

/** The commands the host calls, as its header names them: name and number of arguments. */
function hostCommands(): [string, number][] {
  const header = readFileSync('host/shell/page_commands.h', 'utf8');
  return [...header.matchAll(/PageCommand<(\d+)> k\w+\{"(\w+)"/g)].map(([, count, name]) => [name, Number(count)]);
}

describe('the host bridge', () => {
  it('installs every command the host calls, taking the arguments it passes, and nothing else', () => {
    const before = new Set(Object.keys(window));
    installHostBridge();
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
    installHostBridge();
    const assign = vi.spyOn(window.location, 'assign').mockImplementation(() => undefined);
    await expect(window.velmoraShowHelp!('notices')).resolves.toEqual({ ok: true, outcome: 'shown' });
    await expect(window.velmoraShowHelp!('keyboard')).resolves.toEqual({ ok: true, outcome: 'unknown' });
    expect(assign).toHaveBeenCalledTimes(1);
    // A page that recorded nothing closes at once.
    await expect(window.velmoraBeforeClose!()).resolves.toEqual({ ok: true, outcome: 'stored' });
  });
});
