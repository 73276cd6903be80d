import type { ComponentChildren } from 'preact';
import { ActivityContext } from '../core/progress/useActivity';
import type { Route } from '../routes';
import '../styles/main.css';
import { BrowserMenu } from './BrowserMenu';
import { Footer } from './Footer';
import { FrameNotices } from './FrameNotice';
import { LearnerChooser } from './LearnerChooser';
import { LearnerContext, useLearnerFrame } from './learnerFrame';
import { BROWSER_EDITION } from './platform';
import { ThemeToggle } from './ThemeToggle';
import { WordListMessages } from './WordListMessages';
import { useTheme } from './useTheme';

/**
 * What every page sits in: the theme toggle, the content area, the word list's messages,
 * the question of who is practising and, on the home page, the footer.
 */
export function Frame({ route, children }: { route: Route; children: ComponentChildren }) {
  const [theme, toggleTheme] = useTheme();
  const learners = useLearnerFrame(route);
  return (
    <div class="app-layout" data-route={route}>
      {BROWSER_EDITION && <BrowserMenu route={route} />}
      <ThemeToggle theme={theme} onToggle={toggleTheme} />
      <LearnerContext.Provider value={learners}>
        <main class="app-content" hidden={learners.chooser === 'start'}>
          <ActivityContext.Provider value={route}>{children}</ActivityContext.Provider>
        </main>
        {learners.chooser && (
          <LearnerChooser
            mode={learners.chooser}
            current={learners.chooser === 'switch' ? learners.learner : null}
            initial={learners.chooser === 'start' ? learners.startLearners : null}
            onChoose={learners.goOnAs}
            onCancel={learners.closeChooser}
            onRenamed={learners.renamed}
            onRemoved={learners.removed}
          />
        )}
        <p class="sr-only learner-said" role="status">
          {learners.said}
        </p>
      </LearnerContext.Provider>
      {route === '/' && learners.chooser !== 'start' && <Footer />}
      <WordListMessages />
      <FrameNotices />
    </div>
  );
}
