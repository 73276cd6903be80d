// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { docxOf, odtOf } from '../../../test/officeFiles';
import { READER_PARAGRAPHS } from '../../../test/officeFixtures';
import { readDocument } from './document';
import { FileFault } from './fileFault';
import { identifyPackage } from './officePackage';
import { XML_MAX_DEPTH } from './xml';
import { openZip } from './zipArchive';

function paragraphsOf(bytes: Uint8Array): string[] {
  const archive = openZip(bytes);
  const kind = identifyPackage(archive);
  if (kind.format !== 'docx' && kind.format !== 'odt') throw new Error(`not a document: ${kind.what}`);
  return readDocument(archive, kind.format, kind.main);
}

describe('a document made by the office suite', () => {
  it.each(['reader.docx', 'reader.odt'])(
    '%s gives the body’s paragraphs, a table row by row, without its footnote, comment and deleted words',
    (name) => {
      expect(paragraphsOf(new Uint8Array(readFileSync(`test/office/${name}`)))).toEqual(READER_PARAGRAPHS);
    },
  );
});

const r = (text: string, properties = '') => `<w:r>${properties}<w:t xml:space="preserve">${text}</w:t></w:r>`;
const wp = (content: string, properties = '') => `<w:p>${properties}${content}</w:p>`;

describe('the paragraphs of a Word document', () => {
  it.each([
    [
      'tabs, line breaks and hyphens in a run',
      wp(`<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:noBreakHyphen/><w:t>d</w:t></w:r>`),
      ['a\tb c-d'],
    ],
    [
      'hidden text left out, text whose hiding is turned off kept',
      wp(
        r('shown') + r(' hidden', '<w:rPr><w:vanish/></w:rPr>') + r(' too', '<w:rPr><w:vanish w:val="false"/></w:rPr>'),
      ),
      ['shown too'],
    ],
    [
      'tracked changes accepted: deletions and moves away out, insertions and moves here in',
      wp(
        `${r('a')}<w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:ins>${r('b')}</w:ins><w:moveFrom>${r('moved')}</w:moveFrom><w:moveTo>${r('c')}</w:moveTo>`,
      ),
      ['abc'],
    ],
    [
      'a deleted paragraph mark joins the paragraph to the next',
      wp(r('one '), '<w:pPr><w:rPr><w:del/></w:rPr></w:pPr>') + wp(r('paragraph')) + wp(r('two')),
      ['one paragraph', 'two'],
    ],
    [
      'a field shows its result, not its code',
      wp(
        `<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>${r('7')}<w:r><w:fldChar w:fldCharType="end"/></w:r><w:fldSimple>${r('8')}</w:fldSimple>`,
      ),
      ['78'],
    ],
    [
      'links and content controls read through; text boxes, drawings and a table of contents left out',
      wp(
        `<w:hyperlink>${r('link ')}</w:hyperlink><w:sdt><w:sdtContent>${r('control')}</w:sdtContent></w:sdt><w:r><mc:AlternateContent><mc:Choice><w:txbxContent>${wp(r('box'))}</w:txbxContent></mc:Choice></mc:AlternateContent></w:r><w:r><w:drawing/></w:r>`,
      ) +
        `<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Table of Contents"/></w:docPartObj></w:sdtPr><w:sdtContent>${wp(r('Contents'))}</w:sdtContent></w:sdt>`,
      ['link control'],
    ],
    [
      'a table row by row, cells apart by a tab, a deleted row left out and a table in a cell read into it',
      `<w:tbl><w:tr><w:tc>${wp(r('a'))}${wp(r('b'))}</w:tc><w:tc><w:tbl><w:tr><w:tc>${wp(r('inner'))}</w:tc></w:tr></w:tbl></w:tc></w:tr>` +
        `<w:tr><w:trPr><w:del/></w:trPr><w:tc>${wp(r('gone'))}</w:tc></w:tr><w:tr><w:tc>${wp('')}</w:tc></w:tr></w:tbl>`,
      ['a b\tinner', ''],
    ],
  ])('%s', (_, body, paragraphs) => {
    expect(paragraphsOf(docxOf(body))).toEqual(paragraphs);
  });
});

const tp = (content: string) => `<text:p>${content}</text:p>`;

describe('the paragraphs of an OpenDocument text', () => {
  it.each([
    [
      'spaces, tabs and a line break written as elements; runs of white space in the file as one',
      tp('a<text:s text:c="2"/>b<text:tab/>c<text:line-break/>d\n   e'),
      ['a  b\tc d e'],
    ],
    [
      'notes, comments, ruby annotations, frames and change marks left out',
      tp(
        'a<text:note><text:note-citation>1</text:note-citation><text:note-body>' +
          tp('note') +
          '</text:note-body></text:note>' +
          '<office:annotation>' +
          tp('comment') +
          '</office:annotation><text:ruby><text:ruby-base>b</text:ruby-base><text:ruby-text>ruby</text:ruby-text></text:ruby>' +
          '<draw:frame><draw:text-box>' +
          tp('box') +
          '</draw:text-box></draw:frame><text:change text:change-id="c1"/><text:span>c</text:span>',
      ),
      ['abc'],
    ],
    [
      'headings, lists, sections and tables in order; a table of contents and tracked deletions left out',
      '<text:tracked-changes><text:changed-region><text:deletion>' +
        tp('deleted') +
        '</text:deletion></text:changed-region></text:tracked-changes>' +
        '<text:table-of-content><text:index-body>' +
        tp('Contents') +
        '</text:index-body></text:table-of-content>' +
        '<text:h>Title</text:h><text:list><text:list-item>' +
        tp('item') +
        '<text:list><text:list-item>' +
        tp('inner') +
        '</text:list-item></text:list></text:list-item></text:list>' +
        '<text:section>' +
        tp('in a section') +
        '</text:section>' +
        '<table:table><table:table-header-rows><table:table-row><table:table-cell>' +
        tp('h1') +
        '</table:table-cell><table:covered-table-cell/><table:table-cell>' +
        tp('h2') +
        tp('more') +
        '</table:table-cell></table:table-row></table:table-header-rows></table:table>',
      ['Title', 'item', 'inner', 'in a section', 'h1\th2 more'],
    ],
  ])('%s', (_, body, paragraphs) => {
    expect(paragraphsOf(odtOf(body))).toEqual(paragraphs);
  });
});

describe('a document nested deeper than any is', () => {
  const nested = (depth: number) =>
    `${'<text:section>'.repeat(depth)}<text:p>deep</text:p><text:p/>${'</text:section>'.repeat(depth)}`;

  it('is read to its deepest paragraph up to the limit, a comment and an empty element counted as no level', () => {
    expect(paragraphsOf(odtOf(`<!-- <text:section> -->${nested(XML_MAX_DEPTH - 4)}`))).toEqual(['deep', '']);
  });

  it('is refused past it, before it is parsed', () => {
    expect(() => paragraphsOf(odtOf(nested(XML_MAX_DEPTH)))).toThrow(
      new FileFault(
        'damaged',
        'its part "content.xml" nests its elements more than 1,000 levels deep, where a workbook or a document nests a few dozen',
      ),
    );
  });
});
