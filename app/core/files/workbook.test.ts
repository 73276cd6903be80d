// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { odsOf, xlsxOf } from '../../../test/officeFiles';
import { identifyPackage } from './officePackage';
import { readWorkbook, type Sheet } from './workbook';
import { openZip } from './zipArchive';

function sheetsOf(bytes: Uint8Array, maxRows = 1000): Sheet[] {
  const archive = openZip(bytes);
  const kind = identifyPackage(archive);
  if (kind.format !== 'xlsx' && kind.format !== 'ods') throw new Error(`not a workbook: ${kind.what}`);
  return readWorkbook(archive, kind.format, kind.main, { maxRows });
}

/** Rows as "number: cell|cell", the compact form the cases are written in. */
const shown = (sheet: Sheet) => sheet.rows.map(({ row, cells }) => `${row}: ${cells.join('|')}`);

// The example list, as words.fods lays it out on its sheet "Words".
const EXAMPLE = readFileSync('examples/word-list.csv', 'utf8')
  .trim()
  .split('\n')
  .slice(1)
  .map((line) => line.split(','));
const NUMBERS = ['1.0', '1,234.50', '3', '', '5', '6', '7', '8'];

describe('a workbook made by the office suite', () => {
  it.each(['words.xlsx', 'words.ods'])('%s gives every sheet, its cells as the sheet shows them', (name) => {
    const sheets = sheetsOf(new Uint8Array(readFileSync(`test/office/${name}`)));
    expect(sheets.map((sheet) => sheet.name)).toEqual(['About', 'Words', 'Animals']);
    // A title merged over three columns, a date and a percentage.
    expect(shown(sheets[0])).toEqual(['1: Word lists of class 3', '2: Made on|2024-05-01', '3: Learnt|75%']);
    expect(shown(sheets[1])).toEqual([
      // The merged title alone; row 2 is blank and left out.
      '1: Words for class 3',
      '3: No.|English|Karen|Category|Note',
      // Numbers as formatted, a note merged over two rows in the first of them, rich text joined.
      ...EXAMPLE.map(
        ([english, karen, category], i) =>
          `${i + 4}: ${[NUMBERS[i], english, karen, category, ...(i === 0 ? ['Start here'] : [])].join('|')}`,
      ),
    ]);
    expect(shown(sheets[2])).toEqual([`1: English|Karen`, `2: Shark|${EXAMPLE[1][1]}`]);
  });
});

const row = (r: number, cells: string) => `<row r="${r}">${cells}</row>`;

describe('the cells of an Excel workbook', () => {
  it.each([
    [
      'shared strings, their rich runs joined and their phonetic guides left out',
      row(1, '<c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'),
      { strings: ['plain', '<r><t>sweet </t></r><r><rPr><b/></rPr><t>potato</t></r><rPh><t>ignored</t></rPh>'] },
      ['1: plain|sweet potato'],
    ],
    [
      'inline strings, with the escapes of characters XML cannot hold',
      row(
        2,
        '<c r="B2" t="inlineStr"><is><t>a_x0041_b</t></is></c><c r="C2" t="inlineStr"><is><r><t>x</t></r><r><t>y</t></r></is></c>',
      ),
      {},
      ['2: |aAb|xy'],
    ],
    [
      'truth values, errors, a formula’s text and a date written as text',
      row(
        1,
        '<c t="b"><v>1</v></c><c t="b"><v>0</v></c><c t="e"><v>#N/A</v></c><c t="str"><f>A1</f><v>made</v></c><c t="d"><v>2024-05-01</v></c>',
      ),
      {},
      ['1: TRUE|FALSE|#N/A|made|2024-05-01'],
    ],
    [
      'numbers by their style: a custom format, a built-in one, and General',
      row(1, '<c s="1"><v>1234.5</v></c><c s="2"><v>0.125</v></c><c><v>0.1</v></c><c s="3"><v>45413</v></c>'),
      {
        styles:
          '<numFmts><numFmt numFmtId="164" formatCode="#,##0.0"/><numFmt numFmtId="165" formatCode="d mmm yyyy"/></numFmts>' +
          '<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="10"/><xf numFmtId="165"/></cellXfs>',
      },
      ['1: 1,234.5|12.50%|0.1|1 May 2024'],
    ],
    [
      'dates counted from 1904',
      row(1, '<c s="1"><v>0</v></c>'),
      {
        styles: '<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs>',
        workbookProperties: '<workbookPr date1904="1"/>',
      },
      ['1: 1/1/1904'],
    ],
    [
      'rows and cells without references follow the ones before them',
      '<row><c t="inlineStr"><is><t>a</t></is></c><c r="C1" t="inlineStr"><is><t>c</t></is></c><c t="inlineStr"><is><t>d</t></is></c></row>' +
        '<row r="5"><c t="inlineStr"><is><t>e</t></is></c></row><row><c t="inlineStr"><is><t>f</t></is></c></row>',
      {},
      ['1: a||c|d', '5: e', '6: f'],
    ],
    [
      'a cell past the 256th column is not read',
      row(1, '<c r="A1" t="inlineStr"><is><t>a</t></is></c><c r="XFD1" t="inlineStr"><is><t>far</t></is></c>'),
      {},
      ['1: a'],
    ],
  ])('%s', (_, data, options, rows) => {
    expect(shown(sheetsOf(xlsxOf([{ name: 'S', data }], options))[0])).toEqual(rows);
  });

  it('reads a merged cell in its top left cell, whatever the cells under it held', () => {
    const text = (ref: string, t: string) => `<c r="${ref}" t="inlineStr"><is><t>${t}</t></is></c>`;
    const data =
      row(1, text('A1', 'merged') + text('B1', 'hidden') + text('C1', 'c')) +
      row(2, text('A2', 'under') + text('C2', 'd'));
    const sheets = sheetsOf(xlsxOf([{ name: 'S', data, after: '<mergeCells><mergeCell ref="A1:B2"/></mergeCells>' }]));
    expect(shown(sheets[0])).toEqual(['1: merged||c', '2: ||d']);
  });

  it('reads the sheets in the workbook’s order, and no more rows of one than asked', () => {
    const rows = Array.from({ length: 30 }, (_, i) => row(i + 1, `<c t="inlineStr"><is><t>${i + 1}</t></is></c>`)).join(
      '',
    );
    const sheets = sheetsOf(
      xlsxOf([
        { name: 'Long', data: rows },
        { name: 'Empty', data: '' },
      ]),
      10,
    );
    expect(sheets.map(({ name, rows, cut }) => [name, rows.length, cut])).toEqual([
      ['Long', 10, true],
      ['Empty', 0, false],
    ]);
  });
});

const cell = (content: string, attributes = '') => `<table:table-cell${attributes}>${content}</table:table-cell>`;
const p = (text: string) => `<text:p>${text}</text:p>`;
const table = (rows: string) => `<table:table table:name="T">${rows}</table:table>`;
const tableRow = (cells: string, attributes = '') => `<table:table-row${attributes}>${cells}</table:table-row>`;

describe('the cells of an OpenDocument spreadsheet', () => {
  it.each([
    [
      'spaces, tabs and line breaks written as elements, and a cell of two paragraphs as two lines',
      tableRow(cell(p('a<text:s text:c="3"/>b<text:tab/>c')) + cell(p('one<text:line-break/>two') + p('three'))),
      ['1: a   b\tc|one\ntwo\nthree'],
    ],
    [
      'a comment on a cell and a note in it left out',
      tableRow(cell('<office:annotation><text:p>a comment</text:p></office:annotation>' + p('shown'))),
      ['1: shown'],
    ],
    [
      'a covered cell empty, whatever it kept from before the merge',
      tableRow(
        cell(p('merged'), ' table:number-columns-spanned="2"') +
          `<table:covered-table-cell>${p('hidden')}</table:covered-table-cell>` +
          cell(p('c')),
      ),
      ['1: merged||c'],
    ],
    [
      'repeated rows and cells, and a million empty rows only counted',
      tableRow(
        cell(p('x'), ' table:number-columns-repeated="2"') + cell('', ' table:number-columns-repeated="16000"'),
        ' table:number-rows-repeated="2"',
      ) +
        tableRow(cell(''), ' table:number-rows-repeated="1048000"') +
        tableRow(cell(p('last'))),
      ['1: x|x', '2: x|x', '1048003: last'],
    ],
    [
      'rows in header rows and row groups, in order',
      `<table:table-header-rows>${tableRow(cell(p('head')))}</table:table-header-rows>` +
        `<table:table-row-group>${tableRow(cell(p('one')))}<table:table-rows>${tableRow(cell(p('two')))}</table:table-rows></table:table-row-group>`,
      ['1: head', '2: one', '3: two'],
    ],
    [
      'a value without a paragraph, as written',
      tableRow(
        cell('', ' office:value-type="float" office:value="2.5"') +
          cell('', ' office:value-type="string" office:string-value="s"'),
      ),
      ['1: 2.5|s'],
    ],
  ])('%s', (_, rows, expected) => {
    expect(shown(sheetsOf(odsOf(table(rows)))[0])).toEqual(expected);
  });

  it('stops a row repeated a million times at the rows asked for', () => {
    const [sheet] = sheetsOf(odsOf(table(tableRow(cell(p('x')), ' table:number-rows-repeated="1000000"'))), 50);
    expect([sheet.rows.length, sheet.cut, sheet.rows.at(-1)?.row]).toEqual([50, true, 50]);
  });
});
