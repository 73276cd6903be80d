// Usage: npx tsx tools/check-wordlist.ts [--strict] [--quiet] [file]
// Exits 1 when the list breaks a rule (or, with --strict, falls short of what the pages want).
// --quiet prints only the errors and notes, for the build.
import { readFileSync } from 'node:fs';
import { loadZawgyiScore } from '../app/core/words/zawgyi';
import { checkWordList, formatFigures } from './wordlist-check';

const args = process.argv.slice(2);
const strict = args.includes('--strict');
const quiet = args.includes('--quiet');
const file = args.find((a) => !a.startsWith('--')) ?? 'assets/englishtopwo.json';

let text: string;
try {
  // fatal: bytes that are not UTF-8 are an error, not replacement characters; ignoreBOM keeps a BOM visible.
  text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(readFileSync(file));
} catch (error) {
  console.error(`${file}: ${(error as Error).message}`);
  process.exit(1);
}

const report = checkWordList(text, await loadZawgyiScore());
if (report.figures && !quiet) console.log(`${file}\n${formatFigures(report.figures)}`);
for (const note of report.notes) console.log(`note: ${note}`);
for (const error of report.errors) console.error(`${file}: ${error}`);
if (report.errors.length > 0) {
  console.error(`${file}: ${report.errors.length} error(s)`);
  process.exit(1);
}
if (strict && report.notes.length > 0) {
  console.error(`${file}: falls short of what the pages want (--strict)`);
  process.exit(1);
}
