// @vitest-environment jsdom
// The workbook readers fuzzed: .xlsx and .ods, the office suite's own and ones made from
// generated rows, with the XML of a part edited and the zip's bytes mutated (test/fuzz/).
import { vi } from 'vitest';
import { checkWordListAnswer, importFile } from '../../../test/fuzz/answers';
import { PLANTED, fuzz, planting } from '../../../test/fuzz/harness';
import { packedFile } from '../../../test/fuzz/inputs';
import type * as Workbook from '../files/workbook';
import { loadZawgyiScore } from './zawgyi';

if (planting) {
  // The helpers loaded the readers' modules already; the readers load them again, the plant in.
  vi.resetModules();
  // The sheet reader made to throw on one rare workbook.
  vi.doMock('../files/workbook', async (original) => {
    const workbook = await original<typeof Workbook>();
    return {
      ...workbook,
      readWorkbook(...args: Parameters<typeof Workbook.readWorkbook>) {
        const sheets = workbook.readWorkbook(...args);
        if (sheets.some((sheet) => PLANT.test(sheet))) throw new Error(PLANTED);
        return sheets;
      },
    };
  });
}
const PLANT = {
  test: (sheet: Workbook.Sheet) =>
    sheet.rows.length === 3 && (sheet.rows[2]?.row === 7 || sheet.rows[2]?.cells.join('').length === 20),
};
const { checkWordListFile } = await import('./wordListImport');
const score = await loadZawgyiScore();

for (const format of ['xlsx', 'ods'] as const) {
  fuzz({
    name: `workbooks in .${format}`,
    slug: `workbook-${format}`,
    input: packedFile(format, [`words.${format}`, 'words.csv', 'words.docx']),
    answer: (file) => checkWordListAnswer(file, checkWordListFile(importFile(file), score)),
  });
}
