// Builds the front end into out/: the client bundle, then each route's markup
// prerendered into its HTML file, then the not-found page's other paths.
// With --web, builds the browser edition into out-web/ instead, finished by tools/web-edition.mjs.
// --out DIR writes elsewhere: the CMake build puts it in its own folder, so that two build
// folders never write the same files.
import { build } from 'vite';
import { execFileSync } from 'node:child_process';
import { copyFile, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const web = process.argv.includes('--web');
const mode = web ? 'web' : 'production';
const outArg = process.argv.indexOf('--out');
const out = outArg > 0 ? resolve(process.argv[outArg + 1]) : join(root, web ? 'out-web' : 'out');
// Beside the output, inside the project, so the prerender bundle still finds node_modules.
const ssrOut = join(dirname(out), `.ssr-${basename(out)}`);

// A word list that breaks a rule stops the build with the record and character named.
execFileSync('npx', ['tsx', join(root, 'tools/check-wordlist.ts'), '--quiet', join(root, 'assets/englishtopwo.json')], {
  stdio: 'inherit',
});

await build({ configFile: join(root, 'vite.config.ts'), mode, logLevel: 'warn', build: { outDir: out } });
// The word list's provenance note lives beside it in the sources, not in the program.
await rm(join(out, 'englishtopwo.md'), { force: true });
await build({
  configFile: join(root, 'vite.config.ts'),
  mode,
  logLevel: 'warn',
  // The public folder stays known (style sheets refer to its pictures) but is not copied again.
  build: {
    ssr: join(root, 'app/prerender.tsx'),
    outDir: ssrOut,
    emptyOutDir: true,
    copyPublicDir: false,
    rollupOptions: { input: undefined },
  },
});

const { renderAll, routeHtml, APP_HTML_MARK } = await import(pathToFileURL(join(ssrOut, 'prerender.js')).href);
const pages = renderAll();
for (const [route, markup] of pages) {
  const file = join(out, routeHtml(route));
  const html = await readFile(file, 'utf8');
  if (!html.includes(APP_HTML_MARK)) throw new Error(`${file}: no ${APP_HTML_MARK} to fill`);
  await writeFile(file, html.replace(APP_HTML_MARK, markup));
}

await rm(ssrOut, { recursive: true, force: true });

if (web) {
  const { finishWebEdition } = await import('./web-edition.mjs');
  const { count, size } = await finishWebEdition(root, out);
  console.log(`${basename(out)}/: ${count} files (${(size / 1024).toFixed(0)} KiB) cached by the service worker`);
} else {
  // The not-found page answers at three paths; identical bytes let the packer store it once.
  for (const alias of ['404/index.html', '_not-found/index.html']) {
    await mkdir(dirname(join(out, alias)), { recursive: true });
    await copyFile(join(out, '404.html'), join(out, alias));
  }
}
