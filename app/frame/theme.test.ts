import { describe, expect, it } from 'vitest';
import { resolveTheme, themeToggleLabel, type Theme } from './theme';

describe('resolveTheme', () => {
  const cases: [stored: string | null, systemIsDark: boolean, expected: Theme][] = [
    ['light', true, 'light'],
    ['dark', false, 'dark'],
    ['light', false, 'light'],
    ['dark', true, 'dark'],
    [null, false, 'light'],
    [null, true, 'dark'],
    ['', true, 'dark'],
    ['Dark', false, 'light'],
    ['LIGHT', true, 'dark'],
    [' dark', false, 'light'],
    ['dark\n', false, 'light'],
    ['"dark"', false, 'light'],
    ['system', true, 'dark'],
  ];
  it.each(cases)('stored %j with dark system %s gives %s', (stored, systemIsDark, expected) => {
    expect(resolveTheme(stored, systemIsDark)).toBe(expected);
  });
});

describe('themeToggleLabel', () => {
  it.each([
    ['light', 'Switch to dark mode'],
    ['dark', 'Switch to light mode'],
  ] as const)('in the %s theme reads %j', (theme, label) => {
    expect(themeToggleLabel(theme)).toBe(label);
  });
});
