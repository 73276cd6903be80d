// Every page of the program, by route, with the title its top bar and its menu card give it
// and the kind of the sessions it records. The build generates one HTML file per entry, and
// one for the not-found page, all with the head of app/document.ts.

/**
 * What a page's sessions measure. Typing pages have one right key at a time, so speed and
 * accuracy mean the same on each; on the arcade games a key may hit any of several targets
 * or none, and a round is measured by its hits and the accuracy of its presses. Adaptive
 * practice types as the typing pages do, on texts made for the learner's keys, so its
 * figures are kept apart from theirs.
 */
export const ACTIVITY_KINDS = ['typing', 'arcade', 'adaptive'] as const;

export type ActivityKind = (typeof ACTIVITY_KINDS)[number];

export interface PageEntry {
  readonly route: string;
  readonly title: string;
  /** The kind of the sessions the page records; null for a page that records none. */
  readonly kind: ActivityKind | null;
}

export const ROUTE_TABLE = [
  { route: '/', title: 'Velmora Typing Tutor', kind: null },
  { route: '/learn-typing/', title: 'Learn', kind: null },
  { route: '/learn/', title: 'Learn Typing', kind: 'typing' },
  { route: '/dictionary/learn/', title: 'Dictionary Typing', kind: 'typing' },
  { route: '/practice/', title: 'Adaptive Practice', kind: 'adaptive' },
  { route: '/progress/', title: 'My Progress', kind: null },
  { route: '/game/', title: 'Typing Games', kind: null },
  { route: '/game/normal/', title: 'Normal Typing Game', kind: 'typing' },
  { route: '/game/fruit-ninja/', title: 'Fruit Ninja Typing', kind: 'arcade' },
  { route: '/game/dictionary/', title: 'Dictionary Typing Game', kind: 'typing' },
  { route: '/game/car/', title: 'Racing Car Typing', kind: 'typing' },
  { route: '/game/bird/', title: 'Bird Typing', kind: 'arcade' },
  { route: '/game/underwater/', title: 'Underwater Sea Animal Typing', kind: 'arcade' },
  { route: '/class/', title: 'Class Progress', kind: null },
  { route: '/help/word-list/', title: 'Word List Format', kind: null },
  { route: '/help/progress-file/', title: 'Progress File Format', kind: null },
  { route: '/help/keyboard-chart/', title: 'Velmora Keyboard Chart', kind: null },
  { route: '/help/notices/', title: 'Licences and Notices', kind: null },
] as const satisfies readonly PageEntry[];

export type PageRoute = (typeof ROUTE_TABLE)[number]['route'];

export const ROUTES: readonly PageRoute[] = ROUTE_TABLE.map((page) => page.route);

export type Route = PageRoute | '/404/';

/** Every route that has an HTML file: the pages and the not-found page. */
export const DOCUMENT_ROUTES: readonly Route[] = [...ROUTES, '/404/'];

// The menus, the notices and the not-found page show no Karen text, so they do without the
// font; the home page has it for the learners' names on "Who is practising?".
const WITHOUT_KAREN_FONT: ReadonlySet<Route> = new Set(['/learn-typing/', '/game/', '/help/notices/', '/404/']);

/** Whether a route's page sets Karen text: its head then loads the Karen-script font. */
export function usesKarenFont(route: Route): boolean {
  return !WITHOUT_KAREN_FONT.has(route);
}

/** Whether the head fetches the font at once: not on the home page, whose chooser alone may need it. */
export function preloadsKarenFont(route: Route): boolean {
  return usesKarenFont(route) && route !== '/';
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

const BY_ROUTE: ReadonlyMap<string, PageEntry> = new Map(ROUTE_TABLE.map((page) => [page.route, page]));

/** The table's entry for a route, or undefined for one not in it (a record of a page since renamed). */
export function pageEntry(route: string): PageEntry | undefined {
  return BY_ROUTE.get(route);
}

export function pageTitle(route: PageRoute): string {
  return BY_ROUTE.get(route)!.title;
}

/**
 * The sessions of My Texts, typed on the lesson page, are an activity of their own, told from
 * its lessons by the page their records name: the lesson page's route with this fragment.
 */
export const MY_TEXTS_ACTIVITY = { page: '/learn/#my-texts', title: 'My Texts', kind: 'typing' } as const;

export interface ActivityEntry {
  /** What the session records of the activity name as their page. */
  readonly page: string;
  readonly title: string;
  readonly kind: ActivityKind;
}

/** Every activity that records sessions, in menu order: each recording page, My Texts after the lessons. */
export const ACTIVITIES: readonly ActivityEntry[] = ROUTE_TABLE.flatMap((entry): ActivityEntry[] => {
  if (entry.kind === null) return [];
  const own = { page: entry.route, title: entry.title, kind: entry.kind };
  return entry.route === '/learn/' ? [own, MY_TEXTS_ACTIVITY] : [own];
});

const BY_PAGE: ReadonlyMap<string, ActivityEntry> = new Map(ACTIVITIES.map((activity) => [activity.page, activity]));

/** The activity a session record's page names, or undefined for one not in the table (a page since renamed). */
export function activityEntry(page: string): ActivityEntry | undefined {
  return BY_PAGE.get(page);
}

/** The kind of a page's sessions: typing for a page that has none of its own. */
export function activityKind(page: string): ActivityKind {
  return BY_PAGE.get(page)?.kind ?? 'typing';
}
