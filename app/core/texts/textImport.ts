// The import of a teacher's text for practice, pasted or read from a file (textFileImport.ts):
// either the problems that refuse it or the text ready to keep, with its exercises. The same reading and the same rules
// as a word list's Karen meanings, except that a text may hold every character a key types
// (digits, "၊", "။"). Pure: the Zawgyi detector's score is passed in.
import { InvisibleRemover, Problems, judgeZawgyi, number, type Refusal } from '../words/importChecks';
import { TEXT_CHARACTERS, describeMeaningProblem, meaningProblems, toTypingOrder } from '../words/wordRules';
import type { ZawgyiScore } from '../words/zawgyi';
import { textExercises, textLines } from './textExercises';

export const TEXT_LIMITS = {
  /** A text file is read up to this size: a school reader of several chapters. */
  fileBytes: 200 * 1024,
  /**
   * A document (.docx, .odt) is read up to this size, pictures and all; the host reads no more
   * than this for a text (host/import_file.h holds the same number).
   */
  documentBytes: 8 * 1024 * 1024,
  /** Characters of a text as kept, pasted or read. */
  characters: 100_000,
  /** Characters of a text's name. */
  nameLength: 80,
} as const;

/** What a text is counted in: the lines of a plain text, the paragraphs of a document. */
export type TextUnit = 'line' | 'paragraph';

export interface TextSummary {
  readonly name: string;
  /** Lines (or paragraphs) that hold something to type. */
  readonly lines: number;
  readonly unit: TextUnit;
  readonly exercises: number;
  readonly characters: number;
  /** Zero-width spaces and byte-order marks taken out. */
  readonly invisibleRemoved: number;
  /** Lines that were in Unicode's storage order, put into the typing order. */
  readonly reordered: number;
  /** The text file's encoding; null for a document or a pasted text. */
  readonly encoding: 'UTF-8' | 'UTF-16' | null;
}

export type TextOutcome =
  | Refusal
  | {
      readonly ok: true;
      readonly summary: TextSummary;
      /** The text as it is typed, one line per line with something to type. */
      readonly text: string;
      readonly exercises: readonly string[];
    };

/** A name as kept: no spaces at its ends, and no longer than the limit. */
export function clipName(name: string): string {
  return name.trim().slice(0, TEXT_LIMITS.nameLength).trimEnd();
}

/** The name a text gets from its file: the file name without its folder and its ending. */
export function textName(fileName: string): string {
  const base = fileName.split(/[\\/]/).pop() ?? '';
  return clipName(base.replace(/\.[^.]*$/, '').trim() || base.trim() || 'Text');
}

/** The rules of a text, for a text read from `file`; `unit` names where its problems are. */
export function checkText(
  file: string,
  name: string,
  given: string,
  encoding: TextSummary['encoding'],
  score: ZawgyiScore,
  problems: Problems,
  unit: TextUnit = 'line',
): TextOutcome {
  const invisible = new InvisibleRemover();
  // Tabs and runs of spaces read as one space; a line's ends are not typed.
  const lines = textLines(given).map((line) => invisible.clean(line));
  const typed = lines.filter((line) => line !== '');
  if (typed.length === 0) {
    problems.cause('the text holds nothing to type');
    return problems.refusal(file);
  }
  judgeZawgyi(typed, score, problems);
  let reordered = 0;
  const kept: string[] = [];
  lines.forEach((line, index) => {
    if (line === '') {
      kept.push('');
      return;
    }
    const ordered = toTypingOrder(line);
    if (ordered !== line) reordered++;
    const where = `${unit} ${index + 1}`;
    for (const problem of meaningProblems(ordered, TEXT_CHARACTERS)) {
      problems.add(where, describeMeaningProblem(problem, `the ${unit}`, unit === 'line' ? 'column' : 'character'));
    }
    kept.push(ordered);
  });
  const text = kept.join('\n').trim();
  if (text.length > TEXT_LIMITS.characters) {
    problems.cause(`too long: ${number(text.length)} characters, at most ${number(TEXT_LIMITS.characters)}`);
  }
  if (problems.total > 0) return problems.refusal(file);
  const exercises = textExercises(text);
  return {
    ok: true,
    text,
    exercises,
    summary: {
      name,
      lines: typed.length,
      unit,
      exercises: exercises.length,
      characters: kept.reduce((sum, line) => sum + line.length, 0),
      invisibleRemoved: invisible.removed,
      reordered,
      encoding,
    },
  };
}

/** Checks a pasted text, under the name given to it. */
export function checkPastedText(name: string, text: string, score: ZawgyiScore): TextOutcome {
  const problems = new Problems();
  const named = clipName(name) || 'Pasted text';
  return checkText(named, named, text, null, score, problems);
}
