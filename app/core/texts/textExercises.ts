// A teacher's text as lesson exercises: cut at sentence ends ("။") and line breaks, then
// packed in reading order into exercises a learner types in one go. A sentence too long for
// one exercise is cut at a space, else after "၊", else before a syllable; never inside a
// cluster the web view shapes, so no mark is ever parted from its base. Pure.
import { shapedClusters, syllableBreaks } from '../typing/text';

/** Exercises are packed up to this many characters... */
export const EXERCISE_MAX = 160;
/** ...and a paragraph's end closes one only once it holds this many. */
export const EXERCISE_MIN = 40;

const SENTENCE_END = '\u104B';
const COMMA = '\u104A';
const MARK = /\p{M}/u;

/** Lines of the text with white space folded (tabs and runs of spaces as one space, none at the ends); an empty entry stands for a blank line. */
export function textLines(text: string): string[] {
  return text.split(/\r\n|[\n\r\u2028\u2029]/).map((line) => line.replace(/[\t ]+/g, ' ').trim());
}

/** A line's sentences, each keeping its "။". */
function sentences(line: string): string[] {
  const out: string[] = [];
  let from = 0;
  for (let at = line.indexOf(SENTENCE_END); at !== -1; at = line.indexOf(SENTENCE_END, at + 1)) {
    // A run of sentence ends ("။။", a paragraph mark) stays together.
    if (line[at + 1] === SENTENCE_END) continue;
    out.push(line.slice(from, at + 1).trim());
    from = at + 1;
  }
  out.push(line.slice(from).trim());
  return out.filter((s) => s !== '');
}

/** Offsets where a long piece may be cut, best first within each kind's reach. */
function cutAt(piece: string): number {
  const limit = EXERCISE_MAX;
  // A space: the cut drops it.
  const space = piece.lastIndexOf(' ', limit);
  if (space >= EXERCISE_MIN) return space;
  const comma = piece.lastIndexOf(COMMA, limit - 1);
  if (comma + 1 >= EXERCISE_MIN) return comma + 1;
  // Between syllables, as a line breaks, else at any cluster's start: both leave every cluster whole.
  // Both are told by what comes before a place and the marks right after it, so the reach and
  // the marks that follow it are enough: the whole of a long line at each cut would take time
  // by the square of its length.
  let reach = limit + 1;
  while (reach < piece.length && MARK.test(piece[reach])) reach++;
  const head = piece.slice(0, reach + 1);
  const syllable = syllableBreaks(head).filter((at) => at <= limit);
  const starts = shapedClusters(head)
    .map((c) => c.start)
    .filter((start) => start > 0 && start <= limit);
  return syllable.at(-1) ?? starts.at(-1) ?? piece.length;
}

/** A piece cut into parts of at most EXERCISE_MAX characters (one cluster longer than that stays whole). */
function parts(piece: string): string[] {
  const out: string[] = [];
  let rest = piece;
  while (rest.length > EXERCISE_MAX) {
    const at = cutAt(rest);
    out.push(rest.slice(0, at).trim());
    rest = rest.slice(at).trim();
  }
  if (rest !== '') out.push(rest);
  return out;
}

/** The text's exercises in reading order; none for a text with nothing to type. */
export function textExercises(text: string): string[] {
  const exercises: string[] = [];
  let current = '';
  const close = () => {
    if (current !== '') exercises.push(current);
    current = '';
  };
  for (const line of textLines(text)) {
    if (line === '') {
      // A paragraph ends: a short heading or line runs on into the next paragraph.
      if (current.length >= EXERCISE_MIN) close();
      continue;
    }
    for (const piece of sentences(line).flatMap(parts)) {
      if (current !== '' && current.length + 1 + piece.length > EXERCISE_MAX) close();
      current = current === '' ? piece : `${current} ${piece}`;
    }
  }
  // A short last piece joins the exercise before it where both fit in one.
  const last = exercises.at(-1);
  if (
    current !== '' &&
    current.length < EXERCISE_MIN &&
    last !== undefined &&
    last.length + 1 + current.length <= EXERCISE_MAX
  ) {
    exercises[exercises.length - 1] = `${last} ${current}`;
    current = '';
  }
  close();
  return exercises;
}
