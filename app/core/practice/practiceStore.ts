// The learner's adaptive practice kept across runs, in local storage, which writes at once:
// a kill loses nothing written. With it goes the text being typed, part-way, so that its
// presses count the next time practice opens. Everything practice keeps is read and written
// here, for the learner in use.
import { isKeyOutput } from '../keyboard/keymap';
import { pageStorage } from '../storage/pageStorage';
import { asTally, type KeyTally } from '../progress/keyStats';
import { learnerInUse } from '../progress/learnerInUse';
import { FIRST_LEARNER } from '../progress/learners';
import { RECENT_PRESSES, TARGET_SPEED, type KeyFigures } from './keyFigures';
import { KEPT_TEXTS, type PracticeState, type TextFigures } from './model';

export const PRACTICE_STORAGE_KEY = 'velmora-practice';
/** Raised with every change of the record's shape; a record of another version is not read. */
export const PRACTICE_VERSION = 1;

/** A text left part-way: its tallies and presses, to be taken into the figures. */
export interface OpenText {
  readonly keys: Readonly<Record<string, KeyTally>>;
  readonly presses: Readonly<Record<string, string>>;
}

export interface KeptPractice {
  readonly state: PracticeState;
  readonly open: OpenText | null;
}

/**
 * Where a learner keeps their practice: the first learner where the release before learners
 * kept the one learner's, every other under their id.
 */
export function practiceKey(learner: string = learnerInUse().id): string {
  return learner === FIRST_LEARNER.id ? PRACTICE_STORAGE_KEY : `${PRACTICE_STORAGE_KEY}-${learner}`;
}

const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const isRecord = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

function asFigures(value: unknown): KeyFigures | null {
  if (!isRecord(value)) return null;
  const { ms, timed, recent } = value;
  if (!(ms === null || (isNumber(ms) && ms > 0)) || !isNumber(timed) || timed < 0) return null;
  if (typeof recent !== 'string' || !/^[ar]*$/.test(recent)) return null;
  return { ms, timed, recent: recent.slice(-RECENT_PRESSES) };
}

function asText(value: unknown): TextFigures | null {
  if (!isRecord(value)) return null;
  const { at, speed, accuracy, target } = value;
  return isNumber(at) && isNumber(speed) && isNumber(accuracy) && isNumber(target)
    ? { at, speed, accuracy, target }
    : null;
}

function asState(value: unknown): PracticeState | null {
  if (!isRecord(value) || !Array.isArray(value.inPlay) || !isRecord(value.figures)) return null;
  const inPlay = [...new Set(value.inPlay.filter((o): o is string => typeof o === 'string' && isKeyOutput(o)))];
  const figures: Record<string, KeyFigures> = {};
  for (const [output, stored] of Object.entries(value.figures)) {
    const read = asFigures(stored);
    if (read && isKeyOutput(output)) figures[output] = read;
  }
  const speed = value.targetSpeed;
  const targetSpeed =
    isNumber(speed) && speed >= TARGET_SPEED.min && speed <= TARGET_SPEED.max ? speed : TARGET_SPEED.initial;
  const texts = Array.isArray(value.texts)
    ? value.texts
        .map(asText)
        .filter((t): t is TextFigures => t !== null)
        .slice(-KEPT_TEXTS)
    : [];
  return inPlay.length > 0 ? { inPlay, figures, targetSpeed, texts } : null;
}

function asOpen(value: unknown): OpenText | null {
  if (!isRecord(value) || !isRecord(value.keys) || !isRecord(value.presses)) return null;
  const keys: Record<string, KeyTally> = {};
  const presses: Record<string, string> = {};
  for (const [output, stored] of Object.entries(value.presses)) {
    const tally = asTally(value.keys[output]);
    if (isKeyOutput(output) && typeof stored === 'string' && /^[ar]+$/.test(stored) && tally) {
      presses[output] = stored;
      keys[output] = tally;
    }
  }
  return Object.keys(presses).length > 0 ? { keys, presses } : null;
}

/** The practice kept for a learner (the one in use unless named), or null where there is none (or none that reads). */
export function loadPractice(storage: Storage | null = pageStorage(), learner?: string): KeptPractice | null {
  try {
    const raw: unknown = JSON.parse(storage?.getItem(practiceKey(learner)) ?? 'null');
    if (!isRecord(raw) || raw.version !== PRACTICE_VERSION) return null;
    const state = asState(raw.state);
    return state && { state, open: asOpen(raw.open) };
  } catch {
    return null;
  }
}

/** Keeps the practice of the learner in use; false where the storage refused it. */
export function savePractice(kept: KeptPractice, storage: Storage | null = pageStorage()): boolean {
  if (!storage) return false;
  try {
    storage.setItem(practiceKey(), JSON.stringify({ version: PRACTICE_VERSION, ...kept }));
    return true;
  } catch {
    return false;
  }
}

/** Forgets a learner's practice: their progress was reset, or they were removed. */
export function forgetPractice(learner: string = learnerInUse().id, storage: Storage | null = pageStorage()): void {
  try {
    storage?.removeItem(practiceKey(learner));
  } catch {
    // Nothing kept to forget.
  }
}
