import { describe, expect, it } from 'vitest';
import { acceptsOutput, awaitedOutput, dueOutput, expectedNextChar, givenAt } from './target';

describe('acceptsOutput', () => {
  it.each([
    ['\u1000\u102B\u1032', '\u1000', '\u102B\u1032', true],
    ['\u1000\u102B\u1032', '\u1000', '\u102B', true],
    ['\u1000\u102B\u1032', '', '\u102B\u1032', false],
    ['\u1000\u102B', '\u1000', '\u102B\u1032', false],
    ['\u1000', '\u1000', '\u1000', false],
  ])('target %j typed %j output %j: %s', (target, typed, output, ok) => {
    expect(acceptsOutput(target, typed, output)).toBe(ok);
  });
});

describe('what a target awaits', () => {
  it.each([
    ['\u1000\u102D\u102F', '\u1000', '\u102D', '\u102D'],
    ['\u1000\u102B\u1032', '\u1000', '\u102B', '\u102B\u1032'],
    ['\u1000\u102B', '\u1000', '\u102B', '\u102B'],
    ['\u1000', '\u1000', undefined, undefined],
    ['\u102B', '', '\u102B', '\u102B'],
    [' \u1000', '', ' ', ' '],
  ])('target %j typed %j: next character %j, awaited output %j', (target, typed, next, output) => {
    expect(expectedNextChar(target, typed)).toBe(next);
    expect(awaitedOutput(target, typed)).toBe(output);
    // The keyboards light the next character alone, G before Shift+Y's pair.
    expect(dueOutput(target, typed)).toBe(next ?? null);
  });

  it.each([
    ['\u1000\u104F\u1000', 1, '\u104F'],
    ['\u1000\u104F\u104F', 1, '\u104F\u104F'],
    ['\u1000 \u1000', 1, ''],
    ['\u1000', 1, ''],
  ])('in %j from %i the given characters are %j', (target, at, given) => {
    expect(givenAt(target, at)).toBe(given);
  });
});

describe('expectedNextChar', () => {
  it.each([
    ['\u1000\u102D\u102F', '', '\u1000'],
    ['\u1000\u102D\u102F', 'x', '\u102D'],
    ['\u1000\u102D\u102F', '\u1000\u102D\u102F', undefined],
    ['\u1000', 'too long', undefined],
    ['', '', undefined],
  ])('target %j typed %j -> %j', (target, typed, next) => {
    expect(expectedNextChar(target, typed)).toBe(next);
  });
});
