import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { cmakeProjectVersion, programVersion } from './version';

describe('the program version', () => {
  it.each([
    ['cmake_minimum_required(VERSION 3.25)\nproject(VelmoraTypingTutor VERSION 2.3.4 LANGUAGES C CXX ASM)\n', '2.3.4'],
    ['project(VelmoraTypingTutor\n  VERSION 10.0.12)\n', '10.0.12'],
    ['cmake_minimum_required(VERSION 3.25)\nproject(VelmoraTypingTutor LANGUAGES C CXX)\n', null],
    ['# project(Old VERSION 0.9.0)\n', null],
  ])('is read from the project() of %j', (text, version) => {
    expect(cmakeProjectVersion(text)).toBe(version);
  });

  const root = mkdtempSync(join(tmpdir(), 'velmora-version-'));
  writeFileSync(join(root, 'CMakeLists.txt'), 'project(VelmoraTypingTutor VERSION 4.5.6 LANGUAGES C)\n');
  writeFileSync(join(root, 'package.json'), '{ "version": "9.9.9" }\n');
  afterAll(() => rmSync(root, { recursive: true, force: true }));

  it('comes from the build when it hands one over, else from CMakeLists.txt, never from package.json', () => {
    expect(programVersion(root, { VELMORA_VERSION: '7.0.1' })).toBe('7.0.1');
    expect(programVersion(root, {})).toBe('4.5.6');
  });
});
