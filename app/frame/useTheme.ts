import { useCallback, useEffect, useState } from 'preact/hooks';
import { DARK_APPEARANCE_QUERY, THEME_STORAGE_KEY, otherTheme, resolveTheme, type Theme } from './theme';

function readStoredTheme(): string | null {
  try {
    return localStorage.getItem(THEME_STORAGE_KEY);
  } catch {
    return null;
  }
}

function applyTheme(theme: Theme) {
  const root = document.documentElement;
  root.setAttribute('data-theme', theme);
  root.style.colorScheme = theme;
  try {
    localStorage.setItem(THEME_STORAGE_KEY, theme);
  } catch {
    // Without storage the theme still holds for this page.
  }
}

/**
 * The page's theme. Markup starts light; after load the stored choice (or the
 * system appearance) takes over. Every value set, the first one included, is
 * applied to the root and stored; `null` marks "not set yet" so the prerendered
 * light default is never written over a stored choice.
 */
export function useTheme(): [Theme, () => void] {
  const [theme, setTheme] = useState<Theme | null>(null);

  useEffect(() => {
    setTheme(resolveTheme(readStoredTheme(), window.matchMedia(DARK_APPEARANCE_QUERY).matches));
  }, []);

  useEffect(() => {
    if (theme) applyTheme(theme);
  }, [theme]);

  const toggle = useCallback(() => setTheme((current) => otherTheme(current ?? 'light')), []);
  return [theme ?? 'light', toggle];
}
