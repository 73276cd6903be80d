// Every page of the program, by route. The build generates one HTML file per entry, and one
// for the not-found page, all with the head of app/document.ts.
export const ROUTES = [
  '/',
  '/learn-typing/',
  '/learn/',
  '/dictionary/learn/',
  '/progress/',
  '/game/',
  '/game/normal/',
  '/game/fruit-ninja/',
  '/game/dictionary/',
  '/game/car/',
  '/game/bird/',
  '/game/underwater/',
  '/help/word-list/',
  '/help/keyboard-chart/',
  '/help/notices/',
] as const;

export type Route = (typeof ROUTES)[number] | '/404/';

/** Every route that has an HTML file: the pages and the not-found page. */
export const DOCUMENT_ROUTES: readonly Route[] = [...ROUTES, '/404/'];

// The menus, the notices and the not-found page show no Karen text, so they do without the font.
const WITHOUT_KAREN_FONT: ReadonlySet<Route> = new Set(['/', '/learn-typing/', '/game/', '/help/notices/', '/404/']);

/** Whether a route's page sets Karen text: its head then loads the Karen-script font. */
export function usesKarenFont(route: Route): boolean {
  return !WITHOUT_KAREN_FONT.has(route);
}

/** The HTML file of a route, relative to the app folder. */
export function routeHtml(route: Route): string {
  return route === '/404/' ? '404.html' : `${route.slice(1)}index.html`;
}

/** The path the program serves a route's HTML at: the not-found page's under its file name. */
export function routePath(route: Route): string {
  return route === '/404/' ? `/${routeHtml(route)}` : route;
}

/** The page script of a route, from the app folder's root. */
export function routeScript(route: Route): string {
  return route === '/404/' ? '/not-found/main.tsx' : `${route}main.tsx`;
}
