import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';
import tailwindcss from '@tailwindcss/vite';
import { resolve } from 'node:path';
import { velmoraFont } from './tools/vite-velmora-font.ts';
import { routeEntries, routePages } from './tools/vite-route-pages.ts';
import { velmoraNotices } from './tools/vite-notices.ts';
import { versionDefine } from './tools/version.ts';

const appDir = resolve(import.meta.dirname, 'app');

// The browser edition ("web" mode) is the same pages with relative URLs, so that it can be
// published in any folder of any static host.
export const WEB_MODE = 'web';

export default defineConfig(({ mode }) => ({
  root: appDir,
  publicDir: resolve(import.meta.dirname, 'assets'),
  base: mode === WEB_MODE ? './' : '/',
  define: versionDefine(import.meta.dirname),
  plugins: [
    preact({ prerender: { enabled: false } }),
    tailwindcss(),
    velmoraFont(import.meta.dirname),
    routePages(appDir, mode === WEB_MODE ? 'web' : 'desktop'),
    velmoraNotices(import.meta.dirname, mode === WEB_MODE ? 'web' : 'desktop'),
  ],
  // The browser edition's HTML names its files from its <base>, the folder it was published in;
  // scripts and style sheets name theirs relative to themselves.
  experimental: {
    renderBuiltUrl: (file: string, { hostType }: { hostType: string }) =>
      mode === WEB_MODE && hostType === 'html' ? `./${file}` : { relative: mode === WEB_MODE },
  },
  build: {
    outDir: resolve(import.meta.dirname, mode === WEB_MODE ? 'out-web' : 'out'),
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
}));
