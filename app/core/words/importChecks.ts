// What every import of a teacher's file shares, word list or text: the refusal's list of
// problems, the Zawgyi judgement and the removal of invisible characters (importedFile.ts reads
// the file's bytes). Pure.
import type { FileProblem } from './wordListParse';
import { looksZawgyi, type ZawgyiScore } from './zawgyi';

/** The dialog lists the causes in the whole file and this many rows or lines, and counts the rest. */
export const SHOWN_PROBLEMS = 8;

/** What the host hands over: the file's name, its size, and its bytes (none when it is too large to read). */
export interface ImportFile {
  readonly name: string;
  readonly size: number;
  readonly bytes: Uint8Array;
  /** Why the host could not read it, if so. */
  readonly error?: string;
}

/** A refused file: the causes in the whole file, then one line for each of the first rows with problems. */
export interface Refusal {
  readonly ok: false;
  readonly file: string;
  /** The sheet whose rows the problems name, in a workbook of several. */
  readonly sheet?: string;
  readonly problems: FileProblem[];
  /** Causes and rows with problems, all of them. */
  readonly total: number;
}

export const number = (n: number) => n.toLocaleString('en-US');

const positionOf = (where: string) => Number(/\d+/.exec(where)?.[0] ?? 0);

/** What refuses a file: causes in the whole file, then the problems of each row, record or line. */
export class Problems {
  private readonly causes: string[] = [];
  private readonly rows = new Map<string, string[]>();
  get total() {
    return this.causes.length + this.rows.size;
  }
  cause(message: string) {
    this.causes.push(message);
  }
  add(where: string, message: string) {
    if (where === '') return this.cause(message);
    const found = this.rows.get(where);
    if (found) found.push(message);
    else this.rows.set(where, [message]);
  }
  has(where: string) {
    return this.rows.has(where);
  }
  /** Every cause, then one line for each of the first rows: its first problem and how many more. */
  first(): FileProblem[] {
    const rows = [...this.rows]
      .sort(([a], [b]) => positionOf(a) - positionOf(b))
      .slice(0, SHOWN_PROBLEMS)
      .map(([where, [message, ...more]]) => ({
        where,
        message:
          more.length === 0
            ? message
            : `${message} (and ${more.length} more ${more.length === 1 ? 'problem' : 'problems'} in this ${where.split(' ')[0]})`,
      }));
    return [...this.causes.map((message) => ({ where: '', message })), ...rows];
  }
  refusal(file: string): Refusal {
    return { ok: false, file, problems: this.first(), total: this.total };
  }
}

/** Adds the Zawgyi cause when the Karen texts, taken together, are in that encoding. */
export function judgeZawgyi(texts: readonly string[], score: ZawgyiScore, problems: Problems) {
  // Before the row lines, since it explains the character problems that follow from it.
  if (looksZawgyi(texts, score)) {
    problems.cause(
      'the Karen text is in the legacy Zawgyi encoding, not Unicode: convert it with a Zawgyi to Unicode ' +
        'converter (or retype it with a Unicode keyboard) and import the converted file',
    );
  }
}

// Zero-width spaces and byte-order marks: invisible, and no key types them.
const INVISIBLE = /[\u200B\uFEFF]/;
const INVISIBLE_ALL = /[\u200B\uFEFF]/g;

/** Takes zero-width spaces and byte-order marks out of fields and trims them, counting what it took. */
export class InvisibleRemover {
  removed = 0;
  clean(field: string): string {
    if (!INVISIBLE.test(field)) return field.trim();
    const visible = field.replace(INVISIBLE_ALL, '');
    this.removed += field.length - visible.length;
    return visible.trim();
  }
}
