// What reads the class's files for the class page, off the page's own thread (classWorker.ts
// runs it in a worker; without workers the page runs it itself, a message at a time): each file
// is read as it comes and kept only as the progress it holds, or as the line that says why it
// was refused; the class is made from them when the page asks. Nothing here touches a store.
import {
  classFile,
  classKeys,
  classRow,
  mergeClass,
  type ClassFile,
  type ClassLearner,
  type ClassRow,
} from '../core/progress/classProgress';
import { unpackSessions } from '../core/progress/packedSessions';
import type { KeyTallies, SessionRecord } from '../core/progress/keyStats';
import {
  PROGRESS_FILE_MAX_BYTES,
  readProgressFile,
  readProgressFileBytes,
  refusalText,
  type ProgressFileRead,
  type ProgressFileRefusal,
} from '../core/progress/progressFile';

/** User-timing marks: the class read and made, and the table drawn from it (bench/class-page.ts reads them). */
export const CLASS_READ_MARK = 'velmora-class-read';
export const CLASS_DRAWN_MARK = 'velmora-class-drawn';

/** Where a file came from: the class folder, or opened or dropped by the teacher. */
export type FileSource = 'folder' | 'opened';

export type ToReader =
  | {
      readonly type: 'add';
      readonly source: FileSource;
      readonly name: string;
      /** The text, the bytes, or why it could not be had. */
      readonly text?: string;
      readonly bytes?: ArrayBuffer;
      readonly refusal?: ProgressFileRefusal;
    }
  | { readonly type: 'summary'; readonly id: number; readonly now: number }
  | { readonly type: 'learner'; readonly id: number; readonly key: string };

export interface RefusedFile {
  readonly source: FileSource;
  readonly name: string;
  readonly text: string;
}

export interface ClassSummary {
  readonly type: 'summary';
  readonly id: number;
  /** The time the figures are as of. */
  readonly now: number;
  readonly rows: readonly ClassRow[];
  readonly keys: KeyTallies;
  readonly refused: readonly RefusedFile[];
  /** Files read, refused ones included. */
  readonly files: number;
}

export interface LearnerFigures {
  readonly type: 'learner';
  readonly id: number;
  readonly name: string;
  readonly progress: { readonly keys: KeyTallies; readonly sessions: readonly SessionRecord[] } | null;
}

export type FromReader = ClassSummary | LearnerFigures;

/** A file as kept: its figures packed as soon as it is read, or the line that refuses it. */
type Kept = { readonly ok: true; readonly file: ClassFile } | { readonly ok: false; readonly text: string };

function read(message: Extract<ToReader, { type: 'add' }>): ProgressFileRead {
  if (message.refusal) return { ok: false, refusal: message.refusal };
  if (message.bytes) return readProgressFileBytes(new Uint8Array(message.bytes));
  if (message.text !== undefined) {
    // The host caps what it hands over; a text over the cap in characters is over it in bytes too.
    if (message.text.length > PROGRESS_FILE_MAX_BYTES)
      return { ok: false, refusal: { kind: 'too-large', bytes: message.text.length } };
    return readProgressFile(message.text);
  }
  return { ok: false, refusal: { kind: 'unreadable', detail: 'nothing came' } };
}

export function createClassReader() {
  const files = new Map<string, { source: FileSource; name: string; kept: Kept }>();
  let learners: ClassLearner[] = [];

  return (message: ToReader): FromReader | null => {
    switch (message.type) {
      case 'add': {
        const result = read(message);
        const kept: Kept = result.ok
          ? { ok: true, file: classFile(message.name, result.content) }
          : { ok: false, text: refusalText(message.name, result.refusal) };
        files.set(`${message.source}\n${message.name}`, { source: message.source, name: message.name, kept });
        return null;
      }
      case 'summary': {
        const read = [...files.values()];
        learners = mergeClass(read.flatMap(({ kept }) => (kept.ok ? [kept.file] : [])));
        return {
          type: 'summary',
          id: message.id,
          now: message.now,
          rows: learners.map((learner) => classRow(learner, message.now)),
          keys: classKeys(learners),
          refused: read.flatMap(({ source, name, kept }) => (kept.ok ? [] : [{ source, name, text: kept.text }])),
          files: read.length,
        };
      }
      case 'learner': {
        const learner = learners.find((l) => l.key === message.key);
        return {
          type: 'learner',
          id: message.id,
          name: learner?.name ?? '',
          progress: learner ? { keys: learner.keys, sessions: unpackSessions(learner.sessions) } : null,
        };
      }
    }
  };
}
