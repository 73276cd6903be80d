// The program's window driven as a user drives it, through real X events (x11-window):
// keys, the wheel and the menus from the keyboard.
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { BUILD, currentDisplay } from './harness';

const run = promisify(execFile);

export const WINDOW = 'Velmora Typing Tutor';

/** Runs x11-window on this run's display. */
export const x11 = (...args: string[]) =>
  run(join(BUILD, 'x11-window'), args, { env: { ...process.env, DISPLAY: currentDisplay() } });

/** Opens the menu `across` places right of the first from the keyboard (F10) and takes its item at `index`. */
export function menuItem(across: number, index: number) {
  return x11(
    'type',
    WINDOW,
    'F10',
    ...Array<string>(across).fill('Right'),
    ...Array<string>(index + 1).fill('Down'),
    'Return',
  );
}

/** Help, the sixth menu, › the item at `index`. */
export const helpMenu = (index: number) => menuItem(5, index);
