// The word list readers fuzzed: CSV, TSV and tab-separated text, and JSON, from generated lists
// and the shipped ones, in every encoding and mutated (test/fuzz/).
import { vi } from 'vitest';
import { checkWordListAnswer, importFile } from '../../../test/fuzz/answers';
import { PLANTED, fuzz, planting } from '../../../test/fuzz/harness';
import { delimitedText, jsonText, shippedLists, textFile } from '../../../test/fuzz/inputs';
import type * as Parse from './wordListParse';
import { loadZawgyiScore } from './zawgyi';

if (planting) {
  // The helpers loaded the readers' modules already; the readers load them again, the plant in.
  vi.resetModules();
  // Each reader made to throw on one rare input, deep inside the import.
  vi.doMock('./wordListParse', async (original) => {
    const parse = await original<typeof Parse>();
    return {
      ...parse,
      parseWordListText(name: string, text: string) {
        const parsed = parse.parseWordListText(name, text);
        const { rows } = parsed;
        const planted =
          name === 'words.csv'
            ? rows.some((r) => r.category.includes(';') && r.word === '')
            : /^words\.(tsv|txt)$/.test(name)
              ? rows.some((r) => r.meaning.includes('\u2028') && r.category === '')
              : name === 'words.json'
                ? rows.length === 3 && rows[2].where === 'record 5'
                : rows.some((r) => r.meaning === '' && Number(r.where.split(' ')[1]) >= 30);
        if (planted) throw new Error(PLANTED);
        return parsed;
      },
    };
  });
}
const { checkWordListFile } = await import('./wordListImport');
const score = await loadZawgyiScore();

const reader = (name: string, slug: string, input: Parameters<typeof fuzz>[0]['input']) =>
  fuzz({ name, slug, input, answer: (file) => checkWordListAnswer(file, checkWordListFile(importFile(file), score)) });

reader('word lists in CSV', 'word-list-csv', textFile(['words.csv'], delimitedText([',', ';', '\t'])));
reader('word lists in TSV and text', 'word-list-tsv', textFile(['words.tsv', 'words.txt'], delimitedText(['\t', ','])));
reader('word lists in JSON', 'word-list-json', textFile(['words.json'], jsonText));
reader('the shipped lists, mutated', 'word-list-shipped', shippedLists);
