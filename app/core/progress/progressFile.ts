// The progress file: one learner's progress on one computer as a JSON file that a teacher can
// carry, share in a class folder and read on another computer. Writing it and reading it back
// are pure: the reader takes any text and either gives the progress or refuses the file with
// one line that says why. Every refusal's words are in refusalText below, and nowhere else.
import { isKeyOutput } from '../keyboard/keymap';
import { ACTIVITY_KINDS, type ActivityKind } from '../../routes';
import { findJsonError } from '../words/jsonError';
import { isolated } from '../words/outsideText';
import type { KeyTally, SessionRecord } from './keyStats';
import { NAME_MAX, cleanName, nameLength } from './learners';

export const PROGRESS_FILE_FORMAT = 'velmora-progress';
/** Raised with every change a reader of this version could not read. */
export const PROGRESS_FILE_VERSION = 1;
export const PROGRESS_FILE_SUFFIX = '.velmora-progress.json';
/**
 * The largest file read. A learner's file holds at most the store's last 2,000 sessions, about
 * 1 MB; the host reads no more than this of a file either (host/class_folder.h).
 */
export const PROGRESS_FILE_MAX_BYTES = 8 * 1024 * 1024;

/** Bounds of what a file may hold: far past any real progress, well short of what could hold a page. */
export const PROGRESS_FILE_LIMITS = {
  sessions: 20_000,
  /** Objects and arrays inside one another; the format itself goes 3 deep. */
  depth: 8,
  idLength: 64,
  pageLength: 200,
  programLength: 64,
  count: 1e9,
  timeMs: 1e12,
  /** A session's duration: 30 days, a page left open. */
  sessionMs: 30 * 86_400_000,
  wpm: 5000,
  targetSpeed: 10_000,
} as const;

/** 2000-01-01 and 2100-01-01: a time outside these is no time the program wrote. */
const EARLIEST = Date.UTC(2000, 0, 1);
const LATEST = Date.UTC(2100, 0, 1);

export interface ProgressFileLearner {
  readonly id: string;
  readonly name: string;
}

/** What a file holds. */
export interface ProgressFileContent {
  /** The version of the program that wrote it ("1.0.0"). */
  readonly program: string;
  /** Milliseconds since the epoch. */
  readonly exportedAt: number;
  readonly machine: string;
  readonly learner: ProgressFileLearner;
  readonly keys: Readonly<Record<string, KeyTally>>;
  /** Oldest first; every one with its id. */
  readonly sessions: readonly (SessionRecord & { readonly id: string })[];
  /** The keys in play in adaptive practice, in the order they came in; null before any practice. */
  readonly inPlay: readonly string[] | null;
}

export type ProgressFileRefusal =
  | { readonly kind: 'too-large'; readonly bytes: number }
  | { readonly kind: 'not-text' }
  | { readonly kind: 'unreadable'; readonly detail: string }
  | { readonly kind: 'not-progress' }
  | { readonly kind: 'newer'; readonly version: number }
  | { readonly kind: 'damaged'; readonly place: string; readonly problem: string };

export type ProgressFileRead =
  | { readonly ok: true; readonly content: ProgressFileContent }
  | { readonly ok: false; readonly refusal: ProgressFileRefusal };

const megabytes = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;

/**
 * Why a file was refused, in one line that starts with its name, isolated: a direction control
 * in a file's name reorders nothing of the line after it.
 */
export function refusalText(fileName: string, refusal: ProgressFileRefusal): string {
  const name = isolated(fileName);
  switch (refusal.kind) {
    case 'too-large':
      return `${name} is too large for a progress file (${megabytes(refusal.bytes)}; one is at most ${megabytes(PROGRESS_FILE_MAX_BYTES)}).`;
    case 'not-text':
      return `${name} is not a progress file: it is not UTF-8 text.`;
    case 'unreadable':
      return `${name} could not be read: ${refusal.detail}.`;
    case 'not-progress':
      return `${name} is not a Velmora progress file.`;
    case 'newer':
      return `${name} is of a newer format (version ${refusal.version}) than this program reads (version ${PROGRESS_FILE_VERSION}): update the program on this computer.`;
    case 'damaged':
      return `${name} is damaged at ${refusal.place}: ${refusal.problem}.`;
  }
}

// ---- Writing ----

/**
 * JSON with every character past ASCII written as its escape ("\\u1000"): the file is the same
 * JSON, read the same, but its text holds one byte a character, which an engine keeps at half
 * the memory of text with Karen letters in it, 60 files at a time.
 */
const json = (value: unknown) =>
  JSON.stringify(value).replace(/[\u0080-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);

const sessionLine = (session: SessionRecord & { id: string }) => `    ${json(session)}`;

/**
 * The file's text: its members one a line and each session on a line of its own, so that a
 * teacher can read it and a refusal can name the line a fault is on.
 */
export function progressFileText(content: ProgressFileContent): string {
  const head = {
    format: PROGRESS_FILE_FORMAT,
    version: PROGRESS_FILE_VERSION,
    program: content.program,
    exportedAt: new Date(content.exportedAt).toISOString(),
    machine: content.machine,
    learner: { id: content.learner.id, name: content.learner.name },
    keys: content.keys,
    practice: content.inPlay === null ? null : { inPlay: content.inPlay },
  };
  const members = Object.entries(head).map(([name, value]) => `  ${json(name)}: ${json(value)}`);
  const sessions =
    content.sessions.length === 0
      ? '  "sessions": []'
      : `  "sessions": [\n${content.sessions.map(sessionLine).join(',\n')}\n  ]`;
  return `{\n${[...members, sessions].join(',\n')}\n}\n`;
}

/** Characters a file name on any desktop cannot hold, or should not: they become "_". */
const NOT_IN_FILE_NAMES = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}/\\:*?"<>|]/gu;

const two = (n: number) => String(n).padStart(2, '0');

/** "Naw Paw 2026-05-01.velmora-progress.json": what File › Export Progress… suggests, in local time. */
export function exportFileName(learnerName: string, at: number): string {
  const d = new Date(at);
  const day = `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
  const name = learnerName.replace(NOT_IN_FILE_NAMES, '_').replace(/^[\s.]+|[\s.]+$/gu, '') || 'Learner';
  return `${name} ${day}${PROGRESS_FILE_SUFFIX}`;
}

// ---- Reading ----

class Damaged extends Error {
  constructor(
    readonly place: string,
    readonly problem: string,
  ) {
    super(problem);
  }
}

type Json = Record<string, unknown>;
const isObject = (v: unknown): v is Json => v !== null && typeof v === 'object' && !Array.isArray(v);
/** A member of the file's own, never one its prototype lends ("constructor", "__proto__"). */
const own = (object: Json, name: string): unknown => (Object.hasOwn(object, name) ? object[name] : undefined);

function lineAndColumn(text: string, index: number): string {
  let line = 1;
  let lineStart = 0;
  for (let i = text.indexOf('\n'); i !== -1 && i < index; i = text.indexOf('\n', i + 1)) {
    line += 1;
    lineStart = i + 1;
  }
  return `line ${line}, column ${index - lineStart + 1}`;
}

/**
 * Where the text nests deeper than a progress file does, or -1: checked before parsing, so that
 * no parser recurses through a file made of a million brackets.
 */
function tooDeepAt(text: string, depth: number): number {
  let open = 0;
  let inText = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inText) {
      if (c === 0x5c) i++;
      else if (c === 0x22) inText = false;
    } else if (c === 0x22) inText = true;
    else if (c === 0x5b || c === 0x7b) {
      open += 1;
      if (open > depth) return i;
    } else if (c === 0x5d || c === 0x7d) open -= 1;
  }
  return -1;
}

function parse(text: string): unknown {
  const deep = tooDeepAt(text, PROGRESS_FILE_LIMITS.depth);
  if (deep !== -1) throw new Damaged(lineAndColumn(text, deep), 'it nests deeper than a progress file does');
  try {
    return JSON.parse(text) as unknown;
  } catch {
    const found = findJsonError(text);
    // A file that stops inside a text or before its last bracket was cut off where it ends.
    if (found === null) throw new Damaged(lineAndColumn(text, text.length), 'it is not valid JSON');
    if (/^the file ends too early|^a text is never closed/.test(found.message))
      throw new Damaged(
        lineAndColumn(text, text.length),
        'the file ends part-way, so it was not written or copied whole',
      );
    throw new Damaged(lineAndColumn(text, found.index), `it is not valid JSON (${found.message})`);
  }
}

const shown = (value: unknown) => {
  const text =
    typeof value === 'string'
      ? JSON.stringify(value)
      : typeof value === 'number'
        ? String(value)
        : String(JSON.stringify(value) ?? value);
  const cut = text.length > 40 ? `${text.slice(0, 40)}…` : text;
  // A refusal is one line, whose order nothing it quotes changes.
  return isolated(cut.replace(/[\u0085\u2028\u2029]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`));
};

function wholeNumber(value: unknown, place: string, max: number, min = 0): number {
  if (typeof value !== 'number' || Number.isNaN(value)) throw new Damaged(place, `${shown(value)} is not a number`);
  if (!(value >= min && value <= max)) throw new Damaged(place, `${shown(value)} is out of range`);
  return value;
}

function text(value: unknown, place: string, max: number): string {
  if (typeof value !== 'string') throw new Damaged(place, `${shown(value)} is not a text`);
  if (value.length > max)
    throw new Damaged(place, `a text of ${value.length.toLocaleString('en')} characters is too long`);
  return value;
}

const ID = /^[A-Za-z0-9_-]+$/;

function id(value: unknown, place: string): string {
  const read = text(value, place, PROGRESS_FILE_LIMITS.idLength);
  if (!ID.test(read)) throw new Damaged(place, `${shown(read)} is not an id`);
  return read;
}

function time(value: unknown, place: string): number {
  return wholeNumber(value, place, LATEST, EARLIEST);
}

function learnerOf(value: unknown): ProgressFileLearner {
  if (!isObject(value)) throw new Damaged('learner', 'no learner');
  const name = text(own(value, 'name'), 'learner.name', NAME_MAX * 2);
  if (cleanName(name) !== name || name === '' || nameLength(name) > NAME_MAX || /[\p{Cc}\p{Zl}\p{Zp}]/u.test(name))
    throw new Damaged('learner.name', `${shown(name)} is not a learner's name`);
  return { id: id(own(value, 'id'), 'learner.id'), name };
}

function tallyOf(value: unknown, place: string): KeyTally {
  if (!isObject(value)) throw new Damaged(place, 'not a key figure');
  const { count, timeMs } = PROGRESS_FILE_LIMITS;
  return {
    accepted: wholeNumber(own(value, 'accepted'), `${place}.accepted`, count),
    refused: wholeNumber(own(value, 'refused'), `${place}.refused`, count),
    timed: wholeNumber(own(value, 'timed'), `${place}.timed`, count),
    timeMs: wholeNumber(own(value, 'timeMs'), `${place}.timeMs`, timeMs),
  };
}

function keysOf(value: unknown): Record<string, KeyTally> {
  if (!isObject(value)) throw new Damaged('keys', 'no key figures');
  // A map with no prototype: an output named "__proto__" could change nothing even if one were let in.
  const keys: Record<string, KeyTally> = Object.create(null) as Record<string, KeyTally>;
  for (const output of Object.keys(value)) {
    const place = `keys[${shown(output)}]`;
    if (!isKeyOutput(output)) throw new Damaged(place, 'no key of the Velmora keyboard types it');
    keys[output] = tallyOf(value[output], place);
  }
  return keys;
}

const KINDS: ReadonlySet<unknown> = new Set(ACTIVITY_KINDS);

function sessionOf(value: unknown, place: string): SessionRecord & { id: string } {
  if (!isObject(value)) throw new Damaged(place, 'not a session');
  const { count, sessionMs, wpm } = PROGRESS_FILE_LIMITS;
  const kind = own(value, 'kind');
  if (!KINDS.has(kind)) throw new Damaged(`${place}.kind`, `${shown(kind)} is no kind of session`);
  const finished = own(value, 'finished');
  if (typeof finished !== 'boolean') throw new Damaged(`${place}.finished`, `${shown(finished)} is not true or false`);
  const accepted = own(value, 'accepted');
  const refused = own(value, 'refused');
  const presses =
    accepted === undefined && refused === undefined
      ? {}
      : {
          accepted: wholeNumber(accepted, `${place}.accepted`, count),
          refused: wholeNumber(refused, `${place}.refused`, count),
        };
  const base = {
    id: id(own(value, 'id'), `${place}.id`),
    page: text(own(value, 'page'), `${place}.page`, PROGRESS_FILE_LIMITS.pageLength),
    startedAt: time(own(value, 'startedAt'), `${place}.startedAt`),
    durationMs: wholeNumber(own(value, 'durationMs'), `${place}.durationMs`, sessionMs),
    activeMs: wholeNumber(own(value, 'activeMs'), `${place}.activeMs`, sessionMs),
    finished,
    chars: wholeNumber(own(value, 'chars'), `${place}.chars`, count),
    ...presses,
    accuracy: wholeNumber(own(value, 'accuracy'), `${place}.accuracy`, 100),
    wpm: wholeNumber(own(value, 'wpm'), `${place}.wpm`, wpm),
  };
  return kind === 'arcade'
    ? { ...base, kind, hits: wholeNumber(own(value, 'hits'), `${place}.hits`, count) }
    : { ...base, kind: kind as Exclude<ActivityKind, 'arcade'> };
}

function sessionsOf(value: unknown): (SessionRecord & { id: string })[] {
  if (!Array.isArray(value)) throw new Damaged('sessions', 'no list of sessions');
  if (value.length > PROGRESS_FILE_LIMITS.sessions)
    throw new Damaged('sessions', `${value.length.toLocaleString('en')} sessions are more than a file holds`);
  return value.map((session, i) => sessionOf(session, `sessions[${i}]`));
}

function inPlayOf(value: unknown): string[] | null {
  if (value === null || value === undefined) return null;
  if (!isObject(value)) throw new Damaged('practice', 'not adaptive practice');
  const inPlay = own(value, 'inPlay');
  if (!Array.isArray(inPlay)) throw new Damaged('practice.inPlay', 'no list of keys');
  const seen = new Set<string>();
  inPlay.forEach((output, i) => {
    if (typeof output !== 'string' || !isKeyOutput(output) || seen.has(output))
      throw new Damaged(`practice.inPlay[${i}]`, `${shown(output)} is not a key of its own`);
    seen.add(output);
  });
  return [...seen];
}

function contentOf(value: unknown): ProgressFileRead {
  if (!isObject(value) || own(value, 'format') !== PROGRESS_FILE_FORMAT)
    return { ok: false, refusal: { kind: 'not-progress' } };
  const version = own(value, 'version');
  if (typeof version === 'number' && Number.isInteger(version) && version > PROGRESS_FILE_VERSION)
    return { ok: false, refusal: { kind: 'newer', version } };
  if (version !== PROGRESS_FILE_VERSION) throw new Damaged('version', `${shown(version)} is no version of the format`);
  const exported = text(own(value, 'exportedAt'), 'exportedAt', 40);
  const content: ProgressFileContent = {
    program: text(own(value, 'program'), 'program', PROGRESS_FILE_LIMITS.programLength),
    exportedAt: time(Date.parse(exported), 'exportedAt'),
    machine: id(own(value, 'machine'), 'machine'),
    learner: learnerOf(own(value, 'learner')),
    keys: keysOf(own(value, 'keys')),
    sessions: sessionsOf(own(value, 'sessions')),
    inPlay: inPlayOf(own(value, 'practice')),
  };
  return { ok: true, content };
}

/**
 * The content as a file can hold it: what the store kept that a reader would refuse (a record
 * with a figure out of range, left by an old release) is left out rather than spoiling the file.
 */
export function readableContent(content: ProgressFileContent): ProgressFileContent {
  const sessions = content.sessions.filter((session) => {
    try {
      sessionOf(session, '');
      return true;
    } catch {
      return false;
    }
  });
  const keys: Record<string, KeyTally> = {};
  for (const [output, tally] of Object.entries(content.keys)) {
    try {
      if (isKeyOutput(output)) keys[output] = tallyOf(tally, '');
    } catch {
      // Left out, as above.
    }
  }
  return { ...content, keys, sessions: sessions.slice(-PROGRESS_FILE_LIMITS.sessions) };
}

/** Reads a progress file's text: its content, or why it is refused. Never throws. */
export function readProgressFile(text: string): ProgressFileRead {
  try {
    // A byte-order mark, as some editors save one, is no part of the JSON.
    return contentOf(parse(text.charCodeAt(0) === 0xfeff ? text.slice(1) : text));
  } catch (failure) {
    if (failure instanceof Damaged)
      return { ok: false, refusal: { kind: 'damaged', place: failure.place, problem: failure.problem } };
    // Nothing else is expected; should an engine give out (memory), the file is still refused.
    return {
      ok: false,
      refusal: { kind: 'unreadable', detail: failure instanceof Error ? failure.message : String(failure) },
    };
  }
}

/** Reads a file's bytes, as a browser hands over a file the teacher chose or dropped. */
export function readProgressFileBytes(bytes: Uint8Array): ProgressFileRead {
  if (bytes.length > PROGRESS_FILE_MAX_BYTES) return { ok: false, refusal: { kind: 'too-large', bytes: bytes.length } };
  let decoded: string;
  try {
    decoded = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return { ok: false, refusal: { kind: 'not-text' } };
  }
  if (decoded.includes('\0')) return { ok: false, refusal: { kind: 'not-text' } };
  return readProgressFile(decoded);
}
