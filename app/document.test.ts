// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import {
  APP_HTML_MARK,
  THEME_SCRIPT,
  WEB_NOT_FOUND_SCRIPT,
  WEB_ROOT_KEY,
  WEB_SLASH_SCRIPT,
  routeDocument,
} from './document';
import { resolveTheme } from './frame/theme';
import { DOCUMENT_ROUTES, routeScript } from './routes';
import { KAREN_FONT_ROUTES } from '../test/routes';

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

  it.each(DOCUMENT_ROUTES)('%s: theme script first in the head, then the font where needed', (route) => {
    const html = routeDocument(route);
    const doc = new DOMParser().parseFromString(html, 'text/html');
    const headScripts = [...doc.head.querySelectorAll('script')];
    expect(headScripts.map((s) => s.textContent)).toEqual([THEME_SCRIPT]);
    // Nothing the script would wait for comes before it.
    const firstSheetOrScript = doc.head.querySelector('link[rel="stylesheet"], script, link[rel="preload"]');
    expect(firstSheetOrScript).toBe(headScripts[0]);
    const karen = (KAREN_FONT_ROUTES as readonly string[]).includes(route) ? 1 : 0;
    // The home page sets Karen text only on its chooser, and fetches the font once that shows.
    expect(doc.head.querySelectorAll('link[href="/fonts/Velmora-Regular.ttf"]').length).toBe(route === '/' ? 0 : karen);
    expect(doc.head.querySelectorAll('link[href="/styles/font.css"]').length).toBe(karen);
    expect([...doc.querySelectorAll('title')].map((t) => t.textContent)).toEqual(
      route === '/404/' ? ['404: This page could not be found.', 'Velmora Typing Tutor'] : ['Velmora Typing Tutor'],
    );
    expect(html.split(APP_HTML_MARK)).toHaveLength(2);
    expect(doc.body.querySelector('script[type="module"]')?.getAttribute('src')).toBe(routeScript(route));
  });
});

describe("the browser edition's documents", () => {
  const parse = (html: string) => new DOMParser().parseFromString(html, 'text/html');

  it.each([
    ['/', './'],
    ['/learn/', '../'],
    ['/dictionary/learn/', '../../'],
    ['/game/normal/', '../../'],
    ['/help/notices/', '../../'],
  ] as const)('%s names its files from the folder above it, %s, before anything with an address', (route, base) => {
    const doc = parse(routeDocument(route, 'web'));
    expect(doc.head.querySelector('base')?.getAttribute('href')).toBe(base);
    const first = doc.head.querySelector('base, link, script[src]');
    expect(first?.tagName).toBe('BASE');
    expect(doc.head.querySelector('link[rel="manifest"]')?.getAttribute('href')).toBe('manifest.webmanifest');
  });

  it('leaves the desktop documents without a base, manifest or worker', () => {
    for (const route of DOCUMENT_ROUTES) {
      const html = routeDocument(route);
      expect(html).not.toMatch(/<base|manifest|serviceWorker/);
    }
  });

  /** Runs a head script of the not-found page or a route against an address and what the browser knows. */
  function run(script: string, path: string, known: { worker?: string; stored?: string } = {}) {
    const replaced: string[] = [];
    const head: { href: string }[] = [];
    const location = {
      href: `https://host.example${path}`,
      origin: 'https://host.example',
      pathname: path.split('?')[0],
      search: '',
      hash: '',
      replace: (to: string) => replaced.push(to),
    };
    const navigator = { serviceWorker: { controller: known.worker ? { scriptURL: known.worker } : null } };
    const localStorage = { getItem: (key: string) => (key === WEB_ROOT_KEY ? (known.stored ?? null) : null) };
    const document = {
      createElement: () => ({ href: '' }),
      head: { appendChild: (base: { href: string }) => head.push(base) },
    };
    // eslint-disable-next-line @typescript-eslint/no-implied-eval
    const headScript = new Function('location', 'navigator', 'localStorage', 'document', script) as (
      ...args: unknown[]
    ) => void;
    headScript(location, navigator, localStorage, document);
    return { base: head.map((b) => b.href), replaced };
  }

  it.each([
    [
      'the worker that answered',
      '/velmora/no/such/',
      { worker: 'https://host.example/velmora/sw.js' },
      'https://host.example/velmora/',
    ],
    [
      'the folder a page remembered',
      '/velmora/no/such/',
      { stored: 'https://host.example/velmora/' },
      'https://host.example/velmora/',
    ],
    ["the site's root when nothing is known", '/no/such/', {}, 'https://host.example/'],
  ] as const)('the not-found page takes its folder from %s', (_from, path, known, base) => {
    expect(run(WEB_NOT_FOUND_SCRIPT, path, known)).toEqual({ base: [base], replaced: [] });
  });

  it.each([
    ['/velmora/learn', ['/velmora/learn/']],
    ['/velmora/dictionary/learn', ['/velmora/dictionary/learn/']],
    ['/velmora/learnt', []],
    ['/velmora/', []],
    ['/elsewhere/learn', []],
  ] as const)('the not-found page at %s sends a route without its slash on: %j', (path, replaced) => {
    const known = { worker: 'https://host.example/velmora/sw.js' };
    expect(run(WEB_NOT_FOUND_SCRIPT, path, known).replaced).toEqual(replaced);
  });

  it.each([
    ['/velmora/learn', ['/velmora/learn/']],
    ['/velmora/learn/', []],
    ['/velmora/learn/index.html', []],
    ['/velmora', ['/velmora/']],
  ] as const)("a route's page at %s goes on to its folder: %j", (path, replaced) => {
    expect(run(WEB_SLASH_SCRIPT, path).replaced).toEqual(replaced);
  });
});
