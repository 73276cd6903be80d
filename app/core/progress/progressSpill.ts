// Progress on its way to the store. Every delta is first put here, in local
// storage, which writes at once: the web view stops a leaving page's IndexedDB
// transactions, so a delta whose write did not finish is still here for the
// next page. Each entry has an id that the store records in the same
// transaction that adds it, so no entry is ever added twice. Each entry names the learner
// who typed it; the releases before learners named none, and theirs is the first learner.
import { uniqueId } from '../storage/uniqueId';
import { isKeyOutput } from '../keyboard/keymap';
import { asSessionRecord, asTally, type KeyTally, type KeyTallies, type SessionRecord } from './keyStats';
import { FIRST_LEARNER } from './learners';

export const SPILL_STORAGE_KEY = 'velmora-progress-spill';
/** Entries kept while the store cannot take them; the oldest go first. */
export const MAX_SPILL_ENTRIES = 50;

export interface ProgressDelta {
  readonly keys: KeyTallies;
  readonly sessions: readonly SessionRecord[];
}

export interface SpillEntry extends ProgressDelta {
  readonly id: string;
  readonly learner: string;
}

/** The parts of a stored value that read as an entry; anything else in it is dropped. */
function asEntry(value: unknown): SpillEntry | null {
  if (value === null || typeof value !== 'object') return null;
  const v = value as Record<string, unknown>;
  if (typeof v.id !== 'string' || v.id === '') return null;
  if (v.learner !== undefined && (typeof v.learner !== 'string' || v.learner === '')) return null;
  const keys: Record<string, KeyTally> = {};
  if (v.keys !== null && typeof v.keys === 'object') {
    for (const [output, stored] of Object.entries(v.keys)) {
      const tally = asTally(stored);
      if (tally && isKeyOutput(output)) keys[output] = tally;
    }
  }
  const sessions = Array.isArray(v.sessions)
    ? v.sessions.map(asSessionRecord).filter((s): s is SessionRecord => s !== null)
    : [];
  return { id: v.id, learner: typeof v.learner === 'string' ? v.learner : FIRST_LEARNER.id, keys, sessions };
}

export function readSpill(): SpillEntry[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(SPILL_STORAGE_KEY) ?? '[]');
    return Array.isArray(value) ? value.map(asEntry).filter((e): e is SpillEntry => e !== null) : [];
  } catch {
    return [];
  }
}

function writeSpill(entries: readonly SpillEntry[]) {
  try {
    if (entries.length === 0) localStorage.removeItem(SPILL_STORAGE_KEY);
    else localStorage.setItem(SPILL_STORAGE_KEY, JSON.stringify(entries.slice(-MAX_SPILL_ENTRIES)));
  } catch {
    // Storage full or refused: this part of the progress is lost, and nothing breaks.
  }
}

/** Adds a learner's delta as a new entry; nothing for an empty delta. */
export function appendSpill(delta: ProgressDelta, learner: string) {
  if (Object.keys(delta.keys).length === 0 && delta.sessions.length === 0) return;
  writeSpill([...readSpill(), { id: uniqueId(), learner, keys: delta.keys, sessions: delta.sessions }]);
}

/** Drops the entries the store has taken. */
export function removeSpilled(ids: ReadonlySet<string>) {
  if (ids.size > 0) writeSpill(readSpill().filter((entry) => !ids.has(entry.id)));
}

/** Drops what is spilled for a learner. */
export function clearSpill(learner: string) {
  const entries = readSpill();
  const kept = entries.filter((entry) => entry.learner !== learner);
  if (kept.length < entries.length) writeSpill(kept);
}
