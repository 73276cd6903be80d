import { MoonIcon, SunIcon } from './icons';
import { themeToggleLabel, type Theme } from './theme';

export function ThemeToggle({ theme, onToggle }: { theme: Theme; onToggle: () => void }) {
  return (
    <button type="button" class="theme-toggle" aria-label={themeToggleLabel(theme)} onClick={onToggle}>
      {theme === 'dark' ? <SunIcon /> : <MoonIcon />}
    </button>
  );
}
