// What a page gathered but had not yet written when it was left. The web view
// stops a leaving page's IndexedDB transactions, so the rest goes to local
// storage, which writes at once, and the next page that opens the store moves
// it over.
import { asTally, isKarenOutput, isSessionRecord, mergeTallies, type KeyTallies, type KeyTally, type SessionRecord } from './keyStats';
import type { ProgressDelta } from './progressStore';

export const SPILL_STORAGE_KEY = 'velmora-progress-spill';

/** The parts of a stored value that read as a delta; anything else in it is dropped. */
function asDelta(value: unknown): ProgressDelta | null {
  if (value === null || typeof value !== 'object') return null;
  const v = value as Record<string, unknown>;
  const keys: Record<string, KeyTally> = {};
  if (v.keys !== null && typeof v.keys === 'object') {
    for (const [output, stored] of Object.entries(v.keys)) {
      const tally = asTally(stored);
      if (tally && isKarenOutput(output)) keys[output] = tally;
    }
  }
  const sessions = Array.isArray(v.sessions) ? v.sessions.filter(isSessionRecord) : [];
  return { keys, sessions };
}

/** The spilled delta, or null when there is none. */
export function readSpill(): ProgressDelta | null {
  try {
    const text = localStorage.getItem(SPILL_STORAGE_KEY);
    if (text === null) return null;
    const value: unknown = JSON.parse(text);
    return asDelta(value);
  } catch {
    return null;
  }
}

/** Adds a delta to the spill. */
export function spill(delta: ProgressDelta) {
  if (Object.keys(delta.keys).length === 0 && delta.sessions.length === 0) return;
  const earlier = readSpill();
  const keys: KeyTallies = earlier ? mergeTallies(earlier.keys, delta.keys) : delta.keys;
  const sessions: readonly SessionRecord[] = earlier ? [...earlier.sessions, ...delta.sessions] : delta.sessions;
  try {
    localStorage.setItem(SPILL_STORAGE_KEY, JSON.stringify({ keys, sessions }));
  } catch {
    // Storage full or refused: this part of the progress is lost, and nothing breaks.
  }
}

export function clearSpill() {
  try {
    localStorage.removeItem(SPILL_STORAGE_KEY);
  } catch {
    // Nothing to clear without storage.
  }
}
