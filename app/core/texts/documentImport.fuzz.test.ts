// @vitest-environment jsdom
// The document readers fuzzed: .docx and .odt, the office suite's own and ones made from
// generated paragraphs, with the XML of a part edited and the zip's bytes mutated (test/fuzz/).
import { vi } from 'vitest';
import { checkTextAnswer, importFile } from '../../../test/fuzz/answers';
import { PLANTED, fuzz, planting } from '../../../test/fuzz/harness';
import { packedFile } from '../../../test/fuzz/inputs';
import type * as Document from '../files/document';
import { loadZawgyiScore } from '../words/zawgyi';

if (planting) {
  // The helpers loaded the readers' modules already; the readers load them again, the plant in.
  vi.resetModules();
  // The paragraph reader made to throw on one rare document.
  vi.doMock('../files/document', async (original) => {
    const document = await original<typeof Document>();
    return {
      ...document,
      readDocument(...args: Parameters<typeof Document.readDocument>) {
        const paragraphs = document.readDocument(...args);
        if (paragraphs.length === 5 && paragraphs[4] === '') throw new Error(PLANTED);
        return paragraphs;
      },
    };
  });
}
const { checkTextFile } = await import('./textFileImport');
const score = await loadZawgyiScore();

for (const format of ['docx', 'odt'] as const) {
  fuzz({
    name: `documents in .${format}`,
    slug: `document-${format}`,
    input: packedFile(format, [`reader.${format}`, 'reader.txt', 'reader.xlsx']),
    answer: (file) => checkTextAnswer(file, checkTextFile(importFile(file), score)),
  });
}
