// The readers' own refusals, as patterns of their first words: a refusal the fuzzers see that
// matches none of them came from somewhere else (an engine's error, a library's, a value that
// was never meant to be shown).

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const SUBJECTS = '(the Karen text|the line|the paragraph)';

/** Refusals that name no file: of the text's bytes, its shape, its rows and its rules. */
const CONTENT = [
  /^too large: [\d,]+ bytes, at most [\d,]+$/,
  /^the file starts as UTF-16 text but breaks off or holds bytes that are not; save it again as UTF-8 /,
  /^the file holds bytes of value zero, so it is neither UTF-8 nor UTF-16 text: save it again as UTF-8 /,
  /^the file is not UTF-8 text \(line \d+ is the first line that is not\): it was saved with another character set/,
  /^the file is empty$/,
  /^not valid JSON: line \d+, column \d+: /,
  /^not valid JSON \(could not find the position\): /,
  /^not a word list: the JSON text is not an array of records$/,
  /^no record has a "(word|meaning)"( or a "meaning")? member \(the records have /,
  /^not a record \(an object with "word" and "meaning"\)$/,
  /^no "[^"]*"( \(use "" where the English is not known\))?$/,
  /^"[^"]*" is not text$/,
  /^the file has no header row: row \d+ holds words, not column names/,
  /^no Karen column: /,
  /^no English column: /,
  /^a quoted field is never closed \(a " is missing\)$/,
  /^a quoted field goes on after its closing " \(write a " inside quotes as ""\)$/,
  /^too many words: (more than )?[\d,]+ rows, at most [\d,]+$/,
  /^the list holds no words$/,
  /^the Karen text is in the legacy Zawgyi encoding, not Unicode/,
  /^the Karen text was lost: [\d,]+ Karen cells? \((rows?|records?) /,
  /^the Karen text was garbled: [\d,]+ Karen cells? \((rows?|records?) /,
  /^the (members|columns) look swapped: /,
  /^rows? [\d, and more]+ ha(s|ve) more cells than the header row's \d+: /,
  /^no Karen text: the Karen (member|column), /,
  new RegExp(`^${SUBJECTS} (is empty or blank|has white space at an end)$`),
  new RegExp(`^${SUBJECTS} (starts with|has a word starting with) .*, which cannot begin a syllable`),
  new RegExp(`^${SUBJECTS} has .* at (character|column) [\\d,]+, (which|as Unicode normalisation)`),
  /^the (Karen|English|category) text is [\d,]+ characters long, at most [\d,]+$/,
  /^too large to keep: [\d,]+ characters, at most [\d,]+$/,
  /^the text holds nothing to type$/,
  /^too long: [\d,]+ characters, at most [\d,]+$/,
];

/** Refusals that name the file: of its kind, a damaged or hostile archive, an empty workbook or document. */
const NAMED = [
  / is (an? [^,:]+?)(, not an? [^:]+)?: /,
  / is (an? [^,:]+?), whose text the program cannot take out: /,
  / is locked with a password: open it in the (spreadsheet|word processor), save it again without the password/,
  / was not unpacked: .+; it looks like a zip bomb, a file made to fill the memory$/,
  / was not read: its part "[^"]*" declares XML entities, which no (workbook|document) does/,
  / cannot be read: .+; open it in the (spreadsheet|word processor) and save it again, or copy it again/,
  / holds no text: its (sheets|pages) are empty$/,
];

// What a message holds that no refusal means to say, outside the quoted text it repeats from the file.
const LEAKED = /\bundefined\b|\[object |\bNaN\b|\bError\b|\bat [\w.]+ \(|Infinity/;

/** Why a refusal's line is none of the reader's own, or null when it is one. */
export function strangeRefusal(file: string, where: string, message: string): string | null {
  if (where !== '' && !/^(row|record|line|paragraph) \d+$/.test(where)) return `a refusal names "${where}"`;
  // A row's line counts the row's other problems after its first.
  message = message.replace(/ \(and [\d,]+ more problems? in this (row|record|line|paragraph)\)$/, '');
  const prefix = new RegExp(`^${escape(file)}`);
  const own =
    CONTENT.some((pattern) => pattern.test(message)) ||
    (prefix.test(message) && NAMED.some((pattern) => pattern.test(message.slice(file.length))));
  if (!own) return `a refusal that is none of the reader's own: ${JSON.stringify(message)}`;
  if (LEAKED.test(message.replace(/"[^"]*"/g, '""'))) return `a refusal that leaks: ${JSON.stringify(message)}`;
  return null;
}
