import { renderToString } from 'preact-render-to-string';
import { describe, expect, it } from 'vitest';
import { KarenText } from './KarenText';

describe('KarenText', () => {
  it.each([
    // Karen is marked as Karen, its runs breakable between syllables until measured.
    ['ကဝ်ဖီ လါ', '<span class="karen-text" lang="kjp">ကဝ်\u200Bဖီ လါ</span>'],
    // An English sentence or a file name that quotes Karen keeps the page's language.
    ['Row 2: ကဝ်ဖီ', '<span class="karen-text">Row 2: ကဝ်\u200Bဖီ</span>'],
    ['ယးကါ.csv', '<span class="karen-text">ယး\u200Bကါ.csv</span>'],
    ['', '<span class="karen-text" lang="kjp"></span>'],
  ])('draws %j', (text, html) => {
    expect(renderToString(<KarenText text={text} />)).toBe(html);
  });
});
