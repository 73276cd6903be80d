// Where a Karen text may break its lines, as the text is drawn. A line breaks at a space;
// a run without spaces too long for its line breaks between syllables, at a zero-width
// space put in for the drawing only. The engine's own rules for Myanmar script would break
// inside a syllable, so the drawn text also keeps words whole (word-break: keep-all) and
// the zero-width spaces are its only breaks inside a run. No DOM here: KarenText measures.
import { syllableBreaks, type Cluster } from '../typing/text';

/** The break put into the drawn text: never typed, copied or compared. */
export const LINE_BREAK = '\u200B';

const SPACE = /\s/u;

/** The runs of a text between spaces, by code-unit offsets. */
export function spaceFreeRuns(text: string): Cluster[] {
  const runs: Cluster[] = [];
  let start = -1;
  for (let i = 0; i <= text.length; i++) {
    const inRun = i < text.length && !SPACE.test(text[i]);
    if (inRun && start === -1) start = i;
    if (!inRun && start !== -1) {
      runs.push({ start, end: i });
      start = -1;
    }
  }
  return runs;
}

/** The syllable breaks inside the runs that start at `longRuns` (all runs when null). */
export function lineBreaks(text: string, longRuns: ReadonlySet<number> | null): number[] {
  const all = syllableBreaks(text);
  if (longRuns === null) return all;
  const runs = spaceFreeRuns(text).filter((run) => longRuns.has(run.start));
  return all.filter((at) => runs.some((run) => at > run.start && at < run.end));
}

/** The text as drawn: a break before each offset of `breaks` (ascending). */
export function drawnText(text: string, breaks: readonly number[]): string {
  if (breaks.length === 0) return text;
  let out = '';
  let last = 0;
  for (const at of breaks) {
    out += text.slice(last, at) + LINE_BREAK;
    last = at;
  }
  return out + text.slice(last);
}

/** Where the character at an offset of the text lies in the drawn text: after its break, if any. */
export function drawnOffset(breaks: readonly number[], offset: number): number {
  let before = 0;
  while (before < breaks.length && breaks[before] <= offset) before++;
  return offset + before;
}

/** A drawn text as it was given: what a copy of it or a drag holds. */
export function withoutLineBreaks(drawn: string): string {
  return drawn.split(LINE_BREAK).join('');
}
