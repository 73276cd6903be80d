// A finished lesson session and a key's tally, as the progress tests store them.
import type { KeyTally, SessionRecord } from '../app/core/progress/keyStats';

export const tally = (accepted: number, refused: number, timed = 0, timeMs = 0): KeyTally => ({
  accepted,
  refused,
  timed,
  timeMs,
});

/** Five characters in a second of a lesson, all right, started at `startedAt`. */
export const lessonSession = (startedAt: number): SessionRecord => ({
  page: '/learn/',
  kind: 'typing',
  startedAt,
  durationMs: 1000,
  activeMs: 1000,
  finished: true,
  chars: 5,
  accuracy: 100,
  wpm: 60,
});
