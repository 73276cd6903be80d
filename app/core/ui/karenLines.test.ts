import { describe, expect, it } from 'vitest';
import { drawnOffset, drawnText, lineBreaks, LINE_BREAK, spaceFreeRuns, withoutLineBreaks } from './karenLines';

// Three runs: two words of two syllables around a word of one.
const TEXT = 'ကဝ်ဖီ လါ ယးကါ';
const shown = (text: string) => text.split(LINE_BREAK).join('|');

describe('Karen line breaks', () => {
  it('finds the runs between spaces', () => {
    expect(spaceFreeRuns(TEXT)).toEqual([
      { start: 0, end: 5 },
      { start: 6, end: 8 },
      { start: 9, end: 13 },
    ]);
    expect(spaceFreeRuns('  ')).toEqual([]);
    expect(spaceFreeRuns('\u1000\n\u1001')).toEqual([
      { start: 0, end: 1 },
      { start: 2, end: 3 },
    ]);
  });

  it.each<[string, ReadonlySet<number> | null, string]>([
    ['every run, before anything is measured', null, 'ကဝ်|ဖီ လါ ယး|ကါ'],
    ['only the runs too long for their lines', new Set([9]), 'ကဝ်ဖီ လါ ယး|ကါ'],
    ['none where every run fits', new Set(), TEXT],
  ])('draws breaks in %s', (_, long, expected) => {
    const breaks = lineBreaks(TEXT, long);
    const drawn = drawnText(TEXT, breaks);
    expect(shown(drawn)).toBe(expected);
    expect(withoutLineBreaks(drawn)).toBe(TEXT);
    // Every offset of the text lands on its own character in the drawn text.
    for (let i = 0; i < TEXT.length; i++) expect(drawn[drawnOffset(breaks, i)], `at ${i}`).toBe(TEXT[i]);
    expect(drawnOffset(breaks, TEXT.length)).toBe(drawn.length);
  });
});
