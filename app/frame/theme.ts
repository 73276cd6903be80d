// The colour theme: which one applies at load, and what the toggle offers.
export type Theme = 'light' | 'dark';

export const THEME_STORAGE_KEY = 'velmora-theme';
export const DARK_APPEARANCE_QUERY = '(prefers-color-scheme: dark)';

/** A stored "light" or "dark" wins; anything else counts as no choice and the system decides. */
export function resolveTheme(stored: string | null, systemIsDark: boolean): Theme {
  if (stored === 'light' || stored === 'dark') return stored;
  return systemIsDark ? 'dark' : 'light';
}

export function otherTheme(theme: Theme): Theme {
  return theme === 'dark' ? 'light' : 'dark';
}

/** The toggle names what a click would do. */
export function themeToggleLabel(theme: Theme): string {
  return `Switch to ${otherTheme(theme)} mode`;
}
