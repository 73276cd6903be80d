// What the readers promise of every answer, checked by the fuzzers: a refusal in the reader's own
// words, or a list or text a learner can type.
import type { ImportFile, ImportOutcome } from '../../app/core/words/wordListImport';
import type { TextOutcome } from '../../app/core/texts/textImport';
import { TEXT_LIMITS } from '../../app/core/texts/textImport';
import { IMPORT_LIMITS } from '../../app/core/words/limits';
import { parseKeptWordList } from '../../app/core/words/wordListStore';
import { TEXT_CHARACTERS, meaningProblems } from '../../app/core/words/wordRules';
import type { FuzzFile } from './inputs';
import { strangeRefusal } from './refusals';

const INVISIBLE = /[\u200B\uFEFF]/;

export const importFile = (file: FuzzFile): ImportFile => ({ ...file, size: file.bytes.length });

function fail(what: string): never {
  throw new Error(what);
}

function checkRefusal(file: FuzzFile, outcome: Extract<ImportOutcome | TextOutcome, { ok: false }>) {
  if (outcome.file !== file.name) fail(`the refusal names ${JSON.stringify(outcome.file)}`);
  if (outcome.problems.length === 0 || outcome.total < outcome.problems.length) {
    fail(`a refusal of ${outcome.problems.length} lines counts ${outcome.total}`);
  }
  for (const { where, message } of outcome.problems) {
    const strange = strangeRefusal(file.name, where, message);
    if (strange) fail(strange);
  }
}

/** A word list's answer: a refusal in its own words, or a list whose every word is typable. */
export function checkWordListAnswer(file: FuzzFile, outcome: ImportOutcome): boolean {
  if (!outcome.ok) {
    checkRefusal(file, outcome);
    return false;
  }
  const entries = parseKeptWordList(outcome.kept) ?? fail('the kept list does not read back');
  const { summary } = outcome;
  if (entries.length !== summary.words || summary.rows - summary.repeats !== summary.words) {
    fail(`${entries.length} kept words against a summary of ${JSON.stringify(summary)}`);
  }
  if (entries.length === 0 || entries.length > IMPORT_LIMITS.records) fail(`${entries.length} words taken in`);
  if (outcome.kept.length > IMPORT_LIMITS.keptCharacters) fail(`kept ${outcome.kept.length} characters`);
  for (const { word, meaning, category } of entries) {
    const problems = meaningProblems(meaning);
    if (problems.length > 0) fail(`taken in ${JSON.stringify(meaning)}: ${JSON.stringify(problems)}`);
    if (meaning.length > IMPORT_LIMITS.meaningLength) fail(`a meaning of ${meaning.length} characters`);
    for (const text of [word, category]) {
      if (text.length > IMPORT_LIMITS.textLength) fail(`an English word or category of ${text.length} characters`);
      if (INVISIBLE.test(text) || text !== text.trim()) fail(`kept ${JSON.stringify(text)} uncleaned`);
    }
  }
  return true;
}

/** A text's answer: a refusal in its own words, or exercises of characters a key types. */
export function checkTextAnswer(file: FuzzFile, outcome: TextOutcome): boolean {
  if (!outcome.ok) {
    checkRefusal(file, outcome);
    return false;
  }
  const { text, exercises, summary } = outcome;
  if (text.length > TEXT_LIMITS.characters) fail(`a text of ${text.length} characters`);
  if (exercises.length === 0 || summary.exercises !== exercises.length) {
    fail(`${exercises.length} exercises, the summary says ${summary.exercises}`);
  }
  for (const line of text.split('\n')) {
    if (line === '') continue;
    const problems = meaningProblems(line, TEXT_CHARACTERS);
    if (problems.length > 0) fail(`taken in the line ${JSON.stringify(line)}: ${JSON.stringify(problems)}`);
  }
  for (const exercise of exercises) {
    if (exercise === '' || [...exercise].some((c) => !TEXT_CHARACTERS.has(c))) {
      fail(`an exercise no key types: ${JSON.stringify(exercise)}`);
    }
  }
  if (summary.name === '' || summary.name.length > TEXT_LIMITS.nameLength)
    fail(`the name ${JSON.stringify(summary.name)}`);
  return true;
}
