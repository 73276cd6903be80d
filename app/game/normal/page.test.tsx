import { renderToString } from 'preact-render-to-string';
import { describe, expect, it } from 'vitest';
import NormalGame from './page';

describe('NormalGame prerender', () => {
  it('renders the idle round without touching the window', () => {
    const html = renderToString(<NormalGame />);
    for (const text of [
      '60s',
      'Start Game',
      'Press Start Game to begin a 60-second challenge.',
      'Ready to test your speed? Hit Start Game!',
    ]) {
      expect(html).toContain(text);
    }
  });
});
