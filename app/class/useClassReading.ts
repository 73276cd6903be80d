// The class as the page reads it: every progress file of the class folder (through the host, in
// the desktop program) and every one the teacher opens or drops, each handed to the reader as it
// comes; the class is made once all are in. The folder is read again each time the page is
// shown and on Refresh; opened files stay until the page is left.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { PROGRESS_FILE_MAX_BYTES } from '../core/progress/progressFile';
import { hostAnswers, listClassFiles, readClassFile } from '../frame/hostBridge';
import {
  CLASS_DRAWN_MARK,
  CLASS_READ_MARK,
  createClassReader,
  type ClassSummary,
  type FromReader,
  type LearnerFigures,
  type ToReader,
} from './classReader';

export { CLASS_DRAWN_MARK, CLASS_READ_MARK };

/** Files asked of the host at once: the host reads one while the page hands on another. */
const READ_AHEAD = 3;

export type FolderStatus =
  | { readonly kind: 'none' }
  | { readonly kind: 'read'; readonly folder: string }
  | { readonly kind: 'unreachable'; readonly reason: string };

export type ClassView =
  | { readonly status: 'reading'; readonly done: number; readonly total: number; readonly summary: ClassSummary | null }
  | { readonly status: 'ready'; readonly summary: ClassSummary };

interface Reader {
  post: (message: ToReader, transfer?: Transferable[]) => void;
  /** The reply to the message with `id`. */
  reply: (id: number) => Promise<FromReader>;
  close: () => void;
}

/** The reader in a worker, or, where the engine gives none, on the page a message at a time. */
function startReader(): Reader {
  const waiting = new Map<number, (reply: FromReader) => void>();
  const settle = (reply: FromReader) => {
    waiting.get(reply.id)?.(reply);
    waiting.delete(reply.id);
  };
  const reply = (id: number) => new Promise<FromReader>((done) => waiting.set(id, done));
  try {
    const worker = new Worker(new URL('./classWorker.ts', import.meta.url), { type: 'module' });
    worker.onmessage = (event: MessageEvent<FromReader>) => settle(event.data);
    return {
      post: (message, transfer = []) => worker.postMessage(message, transfer),
      reply,
      close: () => worker.terminate(),
    };
  } catch {
    const handle = createClassReader();
    let queue = Promise.resolve();
    const post = (message: ToReader) => {
      queue = queue
        .then(() => new Promise<void>((done) => setTimeout(done, 0)))
        .then(() => {
          const answer = handle(message);
          if (answer) settle(answer);
        });
    };
    return { post, reply, close: () => undefined };
  }
}

export interface ClassReading {
  readonly view: ClassView;
  readonly folder: FolderStatus;
  /** Reads the class folder again. */
  readonly refresh: () => void;
  /** Reads files the teacher opened or dropped. */
  readonly open: (files: readonly File[]) => void;
  /** One learner's figures, from the files read. */
  readonly learner: (key: string) => Promise<LearnerFigures>;
}

/** Hands a file the teacher opened to the reader: its bytes, or why it could not be had. */
async function postOpened(r: Reader, file: File) {
  const add = { type: 'add', source: 'opened', name: file.name } as const;
  if (file.size > PROGRESS_FILE_MAX_BYTES) return r.post({ ...add, refusal: { kind: 'too-large', bytes: file.size } });
  try {
    const bytes = await file.arrayBuffer();
    r.post({ ...add, bytes }, [bytes]);
  } catch (failure) {
    r.post({
      ...add,
      refusal: { kind: 'unreadable', detail: failure instanceof Error ? failure.message : String(failure) },
    });
  }
}

export function useClassReading(): ClassReading {
  const reader = useRef<Reader | null>(null);
  // Files opened or dropped, read again into each new reader: a file the teacher chose stays
  // the teacher's to read, not a copy kept in memory.
  const opened = useRef<File[]>([]);
  const serial = useRef(0);
  const [view, setView] = useState<ClassView>({ status: 'reading', done: 0, total: 0, summary: null });
  const [folder, setFolder] = useState<FolderStatus>({ kind: 'none' });
  // Reads run one after another: a refresh while reading waits for the one under way.
  const running = useRef<Promise<void>>(Promise.resolve());

  useEffect(() => () => reader.current?.close(), []);

  const summarise = useCallback(async () => {
    const r = reader.current!;
    const id = ++serial.current;
    r.post({ type: 'summary', id, now: Date.now() });
    const summary = (await r.reply(id)) as ClassSummary;
    performance.mark(CLASS_READ_MARK);
    setView({ status: 'ready', summary });
  }, []);

  const readFolder = useCallback(async () => {
    // A reader of its own for each reading: the last one's memory goes with it at once, which an
    // engine's collector would give back only in its own time.
    reader.current?.close();
    const r = (reader.current = startReader());
    const keep = (summary: ClassSummary | null, done: number, total: number) =>
      setView((shown) => ({ status: 'reading', done, total, summary: summary ?? shown.summary }));
    keep(null, 0, 0);
    for (const file of opened.current) await postOpened(r, file);
    if (!hostAnswers()) return summarise();
    let listed: Awaited<ReturnType<typeof listClassFiles>>;
    try {
      listed = await listClassFiles();
    } catch (failure) {
      const reason = failure instanceof Error ? failure.message : String(failure);
      setFolder(reason === 'no class folder is chosen' ? { kind: 'none' } : { kind: 'unreachable', reason });
      return summarise();
    }
    setFolder({ kind: 'read', folder: listed.folder });
    let done = 0;
    let next = 0;
    const total = listed.files.length;
    keep(null, 0, total);
    const one = async (): Promise<void> => {
      const file = listed.files[next++];
      if (!file) return;
      const add = { type: 'add', source: 'folder', name: file.name } as const;
      try {
        const got = await readClassFile(file.name);
        if ('text' in got) r.post({ ...add, text: got.text });
        else
          r.post({
            ...add,
            refusal: got.problem === 'too-large' ? { kind: 'too-large', bytes: got.size } : { kind: 'not-text' },
          });
      } catch (failure) {
        r.post({
          ...add,
          refusal: { kind: 'unreadable', detail: failure instanceof Error ? failure.message : String(failure) },
        });
      }
      done += 1;
      keep(null, done, total);
      return one();
    };
    await Promise.all(Array.from({ length: READ_AHEAD }, one));
    return summarise();
  }, [summarise]);

  const refresh = useCallback(() => {
    running.current = running.current.then(readFolder).catch(() => undefined);
  }, [readFolder]);

  const open = useCallback(
    (files: readonly File[]) => {
      running.current = running.current
        .then(async () => {
          const r = reader.current!;
          for (const file of files) {
            opened.current = [...opened.current.filter((f) => f.name !== file.name), file];
            await postOpened(r, file);
          }
          await summarise();
        })
        .catch(() => undefined);
    },
    [summarise],
  );

  const learner = useCallback(async (key: string) => {
    const r = reader.current!;
    const id = ++serial.current;
    r.post({ type: 'learner', id, key });
    return (await r.reply(id)) as LearnerFigures;
  }, []);

  // Read as the page is shown, and again each time it is shown once more.
  useEffect(() => {
    refresh();
    const shown = () => {
      if (document.visibilityState === 'visible') refresh();
    };
    document.addEventListener('visibilitychange', shown);
    return () => document.removeEventListener('visibilitychange', shown);
  }, [refresh]);

  return { view, folder, refresh, open, learner };
}
