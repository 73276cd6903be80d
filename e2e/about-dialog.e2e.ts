// The About item of the application menu, opened with real X key events and checked
// on a grab of the X screen: the dialog shows the program's own icon.

import { execFile } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, expect, test } from 'vitest';
import {
  ARTIFACTS,
  BUILD,
  ROOT,
  screenPainted,
  shutdown,
  spawnProgram,
  waitFor,
  windowDrawn,
  windowTitles,
} from './harness';

const run = promisify(execFile);
const RELEASE = join(BUILD, 'velmora-typing-tutor');
const MAIN = 'Velmora Typing Tutor';
const ABOUT = 'About Velmora East Pwo Karen Typing Tutor';
const NAVY = '#0C1B38';

afterAll(shutdown);

/** The bounding box of the pixels in the icon's navy, as "WxH+X+Y". */
async function navyBox(image: string): Promise<string> {
  const { stdout } = await run('convert', [
    image,
    '-fuzz',
    '3%',
    '-fill',
    'black',
    '+opaque',
    NAVY,
    '-fill',
    'white',
    '-opaque',
    NAVY,
    '-format',
    '%@',
    'info:',
  ]);
  return stdout.trim();
}

/** Root-mean-square difference, 0 to 1, between a region of the grab and the icon laid on the dialog's colour. */
async function differenceFromIcon(image: string, box: string): Promise<number> {
  const [, x, y] = /^\d+x\d+\+(\d+)\+(\d+)$/.exec(box)!.map(Number);
  // The icon's corners are transparent: under them the dialog's own background shows.
  const { stdout: background } = await run('convert', [image, '-format', `%[pixel:p{${x},${y}}]`, 'info:']);
  const icon = join(tmpdir(), `velmora-icon-${process.pid}.png`);
  await run('convert', [join(ROOT, 'icons', '128x128.png'), '-background', background.trim(), '-flatten', icon]);
  try {
    await run('compare', ['-metric', 'RMSE', '(', image, '-crop', `128x128+${x}+${y}`, '+repage', ')', icon, 'null:']);
    return 0;
  } catch (e) {
    // compare exits 1 when the images differ at all and prints "absolute (normalised)".
    const match = /\(([\d.e-]+)\)/.exec(String((e as { stderr?: string }).stderr));
    if (!match) throw e;
    return Number(match[1]);
  } finally {
    rmSync(icon, { force: true });
  }
}

test('the About item opened from the menu shows the program icon, not a placeholder, run uninstalled', async () => {
  const home = mkdtempSync(join(tmpdir(), 'velmora-e2e-'));
  const program = await spawnProgram(RELEASE, home);
  const { env } = program;
  try {
    await waitFor('the window', async () => ((await windowTitles(env)).includes(MAIN) ? true : undefined));
    // The menu bar takes keys once the window shows the page.
    await waitFor('the home page on the screen', async () => (await screenPainted(env)) || undefined, 30000);
    // F10 opens the first menu, the application menu; its first item is About.
    await run(join(BUILD, 'x11-window'), ['type', MAIN, 'F10', 'Down', 'Return'], { env });
    await waitFor('the About dialog', async () => ((await windowTitles(env)).includes(ABOUT) ? true : undefined));
    const { x, y, width, height } = await windowDrawn(ABOUT, env);
    mkdirSync(ARTIFACTS, { recursive: true });
    const grab = join(ARTIFACTS, 'about-dialog.png');
    await run('import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', grab], { env });

    // The icon's navy square, 128 px, centred above the name, and the same pixels as the icon.
    const box = await navyBox(grab);
    const [boxWidth, boxHeight, left, top] = /^(\d+)x(\d+)\+(\d+)\+(\d+)$/.exec(box)?.slice(1).map(Number) ?? [];
    expect([boxWidth, boxHeight]).toEqual([128, 128]);
    expect(Math.abs(left + 64 - width / 2)).toBeLessThanOrEqual(2);
    expect(top).toBeLessThan(height / 2);
    expect(await differenceFromIcon(grab, box)).toBeLessThan(0.02);

    await run(join(BUILD, 'x11-window'), ['close', MAIN], { env });
    expect(await program.exited).toBe(0);
  } finally {
    program.child.kill('SIGKILL');
    rmSync(home, { recursive: true, force: true });
  }
}, 30_000);
