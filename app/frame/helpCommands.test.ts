// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { showHelp } from './helpCommands';

afterEach(() => vi.restoreAllMocks());

describe('the Help menu’s command', () => {
  it.each([
    ['word-list', 'shown', ['/help/word-list/']],
    ['keyboard', 'unknown', []],
    ['', 'unknown', []],
    // Names of the record's own machinery are no topics.
    ['constructor', 'unknown', []],
    ['toString', 'unknown', []],
  ])('opens the page of topic "%s": %s', (topic, answer, opened) => {
    const assign = vi.spyOn(window.location, 'assign').mockImplementation(() => undefined);
    expect(showHelp(topic)).toBe(answer);
    expect(assign.mock.calls.map(([url]) => String(url))).toEqual(opened);
  });
});
