// The one document every route's HTML file is made from: the shared head, the root the
// prerendered markup goes into, and the route's page script.
import { type Route, routeScript, usesKarenFont } from './routes.ts';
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

export function routeDocument(route: Route): string {
  const head = [
    '<meta charset="utf-8" />',
    '<meta name="viewport" content="width=device-width, initial-scale=1" />',
    ...(route === '/404/' ? [`<title>${NOT_FOUND_TITLE}</title>`] : []),
    `<title>${TITLE}</title>`,
    '<meta name="description" content="Offline Velmora Unicode typing tutor" />',
    // Ahead of every style sheet, which an inline script would otherwise wait for.
    `<script>${THEME_SCRIPT}</script>`,
    // Every page's background: fetched at once rather than after the main sheet is parsed.
    '<link rel="preload" href="/images/background.png" as="image" />',
    ...(usesKarenFont(route)
      ? [
          '<link rel="preload" href="/fonts/Velmora-Regular.ttf" as="font" type="font/ttf" crossorigin />',
          '<link rel="stylesheet" href="/styles/font.css" />',
        ]
      : []),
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
