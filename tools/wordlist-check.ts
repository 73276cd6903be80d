// Validates a word list file and works out the figures the pages depend on.
// Errors are rule breaks (the build fails on them); notes are shortfalls the pages survive.
import { pageFigures, type PageFigures } from '../app/core/words/wordFigures';
import { describeMeaningProblem, meaningProblems } from '../app/core/words/wordRules';
import { toRecords, type WordRecord } from '../app/core/words/wordlist';
import {
  DICTIONARY_POOL_LIMITS,
  LESSON_BAND_LIMITS,
  UNDERWATER_TOKENS,
  fullInventory,
  unshiftedInventory,
} from '../app/core/words/content';
import { looksZawgyi, type ZawgyiScore } from '../app/core/words/zawgyi';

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

/** Floors below which a page falls back to built-in content or runs thin. */
export const WANTED = { records: 1000, easyPool: 40, underwater: 300 } as const;

/** The shipped list's own counts beside what it fills in the pages. */
export interface WordListFigures extends PageFigures {
  records: number;
  categoryRuns: { category: string; records: number }[];
  meaningsWithSlash: number;
  meaningsWithSectionSign: number;
  meaningsWithParentheses: number;
  meaningsWithAsatDot: number;
  meaningsWithShiftY: number;
  twoCharacterMeanings: number;
  distinctCharacters: number;
  fruitInventory: string[];
  birdInventory: string[];
}

export interface WordListReport {
  errors: string[];
  notes: string[];
  /** Null when the text is not a JSON array of records. */
  figures: WordListFigures | null;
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

// Storage order stays an error here, though the import converts it: the pages read the
// shipped file as it is, so it must already hold what the learner types.
function checkMeaning(label: string, meaning: string, errors: string[]): void {
  for (const problem of meaningProblems(meaning)) errors.push(`${label}: ${describeMeaningProblem(problem)}`);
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
  // An empty headword is honest where the English gloss is not known; the hint then stays hidden.
  if (text('word') !== text('word').trim()) {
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
  return {
    ...pageFigures(records),
    records: records.length,
    categoryRuns: runs,
    meaningsWithSlash: count((m) => m.includes('/')),
    meaningsWithSectionSign: count((m) => m.includes(SECTION_SIGN)),
    meaningsWithParentheses: count((m) => m.includes('(')),
    meaningsWithAsatDot: count((m) => m.includes(ASAT + DOT_BELOW)),
    meaningsWithShiftY: count((m) => m.includes(SHIFT_Y)),
    twoCharacterMeanings: count((m) => m.length === 2),
    distinctCharacters: new Set(meanings.join('')).size,
    fruitInventory: unshiftedInventory(records),
    birdInventory: fullInventory(records),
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

/**
 * Checks the text of a word list file against every rule and works out its figures.
 * With a Zawgyi detector's score it also refuses a list written in that legacy encoding.
 */
export function checkWordList(text: string, zawgyiScore?: ZawgyiScore): WordListReport {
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
  if (
    zawgyiScore &&
    looksZawgyi(
      records.map((r) => (typeof r.meaning === 'string' ? r.meaning : '')),
      zawgyiScore,
    )
  ) {
    errors.push('the meanings are in the legacy Zawgyi encoding, not Unicode');
  }
  const runs = checkCategories(records, errors);
  const figures = figuresOf(records, runs);
  return { errors, notes: notesOf(figures), figures };
}

export function formatFigures(f: WordListFigures): string {
  const list = (items: string[]) => `${items.length} (${items.join(' ')})`;
  const single = (items: string[]) => items.filter((i) => i.length === 1);
  const [short, medium, long] = LESSON_BAND_LIMITS;
  const bands = `<=${short}, ${short + 1}-${medium}, ${medium + 1}-${long}, >${long}`;
  const pools = Object.values(DICTIONARY_POOL_LIMITS)
    .map((limit) => `<=${limit}`)
    .join(', ');
  return [
    `records: ${f.records}`,
    `distinct meanings: ${f.distinctMeanings}`,
    `categories: ${f.categoryRuns.map((r) => `${r.category} ${r.records}`).join(', ')}`,
    `meanings with "/": ${f.meaningsWithSlash}, with "၊": ${f.meaningsWithSectionSign}, with parentheses: ${f.meaningsWithParentheses}`,
    `meanings with asat then dot below: ${f.meaningsWithAsatDot}, with "ါဲ": ${f.meaningsWithShiftY}, of two characters: ${f.twoCharacterMeanings}`,
    `distinct characters in meanings: ${f.distinctCharacters}`,
    `lesson bands (${bands}): ${f.lessonBands.join(', ')}; beginner words: ${f.beginnerWords}`,
    `dictionary game pools (${pools}): ${f.dictionaryPools.easy}, ${f.dictionaryPools.medium}, ${f.dictionaryPools.hard}`,
    `underwater words (${UNDERWATER_TOKENS.min}-${UNDERWATER_TOKENS.max} key outputs): ${f.underwater}`,
    `fruit/car inventory (unshifted keys): ${list(f.fruitInventory)}`,
    `bird inventory (all keys): ${list(f.birdInventory)}; single characters: ${single(f.birdInventory).length}`,
  ].join('\n');
}
