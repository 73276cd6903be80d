// The browser edition's last steps over the finished pages in out-web/: its icons and web app
// manifest, then the service worker, bundled from app/worker/sw.ts with the list of every file
// (and its revision) written in by workbox-build, so that one visit caches the whole edition.
import { build } from 'vite';
import { injectManifest } from 'workbox-build';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const ICONS = [
  ['128x128.png', 'icon-128.png', '128x128', 'image/png'],
  ['128x128@2x.png', 'icon-256.png', '256x256', 'image/png'],
  ['icon.svg', 'icon.svg', 'any', 'image/svg+xml'],
];

const MANIFEST = {
  name: 'Velmora Typing Tutor',
  short_name: 'Velmora',
  description: 'Learn to type East Pwo Karen in Unicode Myanmar script with the Velmora keyboard',
  lang: 'en',
  // Relative to the manifest: the edition works in whatever folder it is published.
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#f8fafc',
  theme_color: '#4263eb',
  icons: ICONS.map(([, file, sizes, type]) => ({ src: `icons/${file}`, sizes, type, purpose: 'any' })),
};

const DEFERRED_TAG =
  /^[ \t]*<(?:script type="module"[^>]*><\/script>|link rel="(?:modulepreload|stylesheet|preload)"[^>]*>)\n/gm;

/**
 * The not-found page is served at any depth and sets its <base> from a script. Its files are
 * named only after that script, written by another, so that no browser fetches them ahead of it
 * from the folder of the address asked for.
 */
async function deferNotFoundFiles(out) {
  const file = join(out, '404.html');
  const html = await readFile(file, 'utf8');
  const tags = [];
  const rest = html.replace(DEFERRED_TAG, (tag) => {
    tags.push(tag.trim());
    return '';
  });
  const writeTags = `<script>document.write(${JSON.stringify(tags.join('')).replaceAll('</', '<\\/')})</script>`;
  const at = rest.indexOf('</script>') + '</script>'.length;
  if (tags.length === 0 || at < '</script>'.length)
    throw new Error(`${file}: not the not-found page the build expects`);
  await writeFile(file, `${rest.slice(0, at)}\n    ${writeTags}${rest.slice(at)}`);
}

/** Adds the icons, the manifest and the service worker to the built edition in `out`. */
export async function finishWebEdition(root, out) {
  // The font's unhashed copy is the desktop program's; the browser's pages name the hashed one.
  await rm(join(out, 'fonts'), { recursive: true, force: true });
  await mkdir(join(out, 'icons'), { recursive: true });
  for (const [source, file] of ICONS) await copyFile(join(root, 'icons', source), join(out, 'icons', file));
  await writeFile(join(out, 'manifest.webmanifest'), `${JSON.stringify(MANIFEST, null, 2)}\n`);
  await deferNotFoundFiles(out);

  const staged = join(root, 'node_modules/.cache/velmora-sw');
  await build({
    configFile: false,
    logLevel: 'warn',
    // Workbox's own logging is for development builds only.
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: {
      outDir: staged,
      emptyOutDir: true,
      copyPublicDir: false,
      // A classic script: every browser the edition is for runs one as a worker.
      lib: { entry: join(root, 'app/worker/sw.ts'), formats: ['iife'], name: 'velmoraWorker', fileName: () => 'sw.js' },
    },
  });
  const { count, size, warnings } = await injectManifest({
    swSrc: join(staged, 'sw.js'),
    swDest: join(out, 'sw.js'),
    globDirectory: out,
    globPatterns: ['**/*'],
    globIgnores: ['sw.js'],
    // Hashed names change with their content; the rest are revised by a hash of their bytes.
    dontCacheBustURLsMatching: /^assets\//,
    maximumFileSizeToCacheInBytes: 4 * 1024 * 1024,
  });
  if (warnings.length > 0) throw new Error(`service worker: ${warnings.join('; ')}`);
  await rm(staged, { recursive: true, force: true });
  return { count, size };
}
