// The program's version has one source, the CMake project version. The CMake build hands it
// to the front-end build in VELMORA_VERSION; a front-end build run by hand reads it from
// CMakeLists.txt. package.json's own version only satisfies npm and is never read.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const PROJECT_VERSION = /^project\(\s*\S+\s+VERSION\s+(\d+\.\d+\.\d+)\b/m;

/** The version in the text of a CMakeLists.txt, or null when its project() names none. */
export function cmakeProjectVersion(cmakeLists: string): string | null {
  return PROJECT_VERSION.exec(cmakeLists)?.[1] ?? null;
}

export function programVersion(root: string, env: NodeJS.ProcessEnv = process.env): string {
  const given = env.VELMORA_VERSION;
  if (given) return given;
  const version = cmakeProjectVersion(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'));
  if (version === null) throw new Error('CMakeLists.txt names no project version');
  return version;
}

/** The version as the pages read it (`import.meta.env.VELMORA_VERSION`), for a Vite or Vitest config. */
export function versionDefine(root: string): Record<string, string> {
  return { 'import.meta.env.VELMORA_VERSION': JSON.stringify(programVersion(root)) };
}
