// Builds the browser edition once for every test file, unless told it is built.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { ROOT } from './harness';

export default function setup() {
  if (process.env.VELMORA_WEB_BUILT === '1') return;
  execFileSync('node', [join(ROOT, 'tools/build-front.mjs'), '--web'], { cwd: ROOT, stdio: 'inherit' });
}
