// The one document every route's HTML file is made from: the shared head, the root the
// prerendered markup goes into, and the route's page script.
import { ROUTES, preloadsKarenFont, type Route, routeScript, usesKarenFont } from './routes.ts';
import { DARK_APPEARANCE_QUERY, THEME_STORAGE_KEY } from './frame/theme.ts';

/** Where the build puts each route's prerendered markup. */
export const APP_HTML_MARK = '<!--app-html-->';

/**
 * Applies the stored theme (or, without a valid one, the system appearance) before the body
 * is parsed, so a dark page is dark from its first frame. It only reads: the page script
 * goes on to read, apply and store the theme as before. Same rule as `resolveTheme`.
 */
export const THEME_SCRIPT =
  `(function(){var t;try{t=localStorage.getItem(${JSON.stringify(THEME_STORAGE_KEY)})}catch(e){}` +
  `if(t!=="light"&&t!=="dark")t=matchMedia(${JSON.stringify(DARK_APPEARANCE_QUERY)}).matches?"dark":"light";` +
  `var r=document.documentElement;r.setAttribute("data-theme",t);r.style.colorScheme=t})()`;

const TITLE = 'Velmora Typing Tutor';
const NOT_FOUND_TITLE = '404: This page could not be found.';

/** Where every page of the browser edition remembers the folder it was published in. */
export const WEB_ROOT_KEY = 'velmora-root';

/**
 * The not-found page of the browser edition is served at any depth, so its <base> (the folder
 * the edition lives in) is found at run time: from the worker that answered, or from the last
 * page that knew it, or the site's root. An address that only lacks a route's trailing slash is
 * sent on to that route.
 */
export const WEB_NOT_FOUND_SCRIPT =
  `(function(){var r="/";try{var c=navigator.serviceWorker&&navigator.serviceWorker.controller;` +
  `r=c?c.scriptURL.replace(/[^/]*$/,""):localStorage.getItem(${JSON.stringify(WEB_ROOT_KEY)})||r}catch(e){}` +
  `var u=new URL(r,location.href),p=location.pathname;` +
  `if(u.origin===location.origin&&p.indexOf(u.pathname)===0&&${JSON.stringify(ROUTES)}.indexOf("/"+p.slice(u.pathname.length)+"/")>0)` +
  `return location.replace(p+"/"+location.search+location.hash);` +
  `var b=document.createElement("base");b.href=u.href;document.head.appendChild(b)})()`;

/** The folder of the browser edition's pages, from a route's own folder. */
function webBase(route: Route): string {
  return '../'.repeat(route.split('/').length - 2) || './';
}

/**
 * A route's page reached without its trailing slash (a static server may answer "/learn" with
 * "/learn/index.html") would take its <base> from the wrong folder: it goes on to the route.
 */
export const WEB_SLASH_SCRIPT =
  'if(!/\\/(index\\.html)?$/.test(location.pathname))location.replace(location.pathname+"/"+location.search+location.hash)';

/** The head lines the browser edition adds: the folder its URLs start from, its manifest and icon. */
function webHead(route: Route): string[] {
  return [
    ...(route === '/404/'
      ? [`<script>${WEB_NOT_FOUND_SCRIPT}</script>`]
      : [`<script>${WEB_SLASH_SCRIPT}</script>`, `<base href="${webBase(route)}" />`]),
    '<link rel="manifest" href="manifest.webmanifest" />',
    '<link rel="icon" href="icons/icon.svg" type="image/svg+xml" />',
    '<meta name="theme-color" content="#4263eb" />',
  ];
}

export type Edition = 'desktop' | 'web';

export function routeDocument(route: Route, edition: Edition = 'desktop'): string {
  const head = [
    '<meta charset="utf-8" />',
    // Before anything with an address: the browser edition's addresses start from its <base>.
    ...(edition === 'web' ? webHead(route) : []),
    '<meta name="viewport" content="width=device-width, initial-scale=1" />',
    ...(route === '/404/' ? [`<title>${NOT_FOUND_TITLE}</title>`] : []),
    `<title>${TITLE}</title>`,
    '<meta name="description" content="Offline Velmora Unicode typing tutor" />',
    // Ahead of every style sheet, which an inline script would otherwise wait for.
    `<script>${THEME_SCRIPT}</script>`,
    // Every page's background: fetched at once rather than after the main sheet is parsed.
    '<link rel="preload" href="/images/background.png" as="image" />',
    ...(preloadsKarenFont(route)
      ? ['<link rel="preload" href="/fonts/Velmora-Regular.ttf" as="font" type="font/ttf" crossorigin />']
      : []),
    ...(usesKarenFont(route) ? ['<link rel="stylesheet" href="/styles/font.css" />'] : []),
  ];
  return [
    '<!doctype html>',
    '<html lang="en">',
    '  <head>',
    ...head.map((line) => `    ${line}`),
    '  </head>',
    '  <body>',
    `    <div id="app">${APP_HTML_MARK}</div>`,
    `    <script type="module" src="${routeScript(route)}"></script>`,
    '  </body>',
    '</html>',
    '',
  ].join('\n');
}
