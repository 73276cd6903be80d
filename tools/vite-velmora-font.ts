// The Karen-script font is Debian's Padauk, copied in at build time rather than
// committed. It lands in out/ twice with identical bytes (the packer stores one
// stream): as /fonts/Velmora-Regular.ttf, and as the hashed copy that the font
// sheet's "@velmora-font/Velmora-Regular.ttf" url resolves to.
import { copyFileSync, existsSync, mkdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import type { Plugin, Rolldown } from 'vite';

export const VELMORA_FONT_SOURCE = '/usr/share/fonts/truetype/padauk/Padauk-Regular.ttf';
const FONT_NAME = 'Velmora-Regular.ttf';
export const VELMORA_FONT_PATH = `/fonts/${FONT_NAME}`;

function hashedCopy(bundle: Rolldown.OutputBundle): string | undefined {
  for (const file of Object.values(bundle)) {
    if (file.type === 'asset' && file.names.includes(FONT_NAME)) return `/${file.fileName}`;
  }
  return undefined;
}

export function velmoraFont(projectRoot: string): Plugin {
  const staged = join(projectRoot, 'node_modules/.cache/velmora-font', FONT_NAME);
  let relativeBase = false;
  return {
    name: 'velmora-font',
    configResolved(config) {
      relativeBase = config.base === './' || config.base === '';
    },
    config() {
      if (!existsSync(VELMORA_FONT_SOURCE)) {
        throw new Error(
          `${VELMORA_FONT_SOURCE} is missing: install the Debian package fonts-sil-padauk ` +
            '(apt-get install fonts-sil-padauk); the pages need it as their Karen-script font.',
        );
      }
      mkdirSync(dirname(staged), { recursive: true });
      copyFileSync(VELMORA_FONT_SOURCE, staged);
      return { resolve: { alias: { '@velmora-font': dirname(staged) } } };
    },
    configureServer(server) {
      server.middlewares.use(VELMORA_FONT_PATH, (_req, res) => {
        res.setHeader('Content-Type', 'font/ttf');
        res.end(readFileSync(staged));
      });
    },
    generateBundle(_options, bundle) {
      if (this.environment.config.consumer !== 'client') return;
      if (!hashedCopy(bundle)) throw new Error(`no style sheet references @velmora-font/${FONT_NAME}`);
      this.emitFile({ type: 'asset', fileName: VELMORA_FONT_PATH.slice(1), source: readFileSync(staged) });
    },
    // Pages preload /fonts/Velmora-Regular.ttf in their source; point the preload
    // at the hashed copy, the file the font sheet actually requests.
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        let url = ctx.bundle && hashedCopy(ctx.bundle);
        if (!url) return html;
        // With a relative base, from the page's <base> as the other links are.
        if (relativeBase) url = `.${url}`;
        return html.replaceAll(`href="${VELMORA_FONT_PATH}"`, `href="${url}"`);
      },
    },
  };
}
