// Where JSON text breaks, and why, in words a teacher can act on. Engines word JSON.parse's
// errors differently and some give no position at all, so the text is scanned here; the
// engine's own message is only read for a position when this scan finds nothing wrong.
import { describeCharacter } from './characterNames';

interface Found {
  readonly index: number;
  readonly message: string;
}

const isSpace = (c: string | undefined) => c === ' ' || c === '\t' || c === '\n' || c === '\r';
const NUMBER = /-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?/y;
const ESCAPE = /\\(?:["\\/bfnrt]|u[0-9a-fA-F]{4})/y;
const LITERAL = /true|false|null/y;
const WORD = /[A-Za-z_$][\w$]*/y;

const ENDS = 'the file ends too early: a closing "]" or "}" is missing';

function at(pattern: RegExp, text: string, index: number): number {
  pattern.lastIndex = index;
  return pattern.test(text) ? pattern.lastIndex : -1;
}

/** The end of the text that starts at `start` (a double quote), or where it breaks. */
function scanString(text: string, start: number): number | Found {
  for (let i = start + 1; i < text.length;) {
    const c = text[i];
    if (c === '"') return i + 1;
    if (c === '\\') {
      const end = at(ESCAPE, text, i);
      if (end === -1)
        return { index: i, message: 'a backslash in a text starts no known escape (write a backslash as \\\\)' };
      i = end;
    } else if (c === '\n' || c === '\r') {
      return { index: start, message: 'a text runs over a line end: its closing " is missing' };
    } else if (c < ' ') {
      return { index: i, message: `a text holds ${describeCharacter(c)}, which JSON text must write as an escape` };
    } else i++;
  }
  return { index: start, message: 'a text is never closed: its closing " is missing' };
}

function unexpected(text: string, i: number): Found {
  if (i >= text.length) return { index: i, message: ENDS };
  const c = text[i];
  if (c === "'") return { index: i, message: 'JSON text is written in double quotes ("), not single ones' };
  if (at(WORD, text, i) !== -1) return { index: i, message: 'a name or text without double quotes around it' };
  return { index: i, message: `${describeCharacter(c)} where a value should start` };
}

/** The first place where `text` is not JSON, or null when it is. */
export function findJsonError(text: string): Found | null {
  const open: string[] = [];
  let i = 0;
  const skip = () => {
    while (isSpace(text[i])) i++;
  };
  let state: 'value' | 'name' | 'after' = 'value';
  for (;;) {
    skip();
    if (state === 'name') {
      if (text[i] !== '"') return unexpected(text, i);
      const end = scanString(text, i);
      if (typeof end !== 'number') return end;
      i = end;
      skip();
      if (text[i] !== ':')
        return i >= text.length
          ? { index: i, message: ENDS }
          : { index: i, message: 'a ":" should follow a member name' };
      i++;
      state = 'value';
    } else if (state === 'value') {
      const c = text[i];
      if (c === '[' || c === '{') {
        open.push(c === '[' ? ']' : '}');
        i++;
        skip();
        if (text[i] === open[open.length - 1]) {
          open.pop();
          i++;
          state = 'after';
        } else state = c === '[' ? 'value' : 'name';
      } else if (c === '"') {
        const end = scanString(text, i);
        if (typeof end !== 'number') return end;
        i = end;
        state = 'after';
      } else {
        const end = Math.max(at(NUMBER, text, i), at(LITERAL, text, i));
        if (end === -1) return unexpected(text, i);
        i = end;
        state = 'after';
      }
    } else {
      const close = open[open.length - 1];
      if (close === undefined)
        return i < text.length ? { index: i, message: 'something follows the end of the list' } : null;
      if (text[i] === close) {
        open.pop();
        i++;
      } else if (text[i] === ',') {
        const comma = i;
        i++;
        skip();
        if (text[i] === close) {
          const what = close === ']' ? 'record' : 'member';
          return { index: comma, message: `a comma after the last ${what} before "${close}": remove it` };
        }
        state = close === ']' ? 'value' : 'name';
      } else if (i >= text.length) {
        return { index: i, message: ENDS };
      } else {
        return { index: i, message: `a comma or "${close}" is missing before ${describeCharacter(text[i])}` };
      }
    }
  }
}

/** The position an engine's own message gives, as an index or a line and column. */
export function positionInMessage(message: string): { index: number } | { line: number; column: number } | null {
  const lineColumn = /line (\d+) column (\d+)/i.exec(message);
  if (lineColumn) return { line: Number(lineColumn[1]), column: Number(lineColumn[2]) };
  const position = /position (\d+)/i.exec(message);
  return position ? { index: Number(position[1]) } : null;
}

function lineAndColumn(text: string, index: number): { line: number; column: number } {
  const before = text.slice(0, index);
  const lineStart = before.lastIndexOf('\n') + 1;
  // Columns count characters as a text editor does, not UTF-16 units.
  return { line: before.split('\n').length, column: [...before.slice(lineStart)].length + 1 };
}

/** Why JSON.parse refused `text` (its error's message given), with the line and column. */
export function describeJsonError(text: string, engineMessage: string): string {
  const found = findJsonError(text);
  if (found !== null) {
    const { line, column } = lineAndColumn(text, found.index);
    return `not valid JSON: line ${line}, column ${column}: ${found.message}`;
  }
  const position = positionInMessage(engineMessage);
  if (position === null) return `not valid JSON (could not find the position): ${engineMessage}`;
  const { line, column } = 'index' in position ? lineAndColumn(text, position.index) : position;
  return `not valid JSON: line ${line}, column ${column}: ${engineMessage}`;
}
