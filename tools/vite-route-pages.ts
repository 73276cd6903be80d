// Every route's HTML file, generated from the route table and the one document in
// app/document.ts rather than kept as copies. The build takes them as its entries (virtual
// files at the routes' paths in app/), and the development server answers the routes with
// them, so both see the same head.
import { resolve } from 'node:path';
import type { Plugin } from 'vite';
import { routeDocument, type Edition } from '../app/document.ts';
import { DOCUMENT_ROUTES, routeHtml, routePath, type Route } from '../app/routes.ts';

/** The build's entries: one name per route, mapped to its HTML file's path. */
export function routeEntries(appDir: string): Record<string, string> {
  return Object.fromEntries(
    DOCUMENT_ROUTES.map((route) => [
      route === '/' ? 'home' : route.slice(1, -1).replaceAll('/', '-'),
      resolve(appDir, routeHtml(route)),
    ]),
  );
}

export function routePages(appDir: string, edition: Edition): Plugin {
  const byFile = new Map<string, Route>(DOCUMENT_ROUTES.map((route) => [resolve(appDir, routeHtml(route)), route]));
  // The development server's paths: "/learn/" and "/learn/index.html" (and "/404.html").
  const byPath = new Map<string, Route>();
  for (const route of DOCUMENT_ROUTES) {
    byPath.set(`/${routeHtml(route)}`, route);
    byPath.set(routePath(route), route);
  }
  return {
    name: 'velmora-route-pages',
    resolveId(id) {
      return byFile.has(id) ? id : null;
    },
    load(id) {
      const route = byFile.get(id);
      return route ? routeDocument(route, edition) : null;
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const path = new URL(req.url ?? '/', 'http://localhost').pathname;
        const route = byPath.get(path);
        if (!route || req.method !== 'GET') return next();
        server
          .transformIndexHtml(path, routeDocument(route, edition), req.originalUrl)
          .then((html) => {
            res.setHeader('Content-Type', 'text/html');
            res.end(html);
          })
          .catch(next);
      });
    },
  };
}
