import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { ZawgyiConverter } from 'myanmar-tools/build_node/zawgyi_converter.js';
import { distinctMeanings } from '../app/core/words/wordlist';
import { tokenize } from '../app/core/keyboard/tokenize';
import { loadZawgyiScore } from '../app/core/words/zawgyi';
import { checkWordList } from './wordlist-check';

const SHIPPED = 'assets/englishtopwo.json';
const shippedText = readFileSync(SHIPPED, 'utf8');

const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const WALNUT_NORMALISED = '\u101E\u1031\u101D\u1037\u103A\u101E\u1038';

type Entry = Record<string, unknown>;
const entry = (word: string, meaning: string, category: string): Entry => ({
  word,
  verb: '',
  meaning,
  const: '',
  source: 'test list',
  category,
});

const GOOD: Entry[] = [
  entry('arrow root', '\u101F\u102C\u101C\u1031\u101D\u103A\u101C\u1031\u102C\u101D\u103A\u1011\u102E\u108B', 'Bulbs'),
  entry('walnut', WALNUT, 'Fruits'),
  entry('Shark', '\u101A\u1038\u1000\u102B\u101D\u102B\u1032', 'Aquatic Animals'),
];
const file = (records: unknown) => JSON.stringify(records, null, 2);
const withRecord = (index: number, change: Entry) => file(GOOD.map((e, i) => (i === index ? { ...e, ...change } : e)));

describe('checkWordList on broken lists', () => {
  it.each<[string, string, string]>([
    ['a byte-order mark', `\uFEFF${file(GOOD)}`, 'byte-order mark (U+FEFF)'],
    ['CR LF line ends', file(GOOD).replaceAll('\n', '\r\n'), 'LF alone'],
    ['a line end after the bracket', `${file(GOOD)}\n`, 'nothing may follow the closing bracket'],
    ['four-space indentation', JSON.stringify(GOOD, null, 4), 'line 2 should read'],
    [
      'escaped Myanmar text',
      file(GOOD).replace(WALNUT, '\\u101e\\u1031\\u101d\\u103a\\u1037\\u101e\\u1038'),
      'not as escapes',
    ],
    ['text that is not JSON', '<!doctype html><html></html>', 'not valid JSON'],
    ['a top level that is not an array', file({ records: GOOD }), 'top level is not an array'],
    ['an item that is not an object', file([...GOOD, 'walnut']), 'record 3: not an object'],
    [
      'members out of order',
      file([
        GOOD[0],
        { verb: '', word: 'walnut', meaning: WALNUT, const: '', source: 's', category: 'Fruits' },
        GOOD[2],
      ]),
      'record 1 ("walnut"): members must be word, verb, meaning, const, source, category in that order',
    ],
    ['an extra member', withRecord(1, { note: 'x' }), 'record 1 ("walnut"): members must be'],
    ['a member that is not a string', withRecord(1, { source: 3 }), 'record 1 ("walnut"): source is not a string'],
    ['a verb that is not empty', withRecord(1, { verb: 'eat' }), 'record 1 ("walnut"): verb must be the empty string'],
    ['an empty headword', withRecord(1, { word: ' ' }), 'record 1 (" "): word must be a headword'],
    ['an empty source', withRecord(2, { source: '' }), 'record 2 ("Shark"): source is empty'],
    [
      'a missing meaning',
      file([GOOD[0], { word: 'walnut', verb: '', const: '', source: 's', category: 'Fruits' }]),
      'record 1 ("walnut"): meaning is missing',
    ],
    ['a blank meaning', withRecord(1, { meaning: '  ' }), 'record 1 ("walnut"): meaning is empty or blank'],
    [
      'a padded meaning',
      withRecord(1, { meaning: ` ${WALNUT}` }),
      'record 1 ("walnut"): meaning has white space at an end',
    ],
    [
      'a sign no key types',
      withRecord(1, { meaning: `${WALNUT}\u104F` }),
      'record 1 ("walnut"): meaning has U+104F "၏" at character 8, which no key types',
    ],
    [
      'a Latin letter',
      withRecord(1, { meaning: `${WALNUT}a` }),
      'meaning has U+0061 "a" at character 8, which no key types',
    ],
    [
      'a typed character a meaning may not hold',
      withRecord(1, { meaning: `${WALNUT},` }),
      'meaning has U+002C "," at character 8, which a meaning may not hold',
    ],
    ['a character outside the BMP', withRecord(1, { meaning: `${WALNUT}\u{1F600}` }), 'meaning has U+1F600'],
    [
      'a normalised meaning',
      withRecord(1, { meaning: WALNUT_NORMALISED }),
      'record 1 ("walnut"): meaning has U+1037 before U+103A at character 4',
    ],
    [
      'dot below moved ahead of a virama',
      withRecord(1, { meaning: '\u1000\u1037\u1039\u1000' }),
      'meaning has U+1037 before U+1039 at character 2, as Unicode normalisation stores it; store the typing order, U+1039 U+1037',
    ],
    [
      'a word that starts with a vowel sign',
      withRecord(1, { meaning: '\u1031\u101C\u102B' }),
      'record 1 ("walnut"): meaning starts with U+1031 "ေ" (a vowel sign), which cannot begin a syllable',
    ],
    [
      'a no-break space',
      withRecord(1, { meaning: `${WALNUT}\u00A0${WALNUT}` }),
      'record 1 ("walnut"): meaning has U+00A0 NO-BREAK SPACE at character 8, which no key types',
    ],
    ['an unknown category', withRecord(1, { category: 'Nuts' }), 'record 1 ("walnut"): unknown category "Nuts"'],
    [
      'categories out of order',
      file([GOOD[1], GOOD[0]]),
      'record 1 ("arrow root"): category "Bulbs" comes after "Fruits"',
    ],
    [
      'a category in two runs',
      file([GOOD[0], GOOD[1], GOOD[0]]),
      'record 2 ("arrow root"): category "Bulbs" starts a second run',
    ],
  ])('reports %s', (_, text, message) => {
    const { errors } = checkWordList(text);
    expect(errors.join('\n')).toContain(message);
  });

  it('accepts the well-formed fixture and works out its figures', () => {
    const { errors, figures } = checkWordList(file(GOOD));
    expect(errors).toEqual([]);
    expect(figures).toMatchObject({
      records: 3,
      distinctMeanings: 3,
      meaningsWithAsatDot: 1,
      meaningsWithShiftY: 1,
      lessonBands: [0, 2, 1, 0],
      dictionaryPools: { easy: 0, medium: 2, hard: 3 },
      underwater: 2,
    });
    expect(figures?.birdInventory).toContain('\u102B\u1032');
  });

  it('accepts an empty headword, where the English gloss is not known', () => {
    expect(checkWordList(withRecord(1, { word: '' })).errors).toEqual([]);
  });

  it('accepts an empty list and says what it lacks', () => {
    const { errors, notes } = checkWordList('[]');
    expect(errors).toEqual([]);
    expect(notes.join('\n')).toContain('lesson band 1 is empty');
  });
});

describe('checkWordList with the Zawgyi detector', () => {
  it('passes the shipped list and refuses the same list converted to Zawgyi', async () => {
    const score = await loadZawgyiScore();
    expect(checkWordList(shippedText, score).errors).toEqual([]);
    const converter = new ZawgyiConverter();
    const zawgyi = (JSON.parse(shippedText) as Entry[]).map((e) => ({
      ...e,
      meaning: converter.unicodeToZawgyi(e.meaning as string),
    }));
    expect(checkWordList(file(zawgyi), score).errors).toContain(
      'the meanings are in the legacy Zawgyi encoding, not Unicode',
    );
  });
});

describe('tokenize', () => {
  it.each([
    ['Shift+Y as one output', '\u101A\u1038\u1000\u102B\u101D\u102B\u1032', 6],
    ['a space', '\u101C\u102B \u101C\u102B', null],
    ['a slash', '\u101C\u102B/\u101C\u102B', null],
  ])('%s', (_, text, count) => {
    expect(tokenize(text)?.length ?? null).toBe(count);
  });
});

describe('the shipped list', () => {
  const { errors, figures } = checkWordList(shippedText);
  const records = JSON.parse(shippedText) as { word: string; meaning: string; category: string }[];

  it('breaks no rule', () => {
    expect(errors).toEqual([]);
    expect(figures?.lessonBands.slice(0, 3).every((n) => n > 0)).toBe(true);
  });

  // Words the pages and their tests rely on, with the headword where one is fixed.
  it.each([
    ['arrow root', '\u101F\u102C\u101C\u1031\u101D\u103A\u101C\u1031\u102C\u101D\u103A\u1011\u102E\u108B', 'Bulbs'],
    ['tapioca; cassava', '\u105C\u103D\u101A\u103A\u1000\u102B\u1004\u103A\u1038', 'Bulbs'],
    [
      'sweet potato',
      '\u100F\u1032\u1003\u103D\u103E\u102C\u1011\u102E\u108B\u104A \u100F\u1032\u1005\u1003\u103D\u103E\u102C\u1011\u102E\u108B',
      'Bulbs',
    ],
    ['radish', '\u105C\u1038\u1011\u102E\u108B\u1021\u103D\u102C', 'Bulbs'],
    ['raddish', '\u105C\u1038\u1011\u102E\u108B\u1021\u103D\u102C', 'Vegetables'],
    [
      'lime',
      '\u1010\u105F\u1031\u102B\u101D\u103A\u1037\u1000\u1060\u102B\u1004\u103A/\u1015\u105E\u1036\u1004\u103A\u1037\u1000\u1060\u102B\u1004\u103A',
      'Fruits',
    ],
    ['gooseberry', '\u101C\u102C(\u1006\u102B\u1004\u103A\u1038)\u101E\u1038', 'Fruits'],
    ['walnut', WALNUT, 'Fruits'],
    ['moon', '\u101C\u102B', 'Space and Universe'],
    ['Shark', '\u101A\u1038\u1000\u102B\u101D\u102B\u1032', 'Aquatic Animals'],
  ])('holds "%s"', (word, meaning, category) => {
    expect(records).toContainEqual(expect.objectContaining({ word, meaning, category }));
  });

  it('starts with arrow root and holds the cluster word of the normal game', () => {
    expect(records[0].word).toBe('arrow root');
    expect(records.map((r) => r.meaning)).toContain('\u1000\u103B\u102C\u103A\u1003\u103E\u102F\u1032\u1038');
  });

  it('gives the beginner lessons their 28 short words in order', () => {
    const short = distinctMeanings(records)
      .filter((m) => m.length >= 2 && m.length <= 6)
      .slice(0, 28);
    expect(short.join(' ')).toBe(
      '\u1070\u1030\u1038\u1011\u102E\u108B \u100F\u1032\u1011\u102E\u108B \u1011\u1031\u1036\u1011\u102E\u108B \u1000\u101D\u103A\u1016\u102E \u1019\u1011\u1004\u103A\u108B \u1070\u1004\u103A \u1016\u101D\u103A\u1037\u101E\u1038 ' +
        '\u101E\u102B\u1000\u102F\u1032 \u101A\u1004\u103A\u108B\u1000\u102B \u1001\u102D\u102F\u101D\u103A \u1014\u103D\u102C\u1032 \u1000\u1060\u102F\u1036\u1005\u102E \u1014\u102C\u101B\u102C \u1016\u1060\u101D\u103A\u101E\u1038 ' +
        '\u100D\u1030\u101B\u102D\u1004\u103A \u1000\u1030\u1038 \u100D\u1030 \u1016\u102B\u1004\u103A\u1038 \u101E\u101A\u103A\u100C\u102E\u1037 \u1019\u1030\u1038 \u1019\u1030\u1038\u100F\u1004\u103A ' +
        '\u1016\u102E\u1037\u1016\u1030\u1037 \u1010\u102C\u1016\u102E\u1037 \u1010\u102C\u1016\u1030\u1037 \u1016\u102B\u108B\u101A\u102B\u108B \u1021\u103E\u103A\u1031 \u1006\u102E\u1038 \u1019\u1031\u1036\u1016\u102E\u1038',
    );
  });
});

describe('check-wordlist command', () => {
  const run = (path: string) => {
    try {
      const stdout = execFileSync('node_modules/.bin/tsx', ['tools/check-wordlist.ts', path], {
        encoding: 'utf8',
        stdio: 'pipe',
      });
      return { status: 0, stdout, stderr: '' };
    } catch (error) {
      const failed = error as { status: number; stdout: string; stderr: string };
      return { status: failed.status, stdout: failed.stdout, stderr: failed.stderr };
    }
  };

  it('prints the figures of the shipped list and exits 0', () => {
    const { status, stdout } = run(SHIPPED);
    expect(status).toBe(0);
    expect(stdout).toMatch(/^records: \d+$/m);
    expect(stdout).toMatch(/^underwater words \(2-9 key outputs\): \d+$/m);
  }, 20_000);

  it('exits 1 naming the record and the character of a broken list', () => {
    const path = join(mkdtempSync(join(tmpdir(), 'wordlist-')), 'broken.json');
    writeFileSync(path, withRecord(2, { meaning: '\u101A\u1038\u104F' }));
    const { status, stderr } = run(path);
    expect(status).toBe(1);
    expect(stderr).toContain('record 2 ("Shark"): meaning has U+104F');
  }, 20_000);
});
