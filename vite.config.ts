import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';
import tailwindcss from '@tailwindcss/vite';
import { resolve } from 'node:path';
import { velmoraFont } from './tools/vite-velmora-font.ts';
import { routeEntries, routePages } from './tools/vite-route-pages.ts';
import { velmoraNotices } from './tools/vite-notices.ts';

const appDir = resolve(import.meta.dirname, 'app');

export default defineConfig({
  root: appDir,
  publicDir: resolve(import.meta.dirname, 'assets'),
  base: '/',
  plugins: [
    preact({ prerender: { enabled: false } }),
    tailwindcss(),
    velmoraFont(import.meta.dirname),
    routePages(appDir),
    velmoraNotices(import.meta.dirname),
  ],
  build: {
    outDir: resolve(import.meta.dirname, 'out'),
    emptyOutDir: true,
    assetsDir: 'assets',
    // One HTML entry per route, plus the not-found page.
    rollupOptions: { input: routeEntries(appDir) },
    // Pages are served from inside the executable, so inlining small files saves nothing.
    assetsInlineLimit: 0,
    reportCompressedSize: false,
  },
  // The HTML files are generated, so the dependency scan starts from the page scripts.
  optimizeDeps: { entries: ['**/main.tsx'] },
  server: { port: 3000, strictPort: true },
});
