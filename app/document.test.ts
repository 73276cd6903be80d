// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { APP_HTML_MARK, THEME_SCRIPT, routeDocument } from './document';
import { resolveTheme } from './frame/theme';
import { DOCUMENT_ROUTES, routeScript } from './routes';

/** Runs the head's theme script against a stored value and a system appearance. */
function runThemeScript(stored: string | null | Error, systemIsDark: boolean) {
  const root = { attributes: new Map<string, string>(), style: { colorScheme: '' } };
  const storage = {
    getItem: () => {
      if (stored instanceof Error) throw stored;
      return stored;
    },
  };
  const matchMedia = (query: string) => ({ matches: systemIsDark && query === '(prefers-color-scheme: dark)' });
  const document = { documentElement: { ...root, setAttribute: (k: string, v: string) => root.attributes.set(k, v) } };
  // The script is text in the head; run that very text, as the engine does.
  // eslint-disable-next-line @typescript-eslint/no-implied-eval
  const script = new Function('localStorage', 'matchMedia', 'document', THEME_SCRIPT) as (...args: unknown[]) => void;
  script(storage, matchMedia, document);
  return { theme: root.attributes.get('data-theme'), colorScheme: document.documentElement.style.colorScheme };
}

describe('the head theme script', () => {
  const stored = [null, 'light', 'dark', '', 'Dark', 'LIGHT', ' dark', '"dark"', 'system'];
  it.each(stored.flatMap((value) => [true, false].map((dark) => [value, dark] as const)))(
    'stored %j with dark system %s: the same theme as the page script, on the root and its colour scheme',
    (value, systemIsDark) => {
      const expected = resolveTheme(value, systemIsDark);
      expect(runThemeScript(value, systemIsDark)).toEqual({ theme: expected, colorScheme: expected });
    },
  );

  it('falls back to the system appearance when storage cannot be read', () => {
    expect(runThemeScript(new Error('denied'), true).theme).toBe('dark');
  });
});

describe('route documents', () => {
  // Parsing a document here would try to fetch its style sheets.
  (
    window as unknown as { happyDOM: { settings: { handleDisabledFileLoadingAsSuccess: boolean } } }
  ).happyDOM.settings.handleDisabledFileLoadingAsSuccess = true;

  // The pages that set Karen text, written out rather than taken from the rule the head uses.
  const KAREN_FONT_ROUTES = [
    '/learn/',
    '/dictionary/learn/',
    '/progress/',
    '/game/normal/',
    '/game/fruit-ninja/',
    '/game/dictionary/',
    '/game/car/',
    '/game/bird/',
    '/game/underwater/',
  ];

  it.each(DOCUMENT_ROUTES)('%s: theme script first in the head, then the font where needed', (route) => {
    const html = routeDocument(route);
    const doc = new DOMParser().parseFromString(html, 'text/html');
    const headScripts = [...doc.head.querySelectorAll('script')];
    expect(headScripts.map((s) => s.textContent)).toEqual([THEME_SCRIPT]);
    // Nothing the script would wait for comes before it.
    const firstSheetOrScript = doc.head.querySelector('link[rel="stylesheet"], script, link[rel="preload"]');
    expect(firstSheetOrScript).toBe(headScripts[0]);
    const karen = KAREN_FONT_ROUTES.includes(route) ? 1 : 0;
    expect(doc.head.querySelectorAll('link[href="/fonts/Velmora-Regular.ttf"]').length).toBe(karen);
    expect(doc.head.querySelectorAll('link[href="/styles/font.css"]').length).toBe(karen);
    expect([...doc.querySelectorAll('title')].map((t) => t.textContent)).toEqual(
      route === '/404/' ? ['404: This page could not be found.', 'Velmora Typing Tutor'] : ['Velmora Typing Tutor'],
    );
    expect(html.split(APP_HTML_MARK)).toHaveLength(2);
    expect(doc.body.querySelector('script[type="module"]')?.getAttribute('src')).toBe(routeScript(route));
  });
});
