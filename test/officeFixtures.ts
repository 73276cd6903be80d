// What the office suite's files in test/office hold, as the program reads them.

const MOON = '\u101C\u102B';
const SHARK = '\u101A\u1038\u1000\u102B\u101D\u102B\u1032';
const WALNUT = '\u101E\u1031\u101D\u103A\u1037\u101E\u1038';
const ARROW = '\u101F\u102C\u101C\u1031\u101D\u103A\u101C\u1031\u102C\u101D\u103A\u1011\u102E\u108B';
const TAPIOCA = '\u105C\u103D\u101A\u103A\u1000\u102B\u1004\u103A\u1038';

/** The paragraphs of reader.odt and reader.docx: the footnote, the comment and the deleted words are English, and left out. */
export const READER_PARAGRAPHS = [
  `${MOON} ${SHARK}။`, // the heading
  `${WALNUT} ${ARROW} ${TAPIOCA}။`, // bold text, a footnote and a comment
  `${SHARK} ${MOON}။`, // "Deleted words " taken out, the insertion kept
  `${MOON}\t${SHARK}`, // the table's two rows
  `${WALNUT}\t${TAPIOCA}`,
  `${ARROW}။`, // a list item
];

/** The one exercise the reader's paragraphs run on into. */
export const READER_EXERCISE = READER_PARAGRAPHS.map((paragraph) => paragraph.replace('\t', ' ')).join(' ');

/** The first word of words.ods and words.xlsx, "moon", and what dictionary practice counts of them. */
export const WORKBOOK_FIRST_WORD = MOON;
export const WORKBOOK_WORDS = 8;
