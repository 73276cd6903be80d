// The Debian package: its contents, its desktop entry and metadata, and the program it
// installs running on its own, with the source tree out of reach.

import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { debianLicenseOf } from '../tools/notices';
import { NOTICES_PAGE, bundledPackages } from '../tools/vite-notices';
import { BUILD, ROOT, programEnv, shutdown, waitFor, windowTitles } from './harness';

const run = promisify(execFile);
afterAll(shutdown);

const deb = () => readdirSync(BUILD).find((f) => /^velmora-typing-tutor_.*\.deb$/.test(f));
const DOC = 'usr/share/doc/velmora-typing-tutor';

describe('the Debian package', () => {
  let dir: string;
  beforeAll(async () => {
    expect(deb(), 'run cpack in the build folder first').toBeDefined();
    dir = mkdtempSync(join(tmpdir(), 'velmora-deb-'));
    await run('dpkg-deb', ['-x', join(BUILD, deb()!), dir]);
  });
  afterAll(() => rmSync(dir, { recursive: true, force: true }));

  test('holds the program, desktop entry, icons and metadata, and names its dependencies', async () => {
    const { stdout } = await run('dpkg-deb', ['-c', join(BUILD, deb()!)]);
    for (const file of [
      './usr/bin/velmora-typing-tutor',
      './usr/share/applications/org.velmora.TypingTutor.desktop',
      './usr/share/metainfo/org.velmora.TypingTutor.metainfo.xml',
      './usr/share/icons/hicolor/32x32/apps/org.velmora.TypingTutor.png',
      './usr/share/icons/hicolor/128x128/apps/org.velmora.TypingTutor.png',
      './usr/share/icons/hicolor/256x256/apps/org.velmora.TypingTutor.png',
      './usr/share/icons/hicolor/scalable/apps/org.velmora.TypingTutor.svg',
      './usr/share/man/man1/velmora-typing-tutor.1.gz',
    ])
      expect(stdout).toContain(file);
    expect(stdout).not.toMatch(/velmora-typing-tutor-test|\.bin\b/);
    const depends = (await run('dpkg-deb', ['-f', join(BUILD, deb()!), 'Depends'])).stdout;
    expect(depends).toMatch(/libwebkit2gtk-4\.1-0/);
    expect(depends).toMatch(/libbrotli1/);
  });

  test('its desktop entry and metadata validate', async () => {
    await run('desktop-file-validate', [join(dir, 'usr/share/applications/org.velmora.TypingTutor.desktop')]);
    await run('appstreamcli', [
      'validate',
      '--no-net',
      join(dir, 'usr/share/metainfo/org.velmora.TypingTutor.metainfo.xml'),
    ]);
  });

  test('its documentation: the notices the program serves, a copyright file naming every bundled work, a changelog', async () => {
    const doc = (name: string) => readFileSync(join(dir, DOC, name));
    expect(doc(NOTICES_PAGE).toString()).toBe(readFileSync(join(BUILD, 'out', NOTICES_PAGE), 'utf8'));

    const copyright = doc('copyright').toString();
    expect(debianLicenseOf(copyright).license).toBe('MIT');
    expect(debianLicenseOf(copyright, 'fonts/Velmora-Regular.ttf').license).toBe('OFL-1.1');
    const packages = bundledPackages(ROOT);
    for (const p of packages) expect(debianLicenseOf(copyright, `node_modules/${p.name}/*`).license).toBe(p.license);

    const version = (await run('dpkg-deb', ['-f', join(BUILD, deb()!), 'Version'])).stdout.trim();
    const changelog = gunzipSync(doc('changelog.gz')).toString();
    expect(changelog.startsWith(`velmora-typing-tutor (${version}) `), changelog).toBe(true);
  });

  test('lintian finds no errors and no warnings', async () => {
    // Any finding is printed on standard output; a failure to run at all has its own message.
    const findings = await run('lintian', ['--fail-on', 'error,warning', join(BUILD, deb()!)]).then(
      (r) => r.stdout,
      (e: Error & { stdout?: string }) => e.stdout || e.message,
    );
    expect(findings).toBe('');
  }, 180_000);

  test('the program is stripped', async () => {
    const { stdout } = await run('file', [join(dir, 'usr/bin/velmora-typing-tutor')]);
    expect(stdout).toMatch(/, stripped/);
    console.log(
      `package ${statSync(join(BUILD, deb()!)).size} bytes; program ${statSync(join(dir, 'usr/bin/velmora-typing-tutor')).size} bytes`,
    );
  });

  test.runIf(process.getuid?.() === 0)(
    'the installed program runs from an empty folder with the source tree out of reach',
    async () => {
      const empty = mkdtempSync(join(tmpdir(), 'velmora-empty-'));
      const home = mkdtempSync(join(tmpdir(), 'velmora-home-'));
      const env = await programEnv(home);
      const program = join(dir, 'usr/bin/velmora-typing-tutor');
      // A private mount namespace hides the source tree (and the build in it) behind an empty tmpfs;
      // what the tree holds is listed from inside it, as the program sees it.
      const seen = join(home, 'source-tree-seen');
      const child = spawn(
        'unshare',
        [
          '-m',
          'sh',
          '-c',
          `mount -t tmpfs none "$1" && ls -A "$1" >"$4" && cd "$2" && exec "$3"`,
          'sh',
          ROOT,
          empty,
          program,
          seen,
        ],
        {
          env,
          stdio: ['ignore', 'ignore', 'pipe'],
        },
      );
      // What the program said, for a start that shows no window.
      let stderr = '';
      child.stderr?.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
      const exited = new Promise<number | null>((done) => child.once('exit', done));
      try {
        await waitFor('the window', async () =>
          (await windowTitles(env)).includes('Velmora Typing Tutor') ? true : undefined,
        ).catch((error: unknown) => {
          const status = child.exitCode === null ? 'still running' : `exited with ${child.exitCode}`;
          throw new Error(`${String(error)}; the program ${status}; it wrote: ${JSON.stringify(stderr.slice(-2000))}`);
        });
        // A blank window is one or two colours; a loaded machine may take seconds to paint.
        const grab = ['-window', 'root', '-crop', '800x600+0+30', '-format', '%k', 'info:'];
        const painted = async () => Number((await run('import', grab, { env })).stdout.trim()) > 16 || undefined;
        await waitFor('the home page painted', painted, 30_000);
        // Inside the namespace the tree was empty, and the running program has it under the tmpfs.
        expect(readFileSync(seen, 'utf8')).toBe('');
        const mounts = readFileSync(`/proc/${child.pid}/mountinfo`, 'utf8')
          .split('\n')
          .map((line) => ({ point: line.split(' ')[4], type: line.split(' - ')[1]?.split(' ')[0] }));
        expect(mounts.filter((m) => m.point === ROOT).at(-1)).toEqual({ point: ROOT, type: 'tmpfs' });
        await run(join(BUILD, 'x11-window'), ['close', 'Velmora Typing Tutor'], { env });
        expect(await exited).toBe(0);
        expect(readdirSync(empty)).toEqual([]);
      } finally {
        child.kill('SIGKILL');
        rmSync(empty, { recursive: true, force: true });
        rmSync(home, { recursive: true, force: true });
      }
    },
  );
});
