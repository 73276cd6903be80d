// What the progress files' fuzzers feed the reader and the class: files as the program writes
// them, for a few learners on a few computers whose sessions overlap, holding hostile names and
// figures at and past their bounds, with a member or a session's figure edited in the JSON and
// the bytes mutated as the other readers' are.
import fc from 'fast-check';
import { KEY_TABLE } from '../../app/core/keyboard/keymap';
import type { SessionRecord } from '../../app/core/progress/keyStats';
import {
  PROGRESS_FILE_LIMITS,
  PROGRESS_FILE_SUFFIX,
  progressFileText,
  type ProgressFileContent,
} from '../../app/core/progress/progressFile';
import { ACTIVITY_KINDS } from '../../app/routes';
import { HOSTILE, encode, mutated, type FuzzFile } from './inputs';

const pick = <T>(values: readonly T[]) => fc.constantFrom(...values);

const OUTPUTS = KEY_TABLE.flatMap((k) => [k.lower, k.upper]);
/** Mostly one of `usual`, now and then one of `unusual`. */
const mostly = <T>(usual: readonly T[], unusual: readonly T[]) =>
  fc.oneof({ weight: 12, arbitrary: pick(usual) }, { weight: 1, arbitrary: pick(unusual) });

/** The same learner written two ways, other learners, Karen names, hostile ones and names too long. */
const NAMES = mostly(
  ['Naw Paw', 'NAW PAW', 'Saw Htoo', '\u1014\u1031\u102C\u103A', '\u1015\u102B\u1038', '<b>Eh</b> Ler', '\u202EEh Ler'],
  ['Mu \u2067Naw', 'x'.repeat(40), 'x'.repeat(41), ' Naw', ...HOSTILE],
);
const IDS = mostly(['learner-1', 'learner-2', 'learner-3'], ['a'.repeat(64), 'a'.repeat(65), '../x', '']);
const MACHINES = mostly(['m0001', 'm0002', 'm0003'], ['CON', 'm/0', '', 'x'.repeat(65)]);
const PAGES = mostly(['/learn/', '/practice/', '/game/bird/', '/dictionary/learn/'], ['', '/'.repeat(201)]);
const MAY_1 = Date.UTC(2026, 4, 1);
const DAY = 86_400_000;

/** A figure, or one at a bound or just past it. */
const soundFigure = (max: number) => fc.integer({ min: 0, max: Math.min(max, 100_000) });
const edgeFigure = (max: number) => fc.oneof(soundFigure(max), pick([0, max, max + 1, -1, 0.5]));
type Figure = typeof soundFigure;

/** A session; with `edge`, its figures now and then at their bounds or past them, its page and id odd. */
const sessionWith = (figure: Figure, edge: boolean): fc.Arbitrary<SessionRecord & { id: string }> =>
  fc
    .record({
      id: edge
        ? fc.oneof(
            IDS,
            fc.nat(40).map((n) => `s-${n}`),
          )
        : fc.nat(40).map((n) => `s-${n}`),
      page: edge ? PAGES : pick(['/learn/', '/practice/', '/game/bird/']),
      kind: pick(ACTIVITY_KINDS),
      startedAt: fc.oneof(
        { weight: 8, arbitrary: fc.integer({ min: MAY_1 - 60 * DAY, max: MAY_1 }) },
        {
          weight: edge ? 1 : 0,
          arbitrary: pick([Date.UTC(2000, 0, 1), Date.UTC(2100, 0, 1), Date.UTC(2100, 0, 2), 8.64e15]),
        },
      ),
      durationMs: figure(PROGRESS_FILE_LIMITS.sessionMs),
      activeMs: figure(PROGRESS_FILE_LIMITS.sessionMs),
      finished: fc.boolean(),
      chars: figure(PROGRESS_FILE_LIMITS.count),
      presses: fc.option(fc.tuple(figure(PROGRESS_FILE_LIMITS.count), figure(PROGRESS_FILE_LIMITS.count))),
      accuracy: figure(100),
      wpm: figure(PROGRESS_FILE_LIMITS.wpm),
      hits: figure(PROGRESS_FILE_LIMITS.count),
    })
    .map(({ presses, hits, kind, ...s }) => {
      const counted = presses === null ? {} : { accepted: presses[0], refused: presses[1] };
      return (kind === 'arcade' ? { ...s, ...counted, kind, hits } : { ...s, ...counted, kind }) as SessionRecord & {
        id: string;
      };
    });

/** Sessions, sound ones mostly and now and then one at the edges. */
const sessions = (maxLength: number, edges: number) =>
  fc.array(
    fc.oneof(
      { weight: 100, arbitrary: sessionWith(soundFigure, false) },
      { weight: edges, arbitrary: sessionWith(edgeFigure, true) },
    ),
    { maxLength, size: 'medium' },
  );

const tally = fc
  .tuple(soundFigure(PROGRESS_FILE_LIMITS.count), soundFigure(1000), edgeFigure(PROGRESS_FILE_LIMITS.count))
  .map(([accepted, refused, timed]) => ({ accepted, refused, timed, timeMs: timed * 300 }));

const contentWith = (
  learner: fc.Arbitrary<{ id: string; name: string }>,
  sessions: fc.Arbitrary<(SessionRecord & { id: string })[]>,
): fc.Arbitrary<ProgressFileContent> =>
  fc.record({
    program: mostly(['1.0.0', '2.0.0-beta'], ['x'.repeat(65)]),
    exportedAt: fc.integer({ min: MAY_1 - DAY, max: MAY_1 + DAY }),
    machine: MACHINES,
    learner,
    keys: fc.dictionary(mostly(OUTPUTS, HOSTILE), tally, { maxKeys: 12 }),
    sessions,
    inPlay: fc.option(fc.uniqueArray(pick(OUTPUTS), { maxLength: 12 })),
  });

export const progressContent = contentWith(fc.record({ id: IDS, name: NAMES }), sessions(30, 10));

/**
 * A file of a class: mostly one of two learners (one written two ways), on one of the
 * computers, with many sessions, so that the same learner's files overlap.
 */
const classContent = contentWith(
  mostly(
    [
      { id: 'learner-1', name: 'Naw Paw' },
      { id: 'learner-1', name: 'NAW PAW' },
      { id: 'learner-2', name: 'Saw Htoo' },
    ],
    [
      { id: 'learner-3', name: 'Naw Paw' },
      { id: 'learner-3', name: '\u1014\u1031\u102C\u103A' },
    ],
  ),
  sessions(40, 1),
);

/** What an edit sets a member or a figure to: other types, numbers past any, nesting, prototype keys. */
const HOSTILE_JSON = [
  'null',
  '[]',
  '{}',
  '"1"',
  '2',
  '1e400',
  '-0',
  '1.5',
  '"2026-13-45"',
  '{"__proto__":{"polluted":1}}',
  '{"constructor":{"prototype":{"polluted":1}}}',
  `"${'a'.repeat(100_000)}"`,
  '"\\u202E\\u0000"',
  ...[6, 7, 8, 9, 40].map((n) => `${'['.repeat(n)}${']'.repeat(n)}`),
  ...HOSTILE.map((text) => JSON.stringify(text)),
];
const MEMBERS = ['format', 'version', 'program', 'exportedAt', 'machine', 'learner', 'keys', 'practice', 'sessions'];
const FIELDS = ['id', 'page', 'kind', 'startedAt', 'durationMs', 'activeMs', 'finished', 'chars', 'accuracy', 'wpm'];

type Edit =
  | { readonly at: 'member'; readonly name: string; readonly value: string }
  | { readonly at: 'session'; readonly field: string; readonly value: string }
  | { readonly at: 'version'; readonly value: number };

const edit: fc.Arbitrary<Edit> = fc.oneof(
  fc.record({ at: fc.constant('member' as const), name: pick(MEMBERS), value: pick(HOSTILE_JSON) }),
  fc.record({ at: fc.constant('session' as const), field: pick(FIELDS), value: pick(HOSTILE_JSON) }),
  fc.record({ at: fc.constant('version' as const), value: pick([0, 2, 99, 1.5]) }),
);

function edited(text: string, change: Edit): string {
  switch (change.at) {
    case 'member':
      // A member's value to the end of its line (of the sessions' list, its opening bracket).
      return text.replace(
        new RegExp(`^( {2}"${change.name}": ).*?(,?)$`, 'm'),
        (_, head: string, comma: string) => `${head}${change.value}${comma}`,
      );
    case 'session':
      return text.replace(new RegExp(`("${change.field}":)("[^"]*"|[^,}]*)`), `$1${change.value}`);
    case 'version':
      return text.replace(/^ {2}"version": 1,$/m, `  "version": ${change.value},`);
  }
}

/** A progress file's text as the program writes it, maybe with a member or a figure edited. */
export const progressText: fc.Arbitrary<string> = fc
  .tuple(progressContent, fc.option(edit, { freq: 3 }))
  .map(([content, change]) => {
    const text = progressFileText(content);
    return change === null ? text : edited(text, change);
  });

/** Mostly UTF-8, as the program writes; now and then another encoding, as an editor might save it. */
const ENCODING = fc.oneof(
  { weight: 8, arbitrary: fc.constant('utf-8' as const) },
  { weight: 1, arbitrary: pick(['utf-8-bom', 'utf-16le-bom', 'latin-1'] as const) },
);

/** A progress file under one of the names it may have, its bytes mutated. */
export const progressFile = (names: readonly string[], most = 4): fc.Arbitrary<FuzzFile> =>
  fc.record({
    name: pick(names),
    bytes: mutated(
      fc.tuple(progressText, ENCODING).map(([text, e]) => encode(text, e)),
      most,
    ),
  });

export const FILE_NAMES = [
  `Naw Paw learner-1 m0001${PROGRESS_FILE_SUFFIX}`,
  `Naw Paw learner-1 m0002${PROGRESS_FILE_SUFFIX}`,
  `Saw Htoo learner-2 m0001${PROGRESS_FILE_SUFFIX}`,
  `\u1014\u1031\u102C\u103A learner-3 m0003${PROGRESS_FILE_SUFFIX}`,
  `<img src=x onerror=alert(1)>${PROGRESS_FILE_SUFFIX}`,
  `\u202Eevil${PROGRESS_FILE_SUFFIX}`,
];

export interface ClassInput {
  readonly source: 'folder' | 'opened';
  readonly file: FuzzFile;
}

/**
 * The files of a class as one fuzz input, so that a failing class is saved and read again as
 * one file: for each, its source (0 the folder, 1 opened), its name's length in two bytes and
 * its name in UTF-8, its length in four bytes and its bytes.
 */
export function bundle(files: readonly ClassInput[]): Uint8Array {
  const parts = files.flatMap(({ source, file }) => {
    const name = new TextEncoder().encode(file.name);
    const head = new Uint8Array(3 + name.length + 4);
    const view = new DataView(head.buffer);
    head[0] = source === 'folder' ? 0 : 1;
    view.setUint16(1, name.length);
    head.set(name, 3);
    view.setUint32(3 + name.length, file.bytes.length);
    return [head, file.bytes];
  });
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

export function unbundle(bytes: Uint8Array): ClassInput[] {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const files: ClassInput[] = [];
  for (let at = 0; at < bytes.length;) {
    const source = bytes[at] === 0 ? 'folder' : 'opened';
    const nameLength = view.getUint16(at + 1);
    const name = new TextDecoder().decode(bytes.subarray(at + 3, at + 3 + nameLength));
    at += 3 + nameLength;
    const length = view.getUint32(at);
    files.push({ source, file: { name, bytes: bytes.slice(at + 4, at + 4 + length) } });
    at += 4 + length;
  }
  return files;
}

/** The files of a class folder and some the teacher opened, bundled: several computers, one learner on more than one. */
export const classFiles: fc.Arbitrary<FuzzFile> = fc
  .array(
    fc.record({
      source: pick(['folder', 'opened'] as const),
      file: fc.oneof(
        {
          weight: 4,
          arbitrary: fc.record({
            name: pick(FILE_NAMES),
            bytes: classContent.map((content) => new TextEncoder().encode(progressFileText(content))),
          }),
        },
        { weight: 1, arbitrary: progressFile(FILE_NAMES, 1) },
      ),
    }),
    { minLength: 1, maxLength: 8 },
  )
  .map((files) => ({ name: 'class.bundle', bytes: bundle(files) }));
