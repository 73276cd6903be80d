import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';
import tailwindcss from '@tailwindcss/vite';
import { resolve } from 'node:path';
import { ROUTES, routeHtml } from './app/routes.ts';
import { velmoraFont } from './tools/vite-velmora-font.ts';
import { velmoraNotices } from './tools/vite-notices.ts';

const appDir = resolve(import.meta.dirname, 'app');

// One HTML entry per route, plus the not-found page.
const input = Object.fromEntries(
  [...ROUTES, '/404/' as const].map((route) => [
    route === '/' ? 'home' : route.slice(1, -1).replaceAll('/', '-'),
    resolve(appDir, routeHtml(route)),
  ]),
);

export default defineConfig({
  root: appDir,
  publicDir: resolve(import.meta.dirname, 'assets'),
  base: '/',
  plugins: [
    preact({ prerender: { enabled: false } }),
    tailwindcss(),
    velmoraFont(import.meta.dirname),
    velmoraNotices(import.meta.dirname),
  ],
  build: {
    outDir: resolve(import.meta.dirname, 'out'),
    emptyOutDir: true,
    assetsDir: 'assets',
    rollupOptions: { input },
    // Pages are served from inside the executable, so inlining small files saves nothing.
    assetsInlineLimit: 0,
    reportCompressedSize: false,
  },
  server: { port: 3000, strictPort: true },
});
