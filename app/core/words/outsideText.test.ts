import { describe, expect, it } from 'vitest';
import { isolateQuoted, isolated } from './outsideText';

const FSI = '\u2068';
const PDI = '\u2069';
const RLO = '\u202E';

describe('outside text in a sentence', () => {
  it.each([
    ['left as it is without anything that reorders', 'words.csv', 'words.csv'],
    ['Karen left as it is', '\u101C\u102B', '\u101C\u102B'],
    ['an override isolated', `${RLO}moon`, `${FSI}${RLO}moon${PDI}`],
    ['Hebrew isolated', '\u05D0\u05D1', `${FSI}\u05D0\u05D1${PDI}`],
    ['an isolate it leaves open closed too', `\u2067moon`, `${FSI}\u2067moon${PDI}${PDI}`],
    ['a stray end of an isolate answered by one more', `${PDI}${RLO}moon`, `${FSI}${FSI}${PDI}${RLO}moon${PDI}`],
  ])('%s', (_, text, shown) => {
    expect(isolated(text)).toBe(shown);
  });

  it('isolates the quoted parts of a message, straight or curly', () => {
    expect(isolateQuoted(`its header "${RLO}B" (row 1) in \u201C${RLO}x.csv\u201D; "Karen"`)).toBe(
      `its header "${FSI}${RLO}B${PDI}" (row 1) in \u201C${FSI}${RLO}x.csv${PDI}\u201D; "Karen"`,
    );
  });
});
