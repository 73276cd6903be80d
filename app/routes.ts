// Every page of the program, by route. The build emits one HTML file per entry.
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
] as const;

export type Route = (typeof ROUTES)[number] | '/404/';

/** The HTML file of a route, relative to the app folder. */
export function routeHtml(route: Route): string {
  return route === '/404/' ? '404.html' : `${route.slice(1)}index.html`;
}
