// The browser edition's service worker. Every file of the edition is cached when it installs, so
// after one visit the pages work with no network; a new version installs beside the old one and
// waits until a page takes it (the page offers that only where no round is under way).
import { clientsClaim } from 'workbox-core';
import type { PrecacheEntry } from 'workbox-precaching';
import { matchPrecache, precacheAndRoute } from 'workbox-precaching';
import { NavigationRoute, registerRoute } from 'workbox-routing';

interface WorkerScope {
  /** The file list, written in by the build. */
  readonly __WB_MANIFEST: (PrecacheEntry | string)[];
  skipWaiting: () => Promise<void>;
  addEventListener: (type: 'message', listener: (event: MessageEvent<unknown>) => void) => void;
}
declare const self: WorkerScope;

// The page of the first visit is served offline from then on, without a reload.
clientsClaim();

precacheAndRoute(self.__WB_MANIFEST, {
  // A weak-key lesson or a text names its choice in the query; the page is the same file.
  ignoreURLParametersMatching: [/.*/],
});

// Any other address: a route without its trailing slash goes on to the route, anything else is
// the not-found page with the status a server gives it.
registerRoute(
  new NavigationRoute(async ({ url }) => {
    if (await matchPrecache(`${url.pathname}/index.html`)) {
      return Response.redirect(new URL(`${url.pathname}/${url.search}`, url).href, 301);
    }
    const page = await matchPrecache('404.html');
    if (!page) return Response.error();
    return new Response(page.body, { status: 404, statusText: 'Not Found', headers: page.headers });
  }),
);

self.addEventListener('message', (event) => {
  const data = event.data as { type?: unknown } | null;
  if (data?.type === 'SKIP_WAITING') void self.skipWaiting();
});
