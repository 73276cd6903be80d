import type { ComponentType } from 'preact';
import { renderToString } from 'preact-render-to-string';
import type { Route } from './routes';
import { Frame } from './frame/Frame';

// The build fills each route's HTML file with its markup at this mark.
export { APP_HTML_MARK } from './document';
export { routeHtml } from './routes';

// Each route folder holds a page.tsx whose default export is the page.
const PAGES = import.meta.glob<{ default: ComponentType }>('./**/page.tsx', { eager: true });

function routeOfPage(path: string): Route {
  if (path === './not-found/page.tsx') return '/404/';
  return path.slice(1, -'page.tsx'.length) as Route;
}

/** The static markup of every route, as the first paint before hydration. */
export function renderAll(): Map<Route, string> {
  const pages = new Map<Route, string>();
  for (const [path, mod] of Object.entries(PAGES)) {
    const route = routeOfPage(path);
    const Page = mod.default;
    pages.set(
      route,
      renderToString(
        <Frame route={route}>
          <Page />
        </Frame>,
      ),
    );
  }
  return pages;
}
