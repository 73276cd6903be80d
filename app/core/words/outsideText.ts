// Text from outside the program (a file's name, a cell of a sheet, a word, a name a learner
// gave) set into a sentence of the program's own. Where it holds what can change the order of
// the text around it (right-to-left letters, direction controls), it is wrapped in Unicode's
// first-strong isolates, closed however it ends: an override in it, or a stray end of an
// isolate, reorders nothing outside it. Other text is left exactly as it is. Pure.

// Right-to-left scripts and marks, and the controls of direction.
const DIRECTIONAL =
  /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFC\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]|[\uD802\uD803\uD83A\uD83B][\uDC00-\uDFFF]/;
const ISOLATE_STARTS = '\u2066\u2067\u2068';
const FSI = '\u2068';
const PDI = '\u2069';

/** The text, isolated where it could reorder what is around it. */
export function isolated(text: string): string {
  if (!DIRECTIONAL.test(text)) return text;
  // An end of an isolate the text did not open would close the one put around it: one more
  // is opened for each. Whatever the text leaves open is closed after it.
  let open = 0;
  let stray = 0;
  for (const c of text) {
    if (ISOLATE_STARTS.includes(c)) open++;
    else if (c === PDI) {
      if (open > 0) open--;
      else stray++;
    }
  }
  return FSI.repeat(stray + 1) + text + PDI.repeat(open + 1);
}

// The program's messages quote what they repeat from a file in double quotes, straight or curly.
const QUOTED = /"([^"]*)"|\u201C([^\u201D]*)\u201D/g;

/** A message of the program's own with each quoted part isolated. */
export function isolateQuoted(message: string): string {
  return message.replace(QUOTED, (_: string, straight?: string, curly?: string) =>
    straight !== undefined ? `"${isolated(straight)}"` : `\u201C${isolated(curly ?? '')}\u201D`,
  );
}
