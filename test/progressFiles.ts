// Progress files as the tests make them: a learner's content, and its text as the program writes it.
import type { SessionRecord } from '../app/core/progress/keyStats';
import { progressFileText, type ProgressFileContent } from '../app/core/progress/progressFile';

export const KA = '\u1000'; // U
export const THA = '\u1011'; // X

export const MAY_1 = Date.UTC(2026, 4, 1, 9, 0);

/** A finished lesson of `chars` characters in `activeMs`, typed at `startedAt`, named `id`. */
export function fileSession(
  id: string,
  startedAt: number,
  figures: Partial<SessionRecord> = {},
): SessionRecord & { id: string } {
  return {
    id,
    page: '/learn/',
    kind: 'typing',
    startedAt,
    durationMs: 60_000,
    activeMs: 60_000,
    finished: true,
    chars: 100,
    accepted: 100,
    refused: 5,
    accuracy: 95,
    wpm: 20,
    ...figures,
  } as SessionRecord & { id: string };
}

export function fileContent(overrides: Partial<ProgressFileContent> = {}): ProgressFileContent {
  return {
    program: '1.0.0',
    exportedAt: MAY_1 + 3_600_000,
    machine: '0123456789abcdef',
    learner: { id: 'learner-1', name: 'Naw Paw' },
    keys: { [KA]: { accepted: 40, refused: 2, timed: 38, timeMs: 11_400 } },
    sessions: [
      fileSession('s-1', MAY_1),
      fileSession('s-2', MAY_1 + 120_000, { kind: 'adaptive', page: '/practice/' }),
    ],
    inPlay: [KA, THA],
    ...overrides,
  };
}

export const fileText = (overrides: Partial<ProgressFileContent> = {}) => progressFileText(fileContent(overrides));
