// This computer's id, which a progress file names beside its learner, so that the files one
// learner's practice leaves on several computers are told apart and one computer's newer file
// stands in for its older one. Made once, at random, and kept with the computer's other
// settings in local storage (in the browser edition, that browser's).
import { pageStorage } from '../storage/pageStorage';

export const MACHINE_STORAGE_KEY = 'velmora-machine';

const KEPT = /^[0-9a-f]{16}$/;

function newId(): string {
  return [...crypto.getRandomValues(new Uint8Array(8))].map((b) => b.toString(16).padStart(2, '0')).join('');
}

/** Without storage, the id lives as long as the page. */
let unkept: string | null = null;

/** The computer's id: 16 hexadecimal digits. */
export function machineId(storage: Storage | null = pageStorage()): string {
  try {
    const kept = storage?.getItem(MACHINE_STORAGE_KEY) ?? null;
    if (kept !== null && KEPT.test(kept)) return kept;
    const made = newId();
    if (!storage) return (unkept ??= made);
    storage.setItem(MACHINE_STORAGE_KEY, made);
    return made;
  } catch {
    return (unkept ??= newId());
  }
}
