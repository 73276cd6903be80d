import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { fileContent, fileSession, fileText, KA, MAY_1 } from '../../../test/progressFiles';
import {
  exportFileName,
  PROGRESS_FILE_MAX_BYTES,
  progressFileText,
  readableContent,
  readProgressFile,
  readProgressFileBytes,
  refusalText,
  type ProgressFileRead,
} from './progressFile';

/** The one line a refused file gets, or "read" for a file read. */
const said = (read: ProgressFileRead) => (read.ok ? 'read' : refusalText('f.json', read.refusal));

/** The file's text with one member of its head replaced, as JSON gives it. */
const withMember = (name: string, value: string) => {
  const text = fileText();
  if (name === 'sessions') return text.replace(/^ {2}"sessions": \[[^]*$/m, `  "sessions": ${value}\n}\n`);
  const line = new RegExp(`^  "${name}": .*$`, 'm');
  return line.test(text)
    ? text.replace(line, `  "${name}": ${value},`)
    : text.replace('{\n', `{\n  "${name}": ${value},\n`);
};
const withSession = (session: string) => fileText().replace(/^ {4}\{"id":"s-1".*\},$/m, `    ${session},`);
const sessionWith = (member: string, value: string) =>
  withSession(
    JSON.stringify(fileSession('s-1', MAY_1)).replace(new RegExp(`"${member}":[^,}]*`), `"${member}":${value}`),
  );

describe('the progress file', () => {
  it('reads back what the program writes, one member and one session a line', () => {
    const content = fileContent();
    const text = progressFileText(content);
    expect(readProgressFile(text)).toEqual({ ok: true, content });
    expect(text.split('\n').slice(0, 3)).toEqual(['{', '  "format": "velmora-progress",', '  "version": 1,']);
    expect(text).toMatch(/^ {4}\{"id":"s-2",.*"kind":"adaptive".*\}$/m);
    // Karen as escapes: one byte a character.
    expect(text).not.toMatch(/[^\n -~]/);
    expect(text).toContain('"\\u1000":{"accepted":40');
    // A byte-order mark before it, as an editor may save one, changes nothing.
    expect(readProgressFile(`\uFEFF${text}`)).toEqual({ ok: true, content });
    expect(readProgressFile(progressFileText({ ...content, sessions: [], inPlay: null }))).toMatchObject({
      ok: true,
      content: { sessions: [], inPlay: null },
    });
  });

  it('leaves out of a file what the store kept that no reader would take', () => {
    const content = fileContent({
      sessions: [fileSession('s-1', MAY_1), fileSession('s-2', MAY_1, { wpm: 90_000 })],
      keys: {
        [KA]: { accepted: 1, refused: 0, timed: 0, timeMs: 0 },
        x: { accepted: 1, refused: 0, timed: 0, timeMs: 0 },
      },
    });
    const readable = readableContent(content);
    expect(readable.sessions.map((s) => s.id)).toEqual(['s-1']);
    expect(Object.keys(readable.keys)).toEqual([KA]);
    expect(readProgressFile(progressFileText(readable)).ok).toBe(true);
  });

  it.each([
    ['Naw Paw', 'Naw Paw 2026-05-01.velmora-progress.json'],
    ['../x', '.._x 2026-05-01.velmora-progress.json'.replace('.._x', '_x')],
    ['a/b\\c:d*e?f"g<h>i|j', 'a_b_c_d_e_f_g_h_i_j 2026-05-01.velmora-progress.json'],
    ['\u1014\u1031\u102C\u103A', '\u1014\u1031\u102C\u103A 2026-05-01.velmora-progress.json'],
    ['...', 'Learner 2026-05-01.velmora-progress.json'],
  ])('is suggested as a file named after %j and the day', (name, file) => {
    expect(exportFileName(name, new Date(2026, 4, 1, 23, 59).getTime())).toBe(file);
  });
});

describe('a file that is refused', () => {
  const text = fileText();
  const deep = (n: number) => `${'['.repeat(n)}${']'.repeat(n)}`;
  it.each<[string, string, string]>([
    // Not progress at all.
    [
      'an empty file',
      '',
      'f.json is damaged at line 1, column 1: the file ends part-way, so it was not written or copied whole.',
    ],
    [
      'plain text',
      'Naw Paw, 20 WPM',
      'f.json is damaged at line 1, column 1: it is not valid JSON (a name or text without double quotes around it).',
    ],
    ['a word list', '[{"word":"moon","meaning":"လါ"}]', 'f.json is not a Velmora progress file.'],
    ['another program’s JSON', '{"format":"other","version":1}', 'f.json is not a Velmora progress file.'],
    ['a number', '42', 'f.json is not a Velmora progress file.'],
    // Newer, or no version at all.
    [
      'a newer version',
      withMember('version', '2'),
      'f.json is of a newer format (version 2) than this program reads (version 1): update the program on this computer.',
    ],
    [
      'a version that is no version',
      withMember('version', '"1"'),
      'f.json is damaged at version: "1" is no version of the format.',
    ],
    // Damaged at a place.
    [
      'a file cut short',
      text.slice(0, text.length / 2),
      `f.json is damaged at line ${text.slice(0, text.length / 2).split('\n').length}, column ${
        text
          .slice(0, text.length / 2)
          .split('\n')
          .at(-1)!.length + 1
      }: the file ends part-way, so it was not written or copied whole.`,
    ],
    [
      'a comma too many',
      text.replace(/\}\n {2}\]/, '},\n  ]'),
      'f.json is damaged at line 12, column 318: it is not valid JSON (a comma after the last record before "]": remove it).'.replace(
        /column \d+/,
        `column ${text.split('\n')[11].length + 1}`,
      ),
    ],
    ['no sessions', withMember('sessions', '{}'), 'f.json is damaged at sessions: no list of sessions.'],
    ['a session that is no session', withSession('7'), 'f.json is damaged at sessions[0]: not a session.'],
    [
      'a session of no kind',
      sessionWith('kind', '"race"'),
      'f.json is damaged at sessions[0].kind: "race" is no kind of session.',
    ],
    [
      'a learner without a name',
      withMember('learner', '{"id":"learner-1"}'),
      'f.json is damaged at learner.name: undefined is not a text.',
    ],
    [
      'an exported time that is no time',
      withMember('exportedAt', '"yesterday"'),
      'f.json is damaged at exportedAt: NaN is not a number.',
    ],
    // Hostile.
    [
      'nesting a million deep',
      deep(1_000_000),
      'f.json is damaged at line 1, column 9: it nests deeper than a progress file does.',
    ],
    [
      'nesting deep inside a session',
      withSession(`{"id":"s-1","x":${deep(20)}}`),
      'f.json is damaged at line 11, column 26: it nests deeper than a progress file does.',
    ],
    [
      'a name of a million characters',
      withMember('learner', `{"id":"learner-1","name":"${'a'.repeat(1_000_000)}"}`),
      'f.json is damaged at learner.name: a text of 1,000,000 characters is too long.',
    ],
    [
      'a name of two lines',
      withMember('learner', '{"id":"learner-1","name":"Naw\\nPaw"}'),
      'f.json is damaged at learner.name: "Naw\\nPaw" is not a learner\'s name.',
    ],
    [
      'a page of a million characters',
      sessionWith('page', `"${'/'.repeat(1_000_000)}"`),
      'f.json is damaged at sessions[0].page: a text of 1,000,000 characters is too long.',
    ],
    [
      'an id that is a path',
      withMember('machine', '"../../etc"'),
      'f.json is damaged at machine: "../../etc" is not an id.',
    ],
    [
      'a time in the year 275760',
      sessionWith('startedAt', '8.64e15'),
      'f.json is damaged at sessions[0].startedAt: 8640000000000000 is out of range.',
    ],
    [
      'a count past any number',
      sessionWith('chars', '1e400'),
      'f.json is damaged at sessions[0].chars: Infinity is out of range.',
    ],
    [
      'a count below nothing',
      sessionWith('refused', '-1'),
      'f.json is damaged at sessions[0].refused: -1 is out of range.',
    ],
    [
      'an accuracy above 100',
      sessionWith('accuracy', '101'),
      'f.json is damaged at sessions[0].accuracy: 101 is out of range.',
    ],
    [
      'too many sessions',
      withMember('sessions', `[${'7,'.repeat(20_000)}7]`),
      'f.json is damaged at sessions: 20,001 sessions are more than a file holds.',
    ],
    [
      'a key named __proto__',
      withMember('keys', '{"__proto__":{"accepted":1,"refused":0,"timed":0,"timeMs":0}}'),
      'f.json is damaged at keys["__proto__"]: no key of the Velmora keyboard types it.',
    ],
    [
      'a key named constructor',
      withMember('keys', '{"constructor":{}}'),
      'f.json is damaged at keys["constructor"]: no key of the Velmora keyboard types it.',
    ],
    [
      'a learner lent by the prototype',
      text.replace(/^ {2}"learner": .*\n/m, '  "__proto__": {"learner": {"id":"x","name":"x"}},\n'),
      'f.json is damaged at learner: no learner.',
    ],
    [
      'a version that is a line separator',
      withMember('version', '"\\u2028"'),
      'f.json is damaged at version: "\\u2028" is no version of the format.',
    ],
    [
      'an id that overrides the direction of the line',
      withMember('machine', '"\\u202Ex"'),
      'f.json is damaged at machine: \u2068"\u202Ex"\u2069 is not an id.',
    ],
    [
      'a key in play twice',
      withMember('practice', `{"inPlay":["${KA}","${KA}"]}`),
      'f.json is damaged at practice.inPlay[1]: "က" is not a key of its own.',
    ],
  ])('%s', (_, file, line) => {
    expect(said(readProgressFile(file))).toBe(line);
  });

  it('names a file whose name holds a direction control in an isolate', () => {
    expect(refusalText('\u202Ef.json', { kind: 'not-progress' })).toBe(
      '\u2068\u202Ef.json\u2069 is not a Velmora progress file.',
    );
  });

  it('leaves the prototype of every object as it was', () => {
    readProgressFile(withMember('keys', '{"__proto__":{"polluted":1}}'));
    readProgressFile('{"__proto__":{"polluted":1},"format":"velmora-progress"}');
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it.each<[string, Uint8Array, string]>([
    [
      'over the size',
      new Uint8Array(PROGRESS_FILE_MAX_BYTES + 1),
      'f.json is too large for a progress file (8.0 MB; one is at most 8.0 MB).',
    ],
    ['not UTF-8', new Uint8Array([0x7b, 0xff, 0xfe, 0x7d]), 'f.json is not a progress file: it is not UTF-8 text.'],
    [
      'holding a NUL',
      new TextEncoder().encode('{"format":"velmora-progress"\0}'),
      'f.json is not a progress file: it is not UTF-8 text.',
    ],
    [
      'a picture',
      new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0]),
      'f.json is not a progress file: it is not UTF-8 text.',
    ],
  ])('as bytes %s', (_, bytes, line) => {
    expect(said(readProgressFileBytes(bytes))).toBe(line);
  });

  it('as bytes in UTF-8 with or without a byte-order mark reads', () => {
    const bytes = new TextEncoder().encode(fileText());
    expect(readProgressFileBytes(bytes).ok).toBe(true);
    expect(readProgressFileBytes(new Uint8Array([0xef, 0xbb, 0xbf, ...bytes])).ok).toBe(true);
  });
});

it('reads no more of a file than the host hands over', () => {
  const header = readFileSync('host/class_folder.h', 'utf8');
  expect(Number(/kMaxProgressFileBytes = (\d+)/.exec(header)?.[1])).toBe(PROGRESS_FILE_MAX_BYTES);
});
