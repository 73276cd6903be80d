// Credits what the build really bundles. rollup-plugin-license finds the npm package
// of every module that ends up in a page script and reads its licence and notice
// files; this plugin adds the packages whose style sheets are built in (they leave a
// "/*! name vX | licence */" comment), the Padauk font with the licence Debian ships
// it under, and the program's own licence. It emits one plain-text page,
// /third-party-notices.txt, and stages the Debian package's copyright file and a
// record of the bundled packages for the package build and the tests.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import license from 'rollup-plugin-license';
import type { Plugin } from 'vite';
import { VELMORA_FONT_PATH, VELMORA_FONT_SOURCE } from './vite-velmora-font.ts';
import { programVersion } from './version.ts';
import type { Edition } from '../app/document.ts';
import {
  copyrightLines,
  debianCopyright,
  debianLicenseOf,
  noticesText,
  type BundledPackage,
  type NoticeInputs,
} from './notices.ts';

export const NOTICES_PAGE = 'third-party-notices.txt';
/** Inside the project: the Debian copyright file and the record of bundled packages. */
export const NOTICES_STAGE = 'node_modules/.cache/velmora-notices';
export const FONT_COPYRIGHT = '/usr/share/doc/fonts-sil-padauk/copyright';
const FONT_PACKAGE = 'fonts-sil-padauk';
const COMMON_LICENSES = '/usr/share/common-licenses';
const PACKAGE_DOC = '/usr/share/doc/velmora-typing-tutor';

export interface BundledRecord {
  packages: { name: string; version: string; license: string }[];
}

const RECORD = 'bundled-packages.json';
const WORKER_SOURCE = 'app/worker/sw.ts';

/** The npm packages the last front-end build bundled, as it recorded them. */
export function bundledPackages(root: string): BundledRecord['packages'] {
  return (JSON.parse(readFileSync(join(root, NOTICES_STAGE, RECORD), 'utf8')) as BundledRecord).packages;
}

type Dependency = license.Dependency;
type ChunkModules = { modules: Record<string, { renderedLength: number }> };

/** Virtual modules a package injects ("\0vite/modulepreload-polyfill.js") belong to that package. */
function ownerPath(root: string, id: string): string {
  const virtual = /^\0((?:@[\w.-]+\/)?[\w.-]+)\/(.+)$/.exec(id);
  const dir = virtual && join(root, 'node_modules', virtual[1]);
  return dir && existsSync(join(dir, 'package.json')) ? join(dir, virtual[2]) : id;
}

function debianVersion(pkg: string): string | undefined {
  try {
    return execFileSync('dpkg-query', ['-W', '-f=${Version}', pkg], { encoding: 'utf8' }).trim() || undefined;
  } catch {
    return undefined;
  }
}

// Vite (and Rolldown) append to their own licence the licences of the dependencies
// built into their published files; what they inject into page scripts holds none of those.
const OWN_BUNDLE_SECTION = /^#+ Licenses of bundled dependencies/m;

function toPackage(d: Dependency): BundledPackage {
  if (!d.name || !d.version) throw new Error('a bundled npm package has no name or version');
  if (!d.license || !d.licenseText?.trim()) {
    throw new Error(
      `${d.name} ${d.version} is bundled but names no licence or ships no licence file; ` +
        'its notice cannot be written, so the build stops',
    );
  }
  return {
    name: d.name,
    version: d.version,
    license: d.license,
    licenseText: d.licenseText.split(OWN_BUNDLE_SECTION)[0],
    noticeText: d.noticeText ?? undefined,
    homepage: d.homepage ?? undefined,
    author: d.author?.name,
  };
}

/** The folder of an installed package that a bundle credits; `who` says who named it. */
function installedPackage(root: string, name: string, who: string): string {
  const dir = join(root, 'node_modules', name);
  if (!existsSync(join(dir, 'package.json'))) throw new Error(`${who} ${name}, not installed`);
  return dir;
}

/** Packages named by the legal comments that built-in style sheets keep ("/*! tailwindcss v4.3.5 | MIT License"). */
function styleSheetPackages(root: string, css: string[]): string[] {
  const dirs = new Set<string>();
  for (const text of css) {
    for (const [, name] of text.matchAll(/\/\*!\s*((?:@[\w.-]+\/)?[\w.-]+)\s+v\d/g)) {
      dirs.add(installedPackage(root, name, 'a style sheet credits'));
    }
  }
  return [...dirs];
}

/**
 * The packages the browser edition's service worker imports: it is bundled apart, after the
 * pages, so its imports are read from its source.
 */
export function workerPackages(root: string): string[] {
  const source = readFileSync(join(root, WORKER_SOURCE), 'utf8');
  const names = new Set([...source.matchAll(/^import [^;]*? from '((?:@[\w.-]+\/)?[\w.-]+)';$/gm)].map((m) => m[1]));
  return [...names].map((name) => installedPackage(root, name, 'the service worker imports'));
}

const commonLicense = (name: string) =>
  existsSync(join(COMMON_LICENSES, name)) ? join(COMMON_LICENSES, name) : undefined;

/** Everything the notices name besides the packages: the program, its licence, the font. */
function noticeInputs(root: string, packages: BundledPackage[]): NoticeInputs {
  const version = programVersion(root);
  const licenseText = readFileSync(join(root, 'LICENSE'), 'utf8');
  const fontVersion = debianVersion(FONT_PACKAGE);
  return {
    program: {
      name: 'Velmora Typing Tutor',
      version,
      license: { copyright: copyrightLines(licenseText)[0], license: 'MIT', licenseText },
      ownWorks:
        'Its code, pages, style sheets, pictures, icons and built-in word list are\n' +
        "the project's own work, under this licence.",
    },
    font: {
      ...debianLicenseOf(readFileSync(FONT_COPYRIGHT, 'utf8')),
      title: 'Padauk font (SIL International)',
      served: [VELMORA_FONT_PATH, '/assets/Velmora-Regular-*.ttf'],
      origin:
        `Padauk Regular, unmodified, from Debian's ${FONT_PACKAGE}` +
        `${fontVersion ? ` ${fontVersion}` : ''}\n(${VELMORA_FONT_SOURCE}).`,
    },
    packages,
    sharedLicenses: Object.fromEntries(
      packages.flatMap(({ license }) => {
        const path = commonLicense(license);
        return path ? [[license, readFileSync(path, 'utf8')]] : [];
      }),
    ),
  };
}

/**
 * The notices of what a build bundled. The desktop build also stages the Debian package's
 * copyright file; the browser edition's build adds its service worker's packages instead.
 */
export function velmoraNotices(root: string, edition: Edition = 'desktop'): Plugin {
  let found: Dependency[] = [];
  const scanner = license({
    cwd: root,
    thirdParty: { multipleVersions: true, output: (deps) => void (found = deps) },
  });
  // The scanner's hooks use no plugin context; only their module lists matter here.
  const scan = (chunk: ChunkModules) =>
    (scanner.renderChunk as (code: string, chunk: ChunkModules, options: object) => unknown)('', chunk, {
      sourcemap: false,
    });

  return {
    name: 'velmora-notices',
    apply: 'build',
    applyToEnvironment: (environment) => environment.config.consumer === 'client',
    renderChunk(_code, chunk) {
      scan({ modules: Object.fromEntries(Object.entries(chunk.modules).map(([id, m]) => [ownerPath(root, id), m])) });
      return null;
    },
    generateBundle: {
      order: 'post',
      handler(_options, bundle) {
        const css = Object.values(bundle).flatMap((file) =>
          file.type === 'asset' && file.fileName.endsWith('.css') ? [String(file.source)] : [],
        );
        const apart = [...styleSheetPackages(root, css), ...(edition === 'web' ? workerPackages(root) : [])];
        const asModules = apart.map((dir) => [join(dir, 'package.json'), { renderedLength: 1 }]);
        scan({ modules: Object.fromEntries(asModules) as ChunkModules['modules'] });
        (scanner.generateBundle as () => void)();

        const packages = found
          .map(toPackage)
          .sort((a, b) => a.name.localeCompare(b.name) || a.version.localeCompare(b.version));
        const inputs = noticeInputs(root, packages);
        this.emitFile({ type: 'asset', fileName: NOTICES_PAGE, source: noticesText(inputs) });
        if (edition === 'web') return;

        const stage = join(root, NOTICES_STAGE);
        mkdirSync(stage, { recursive: true });
        const copyright = debianCopyright(inputs, {
          noticesPath: `${PACKAGE_DOC}/${NOTICES_PAGE}`,
          commonLicense,
        });
        writeFileSync(join(stage, 'copyright'), copyright);
        const record: BundledRecord = {
          packages: packages.map(({ name, version, license }) => ({ name, version, license })),
        };
        writeFileSync(join(stage, RECORD), `${JSON.stringify(record, null, 2)}\n`);
      },
    },
  };
}
