// Help › Word List Format: what a teacher's file must hold, how to save it, the limits and
// what each game needs, with the example list to look at and to save as a start.
import { pageTitle } from '../../routes';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { IMPORT_LIMITS } from '../../core/words/limits';
import { EMPTYABLE_PARTS, FALLBACK_PARTS } from '../../core/words/wordListGaps';
import { MENU_COMMANDS } from '../../frame/platform';
import { capitalised } from '../../frame/WordListMessages';
import exampleText from '../../../examples/word-list.csv?raw';
import '../../shared/help/help.css';

const number = (n: number) => n.toLocaleString('en-US');

/** The link downloads the example from an object URL made at the click: the engine downloads those, not the page scheme's. */
function saveExample(event: Event) {
  const link = event.currentTarget as HTMLAnchorElement;
  URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([exampleText], { type: 'text/csv' }));
}

// The example holds no quoted cells, so a split is its whole reading.
const [EXAMPLE_HEADER, ...EXAMPLE_ROWS] = exampleText
  .trim()
  .split(/\r?\n/)
  .map((line) => line.split(','));

const COLUMNS: readonly [string, string, string][] = [
  ['English', 'English, word, English word, gloss', 'Required. A cell may be empty where the English is not known.'],
  [
    'Karen',
    'Karen, meaning, Karen word, East Pwo Karen, Pwo Karen',
    'Required: the text the learner types, in Unicode, as typed on the Velmora keyboard.',
  ],
  ['Category', 'Category, subject', 'Optional. An empty or missing category reads \u201CImported\u201D.'],
];

const SAVING: readonly [string, string][] = [
  [
    'LibreOffice Calc or Excel',
    'Nothing to do: import the workbook (.ods or .xlsx) as you keep it. The first sheet whose top rows hold the header is read, cells as the sheet shows them; a merged cell counts in its first cell.',
  ],
  [
    'LibreOffice Calc, as text',
    'File \u203A Save As, type \u201CText CSV\u201D, tick \u201CEdit filter settings\u201D, character set \u201CUnicode (UTF-8)\u201D.',
  ],
  [
    'Excel, as text',
    '\u201CCSV UTF-8 (Comma delimited)\u201D, or \u201CUnicode Text\u201D (a tab-separated .txt file). An old .xls workbook must be saved again as .xlsx or CSV UTF-8.',
  ],
  ['Google Sheets', 'File \u203A Download \u203A Microsoft Excel (.xlsx), or Comma-separated values (.csv).'],
  ['A text editor', 'Save with the encoding UTF-8, one word a line, the columns separated by commas or tabs.'],
];

const LIMITS: readonly [string, string][] = [
  ['File size', `${number(IMPORT_LIMITS.fileBytes)} bytes (2 MiB), a workbook or a text file`],
  ['Words', `${number(IMPORT_LIMITS.records)} rows`],
  ['Karen text of one word', `${number(IMPORT_LIMITS.meaningLength)} characters`],
  ['English text or category of one word', `${number(IMPORT_LIMITS.textLength)} characters each`],
];

export default function WordListHelpPage() {
  return (
    <ScreenPage class="help-page">
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/help/word-list/')} />
      <div class="page-body help-body">
        <section class="help-section">
          <p>
            {capitalised(MENU_COMMANDS.importList)} takes a word list of your own: a workbook as you keep it (.xlsx from
            Excel or Google Sheets, .ods from LibreOffice Calc), a CSV, TSV or TXT file saved from a spreadsheet, or a
            JSON file. Every page uses it from then on, also after a restart; {MENU_COMMANDS.builtIn} goes back to the
            list the program came with. A file with any problem is not taken in, and the window says which rows and what
            to change.
          </p>
        </section>

        <section class="help-section" data-help="example">
          <h2>An example list</h2>
          <div class="help-table-wrap">
            <table class="help-table help-example">
              <thead>
                <tr>
                  {EXAMPLE_HEADER.map((cell) => (
                    <th key={cell}>{cell}</th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {EXAMPLE_ROWS.map((row) => (
                  <tr key={row.join(',')}>
                    {row.map((cell, i) => (
                      <td key={i} class={EXAMPLE_HEADER[i] === 'Karen' ? 'karen-font' : undefined}>
                        {cell}
                      </td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
          <p>
            <a
              class="modern-button button-primary"
              href="#save"
              download="word-list.csv"
              onClick={saveExample}
              data-save-example
            >
              Save Example List&hellip;
            </a>
          </p>
          <p class="help-note">
            Open the saved file in a spreadsheet, put your own words under the header row, and save it as below.
          </p>
        </section>

        <section class="help-section">
          <h2>Columns</h2>
          <p>
            One row names the columns, in any order and any letter case. Blank rows and title rows above it are skipped.
            Commas, semicolons or tabs separate the cells; a cell that holds one is put in double quotes
            (&ldquo;tapioca, cassava&rdquo;), which a spreadsheet does itself when it saves.
          </p>
          <div class="help-table-wrap">
            <table class="help-table">
              <thead>
                <tr>
                  <th>Column</th>
                  <th>Header names</th>
                  <th>What it holds</th>
                </tr>
              </thead>
              <tbody>
                {COLUMNS.map(([column, names, holds]) => (
                  <tr key={column}>
                    <td>{column}</td>
                    <td>{names}</td>
                    <td>{holds}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
          <p>
            A JSON file is an array of records, each with &ldquo;word&rdquo; and &ldquo;meaning&rdquo; (or
            &ldquo;English&rdquo; and &ldquo;Karen&rdquo;) and, if you like, &ldquo;category&rdquo;.
          </p>
        </section>

        <section class="help-section">
          <h2>How to save the list</h2>
          <p>
            A workbook is read as it is. A text file must be Unicode text: UTF-8, or UTF-16 with a byte-order mark. A
            file saved in another character set loses the Karen letters (they become question marks); Karen typed in the
            Zawgyi font encoding is refused and must be converted to Unicode first.
          </p>
          <dl class="help-list">
            {SAVING.map(([program, how]) => (
              <div key={program}>
                <dt>{program}</dt>
                <dd>{how}</dd>
              </div>
            ))}
          </dl>
          <p>
            Karen text in Unicode&rsquo;s storage order (the dot below before the asat), as some keyboards and
            converters write it, is put into the typing order the lessons teach. Repeated rows are merged.
          </p>
        </section>

        <section class="help-section">
          <h2>Limits</h2>
          <dl class="help-list">
            {LIMITS.map(([what, limit]) => (
              <div key={what}>
                <dt>{what}</dt>
                <dd>{limit}</dd>
              </div>
            ))}
          </dl>
        </section>

        <section class="help-section">
          <h2>What each game needs</h2>
          <p>
            Without such words these games cannot start while the list is in use; the import asks before it takes a list
            that leaves one empty:
          </p>
          <dl class="help-list">
            {Object.values(EMPTYABLE_PARTS).map(({ name, needs }) => (
              <div key={name}>
                <dt>{name}</dt>
                <dd>{needs}</dd>
              </div>
            ))}
          </dl>
          <p>Without such words these keep their built-in exercises:</p>
          <dl class="help-list">
            {Object.values(FALLBACK_PARTS).map(({ name, needs }) => (
              <div key={name}>
                <dt>{name}</dt>
                <dd>{needs}</dd>
              </div>
            ))}
          </dl>
        </section>
      </div>
    </ScreenPage>
  );
}
