// A class made up for the class page's tests, screenshots and benchmark: learners with a name
// each (some in Karen), their sessions over the last weeks with speeds that rise or fall, key
// figures with a few keys they miss, and keys in play, written as the program writes its files.
// The same seed gives the same class.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { KEY_TABLE } from '../app/core/keyboard/keymap';
import type { KeyTally, SessionRecord } from '../app/core/progress/keyStats';
import { PROGRESS_FILE_SUFFIX, progressFileText, type ProgressFileContent } from '../app/core/progress/progressFile';
import { seeded } from './random';

const GIVEN = [
  'Naw Paw',
  'Saw Htoo',
  'Eh Ler',
  'Mu Naw',
  'Paw Say',
  'Htoo Moo',
  'Naw Eh',
  'Saw Kaw',
  'Ku Paw',
  'Hsa Say',
];
// Karen names, typed with the Velmora keys.
const KAREN = ['\u1014\u1031\u102C\u103A', '\u1015\u102B\u1038', '\u101E\u1038\u1011\u102E', '\u1019\u1030'];
const PAGES: readonly [string, SessionRecord['kind']][] = [
  ['/learn/', 'typing'],
  ['/dictionary/learn/', 'typing'],
  ['/practice/', 'adaptive'],
  ['/game/normal/', 'typing'],
  ['/game/bird/', 'arcade'],
];

export interface ClassFixture {
  readonly learners: number;
  readonly sessions: number;
  /** The sessions end before this; the newest a few hours before. */
  readonly now: number;
  readonly seed?: number;
}

export function learnerName(i: number): string {
  const base = i % 3 === 2 ? KAREN[i % KAREN.length] : GIVEN[i % GIVEN.length];
  return i < GIVEN.length ? base : `${base} ${Math.floor(i / GIVEN.length) + 1}`;
}

/** The progress file of learner `i` of the class. */
export function learnerFile(i: number, { sessions: count, now, seed = 1 }: ClassFixture): ProgressFileContent {
  const random = seeded(seed * 1000 + i);
  const outputs = KEY_TABLE.flatMap((k) => [k.lower, k.upper]).slice(0, 60);
  const weak = new Set([outputs[Math.floor(random() * 30)], outputs[Math.floor(random() * 30) + 30]]);
  const keys: Record<string, KeyTally> = {};
  for (const output of outputs) {
    const accepted = 20 + Math.floor(random() * 400);
    const refused = Math.floor(accepted * (weak.has(output) ? 0.2 + random() * 0.2 : random() * 0.04));
    const timed = Math.floor(accepted * 0.9);
    keys[output] = { accepted, refused, timed, timeMs: timed * (250 + Math.floor(random() * 500)) };
  }
  const start = 8 + random() * 10;
  const slope = (random() - 0.35) * 0.02;
  const span = 45 * 86_400_000;
  const sessions = Array.from({ length: count }, (_, k) => {
    const [page, kind] = PAGES[Math.floor(random() * PAGES.length)];
    const activeMs = 20_000 + Math.floor(random() * 100_000);
    const wpm = Math.max(1, Math.round(start + slope * k + random() * 6));
    const chars = Math.round((wpm * 5 * activeMs) / 60_000);
    const refused = Math.floor(random() * chars * 0.1);
    const base = {
      id: `c${i}-${k}-${Math.floor(random() * 1e9).toString(36)}`,
      page,
      startedAt: now - 3 * 3_600_000 - span + Math.floor((span * k) / Math.max(1, count)),
      durationMs: activeMs + Math.floor(random() * 8000),
      activeMs,
      finished: random() > 0.1,
      chars,
      accepted: chars,
      refused,
      accuracy: Math.round((chars / Math.max(1, chars + refused)) * 100),
      wpm,
    };
    return kind === 'arcade' ? { ...base, kind, hits: Math.floor(chars / 3) } : { ...base, kind };
  });
  return {
    program: '1.0.0',
    exportedAt: now - 3_600_000,
    machine: `m${(seed * 7919 + i).toString(16).padStart(15, '0')}`,
    learner: { id: `learner-${i + 1}`, name: learnerName(i) },
    keys,
    sessions,
    inPlay: random() > 0.3 ? outputs.slice(0, 6 + Math.floor(random() * 20)) : null,
  };
}

/** Writes the class's files into `folder` (made if need be); gives their total size in bytes. */
export function writeClass(folder: string, fixture: ClassFixture): number {
  mkdirSync(folder, { recursive: true });
  let bytes = 0;
  for (let i = 0; i < fixture.learners; i++) {
    const content = learnerFile(i, fixture);
    const text = progressFileText(content);
    bytes += Buffer.byteLength(text);
    writeFileSync(
      join(folder, `${content.learner.name} ${content.learner.id} ${content.machine}${PROGRESS_FILE_SUFFIX}`),
      text,
    );
  }
  return bytes;
}
