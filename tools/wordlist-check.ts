// Validates a word list file and works out the figures the pages depend on.
// Errors are rule breaks (the build fails on them); notes are shortfalls the pages survive.
import { KEY_TABLE } from '../app/core/keymap';
import {
  distinctMeanings,
  keptEntries,
  keyOutputInventory,
  keyOutputs,
  toRecords,
  type WordRecord,
} from '../app/core/wordlist';

export const CATEGORIES: readonly string[] = [
  'Bulbs',
  'Fruits',
  'Animals Realted Nouns',
  'Terrestrial Animals',
  'Occupation',
  'Character and Behaviour',
  'Love and Marrige',
  'Genealogy Related Nouns',
  'Genealogy',
  'Human Body Related Nouns',
  'Parts of the Human Body',
  'Gender',
  'Vegetables',
  'Buildings',
  'Geography',
  'Space and Universe',
  'Religious Terms',
  'Military Terms',
  'Medicinal Herbs',
  'Tree and Vine Related Nouns',
  'Tree and Vine',
  'Flowers',
  'Peas and Beans',
  'Cereal crops',
  'Aquatic Animals',
];

export const MEMBERS = ['word', 'verb', 'meaning', 'const', 'source', 'category'] as const;

const ASAT = '\u103A';
const DOT_BELOW = '\u1037';
const SECTION_SIGN = '\u104A';
const SHIFT_Y = '\u102B\u1032';

/** Lesson bands: upper length bounds; the last band is open. */
const BAND_LIMITS = [6, 12, 24] as const;
const BEGINNER_WORDS = 28;
/** Dictionary game pools by longest meaning. */
const POOL_LIMITS = { easy: 4, medium: 8, hard: 999 } as const;
const UNDERWATER_TOKENS = { min: 2, max: 9 } as const;

/** Floors below which a page falls back to built-in content or runs thin. */
export const WANTED = { records: 1000, easyPool: 40, underwater: 300 } as const;

const UNSHIFTED_KEYS = KEY_TABLE.map((k) => k.key);
const ALL_KEYS = KEY_TABLE.flatMap((k) => [k.key, k.shiftKey]);

const TYPED_CHARACTERS = new Set(KEY_TABLE.flatMap((k) => [k.lower, k.upper]).filter((output) => output.length === 1));

/** Myanmar characters that a key types, plus the four ASCII characters a meaning may hold. */
export const MEANING_CHARACTERS: ReadonlySet<string> = new Set([
  ...[...TYPED_CHARACTERS].filter((c) => c >= '\u1000' && c <= '\u108B'),
  ' ',
  '(',
  ')',
  '/',
]);

// Longest first so "ါဲ" wins over "ါ".
const TOKENS = keyOutputs(ALL_KEYS).sort((a, b) => b.length - a.length);

/** A meaning split into key outputs, or null when some part of it no key types. */
export function tokenize(text: string): string[] | null {
  const tokens: string[] = [];
  let at = 0;
  while (at < text.length) {
    const token = TOKENS.find((t) => text.startsWith(t, at));
    if (token === undefined) return null;
    tokens.push(token);
    at += token.length;
  }
  return tokens;
}

export interface WordListFigures {
  records: number;
  distinctMeanings: number;
  categoryRuns: { category: string; records: number }[];
  meaningsWithSlash: number;
  meaningsWithSectionSign: number;
  meaningsWithParentheses: number;
  meaningsWithAsatDot: number;
  meaningsWithShiftY: number;
  twoCharacterMeanings: number;
  distinctCharacters: number;
  /** Distinct meanings of up to 6, 7 to 12, 13 to 24 and over 24 characters. */
  lessonBands: [number, number, number, number];
  beginnerWords: number;
  dictionaryPools: { easy: number; medium: number; hard: number };
  underwater: number;
  fruitInventory: string[];
  birdInventory: string[];
}

export interface WordListReport {
  errors: string[];
  notes: string[];
  /** Null when the text is not a JSON array of records. */
  figures: WordListFigures | null;
}

export function codePoint(c: string): string {
  return `U+${c.codePointAt(0)!.toString(16).toUpperCase().padStart(4, '0')}`;
}

function name(index: number, record: WordRecord): string {
  const word = typeof record.word === 'string' ? JSON.stringify(record.word) : 'no word';
  return `record ${index} (${word})`;
}

function checkLayout(text: string, value: unknown, errors: string[]): void {
  const expected = JSON.stringify(value, null, 2);
  if (text === expected) return;
  if (text.includes('\r')) {
    errors.push('layout: line ends must be LF alone, without CR');
  } else if (text === `${expected}\n` || text.trimEnd() === expected) {
    errors.push('layout: nothing may follow the closing bracket, not even a line end');
  } else {
    const got = text.split('\n');
    const want = expected.split('\n');
    const line = want.findIndex((l, i) => got[i] !== l);
    const at = line === -1 ? want.length : line;
    const why = /\\u[0-9a-fA-F]{4}/.test(got[at] ?? '')
      ? 'non-ASCII characters are written as themselves, not as escapes'
      : 'two-space indentation, one member per line, a space after each colon';
    errors.push(`layout: line ${at + 1} should read ${JSON.stringify(want[at] ?? '')} (${why})`);
  }
}

function checkMeaning(label: string, meaning: string, errors: string[]): void {
  if (meaning.trim() === '') {
    errors.push(`${label}: meaning is empty or blank`);
    return;
  }
  if (meaning !== meaning.trim()) errors.push(`${label}: meaning has white space at an end`);
  let at = 0;
  for (const c of meaning) {
    at += c.length;
    if (MEANING_CHARACTERS.has(c)) continue;
    const why =
      TYPED_CHARACTERS.has(c) || c === ' '
        ? 'which a meaning may not hold (Myanmar letters and marks, space, "(", ")" and "/" only)'
        : 'which no key types';
    errors.push(`${label}: meaning has ${codePoint(c)} ${JSON.stringify(c)} at position ${at - c.length}, ${why}`);
  }
  // Canonical ordering moves the dot below (class 7) ahead of asat and virama (class 9).
  const swapped = /\u1037[\u1039\u103A]/.exec(meaning);
  if (swapped) {
    errors.push(
      `${label}: meaning has U+1037 before ${codePoint(swapped[0][1])} at position ${swapped.index}; ` +
        'store the typing order (asat or virama, then dot below), not the normalised one',
    );
  }
}

function checkRecord(index: number, item: unknown, errors: string[]): void {
  if (item === null || typeof item !== 'object' || Array.isArray(item)) {
    errors.push(`record ${index}: not an object`);
    return;
  }
  const record = item as WordRecord;
  const label = name(index, record);
  const members = Object.keys(record);
  if (members.join() !== MEMBERS.join()) {
    errors.push(`${label}: members must be ${MEMBERS.join(', ')} in that order, found ${members.join(', ') || 'none'}`);
  }
  for (const member of MEMBERS) {
    if (member in record && typeof record[member] !== 'string') errors.push(`${label}: ${member} is not a string`);
  }
  const text = (member: string) => (typeof record[member] === 'string' ? record[member] : '');
  if (text('word').trim() === '' || text('word') !== text('word').trim()) {
    errors.push(`${label}: word must be a headword without white space at either end`);
  }
  if (text('verb') !== '') errors.push(`${label}: verb must be the empty string`);
  if (text('const') !== '') errors.push(`${label}: const must be the empty string`);
  if (text('source').trim() === '') errors.push(`${label}: source is empty`);
  if (typeof record.meaning === 'string') checkMeaning(label, record.meaning, errors);
  else if (!('meaning' in record)) errors.push(`${label}: meaning is missing`);
}

function checkCategories(records: readonly WordRecord[], errors: string[]): { category: string; records: number }[] {
  const runs: { category: string; records: number }[] = [];
  let rank = -1;
  records.forEach((record, index) => {
    const category = record.category;
    if (typeof category !== 'string') return;
    const last = runs[runs.length - 1];
    if (last?.category === category) {
      last.records++;
      return;
    }
    const next = CATEGORIES.indexOf(category);
    if (next === -1) {
      errors.push(`${name(index, record)}: unknown category ${JSON.stringify(category)}`);
    } else if (runs.some((run) => run.category === category)) {
      errors.push(
        `${name(index, record)}: category ${JSON.stringify(category)} starts a second run; each category is one contiguous run`,
      );
    } else if (next < rank) {
      errors.push(
        `${name(index, record)}: category ${JSON.stringify(category)} comes after ${JSON.stringify(CATEGORIES[rank])}; runs follow the known category order`,
      );
    }
    if (next > rank) rank = next;
    runs.push({ category, records: 1 });
  });
  return runs;
}

function figuresOf(records: readonly WordRecord[], runs: WordListFigures['categoryRuns']): WordListFigures {
  const meanings = records.map((r) => (typeof r.meaning === 'string' ? r.meaning : ''));
  const count = (test: (m: string) => boolean) => meanings.filter(test).length;
  const distinct = distinctMeanings(records);
  const bands: [number, number, number, number] = [0, 0, 0, 0];
  for (const m of distinct) {
    const band = BAND_LIMITS.findIndex((limit) => m.length <= limit);
    bands[band === -1 ? 3 : band]++;
  }
  const kept = keptEntries(records);
  const pool = (limit: number) => kept.filter((e) => e.meaning.length <= limit).length;
  const underwater = distinctMeanings(records, (m) => {
    const tokens = tokenize(m);
    return tokens !== null && tokens.length >= UNDERWATER_TOKENS.min && tokens.length <= UNDERWATER_TOKENS.max;
  });
  return {
    records: records.length,
    distinctMeanings: distinct.length,
    categoryRuns: runs,
    meaningsWithSlash: count((m) => m.includes('/')),
    meaningsWithSectionSign: count((m) => m.includes(SECTION_SIGN)),
    meaningsWithParentheses: count((m) => m.includes('(')),
    meaningsWithAsatDot: count((m) => m.includes(ASAT + DOT_BELOW)),
    meaningsWithShiftY: count((m) => m.includes(SHIFT_Y)),
    twoCharacterMeanings: count((m) => m.length === 2),
    distinctCharacters: new Set(meanings.join('')).size,
    lessonBands: bands,
    beginnerWords: Math.min(BEGINNER_WORDS, distinct.filter((m) => m.length >= 2 && m.length <= BAND_LIMITS[0]).length),
    dictionaryPools: { easy: pool(POOL_LIMITS.easy), medium: pool(POOL_LIMITS.medium), hard: pool(POOL_LIMITS.hard) },
    underwater: underwater.length,
    fruitInventory: keyOutputInventory(records, UNSHIFTED_KEYS),
    birdInventory: keyOutputInventory(records, ALL_KEYS),
  };
}

function notesOf(f: WordListFigures): string[] {
  const notes: string[] = [];
  if (f.records < WANTED.records)
    notes.push(`${f.records} records, fewer than the ${WANTED.records} the pages are planned for`);
  const missing = CATEGORIES.length - f.categoryRuns.length;
  if (missing > 0) notes.push(`${missing} of the ${CATEGORIES.length} categories have no records`);
  f.lessonBands.forEach((size, band) => {
    if (size === 0) notes.push(`lesson band ${band + 1} is empty; that level keeps its built-in exercises`);
  });
  if (f.dictionaryPools.easy < WANTED.easyPool) {
    notes.push(`dictionary game Easy pool holds ${f.dictionaryPools.easy}, fewer than ${WANTED.easyPool}`);
  }
  if (f.underwater < WANTED.underwater)
    notes.push(`underwater game accepts ${f.underwater} words, fewer than ${WANTED.underwater}`);
  return notes;
}

/** Checks the text of a word list file against every rule and works out its figures. */
export function checkWordList(text: string): WordListReport {
  const errors: string[] = [];
  if (text.startsWith('\uFEFF')) {
    errors.push('the file starts with a byte-order mark (U+FEFF); UTF-8 without one');
    text = text.slice(1);
  }
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (error) {
    errors.push(`not valid JSON: ${(error as Error).message}`);
    return { errors, notes: [], figures: null };
  }
  if (!Array.isArray(value)) {
    errors.push('the top level is not an array');
    return { errors, notes: [], figures: null };
  }
  checkLayout(text, value, errors);
  value.forEach((item, index) => checkRecord(index, item, errors));
  let records: WordRecord[];
  try {
    records = toRecords(value);
  } catch {
    return { errors, notes: [], figures: null };
  }
  const runs = checkCategories(records, errors);
  const figures = figuresOf(records, runs);
  return { errors, notes: notesOf(figures), figures };
}

export function formatFigures(f: WordListFigures): string {
  const list = (items: string[]) => `${items.length} (${items.join(' ')})`;
  const single = (items: string[]) => items.filter((i) => i.length === 1);
  return [
    `records: ${f.records}`,
    `distinct meanings: ${f.distinctMeanings}`,
    `categories: ${f.categoryRuns.map((r) => `${r.category} ${r.records}`).join(', ')}`,
    `meanings with "/": ${f.meaningsWithSlash}, with "၊": ${f.meaningsWithSectionSign}, with parentheses: ${f.meaningsWithParentheses}`,
    `meanings with asat then dot below: ${f.meaningsWithAsatDot}, with "ါဲ": ${f.meaningsWithShiftY}, of two characters: ${f.twoCharacterMeanings}`,
    `distinct characters in meanings: ${f.distinctCharacters}`,
    `lesson bands (<=6, 7-12, 13-24, >24): ${f.lessonBands.join(', ')}; beginner words: ${f.beginnerWords}`,
    `dictionary game pools (<=4, <=8, <=999): ${f.dictionaryPools.easy}, ${f.dictionaryPools.medium}, ${f.dictionaryPools.hard}`,
    `underwater words (2-9 key outputs): ${f.underwater}`,
    `fruit/car inventory (unshifted keys): ${list(f.fruitInventory)}`,
    `bird inventory (all keys): ${list(f.birdInventory)}; single characters: ${single(f.birdInventory).length}`,
  ].join('\n');
}
