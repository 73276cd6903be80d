import { render } from 'preact-render-to-string';
import { describe, expect, it } from 'vitest';
import { Outside, QuotedOutside, balancedIsolates } from './OutsideText';

const FSI = '\u2068';
const PDI = '\u2069';
const RLO = '\u202E';

describe('outside text', () => {
  it.each([
    ['plain text', 'moon', 'moon'],
    ['an override, closed by the element', `${RLO}moon`, `${RLO}moon`],
    ['isolates that close their own', `a\u2067b${PDI}c`, `a\u2067b${PDI}c`],
    ['a stray isolate end, answered', `${PDI}${RLO}moon`, `${FSI}${PDI}${RLO}moon`],
    ['two stray ends after one of its own', `\u2066${PDI}${PDI}${PDI}`, `${FSI}${FSI}\u2066${PDI}${PDI}${PDI}`],
  ])('%s', (_, text, balanced) => {
    expect(balancedIsolates(text)).toBe(balanced);
  });

  it('is drawn as text in an isolate, markup and all', () => {
    expect(render(<Outside text={'<img src=x onerror="alert(1)">'} />)).toBe(
      '<bdi>&lt;img src=x onerror=&quot;alert(1)&quot;></bdi>',
    );
  });

  it('is isolated where a message quotes it, straight or curly', () => {
    expect(render(<QuotedOutside text={'its header "B" (row 1); in \u201Cx.csv\u201D'} />)).toBe(
      'its header &quot;<bdi>B</bdi>&quot; (row 1); in \u201C<bdi>x.csv</bdi>\u201D',
    );
  });
});
