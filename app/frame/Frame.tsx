import type { ComponentChildren } from 'preact';
import { ActivityContext } from '../core/progress/useActivity';
import type { Route } from '../routes';
import '../styles/main.css';
import { BrowserMenu } from './BrowserMenu';
import { Footer } from './Footer';
import { BROWSER_EDITION } from './platform';
import { ThemeToggle } from './ThemeToggle';
import { WordListMessages } from './WordListMessages';
import { useTheme } from './useTheme';

/**
 * What every page sits in: the theme toggle, the content area, the word list's messages and,
 * on the home page, the footer.
 */
export function Frame({ route, children }: { route: Route; children: ComponentChildren }) {
  const [theme, toggleTheme] = useTheme();
  return (
    <div class="app-layout" data-route={route}>
      {BROWSER_EDITION && <BrowserMenu route={route} />}
      <ThemeToggle theme={theme} onToggle={toggleTheme} />
      <main class="app-content">
        <ActivityContext.Provider value={route}>{children}</ActivityContext.Provider>
      </main>
      {route === '/' && <Footer />}
      <WordListMessages />
    </div>
  );
}
