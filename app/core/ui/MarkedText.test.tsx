// @vitest-environment happy-dom
import { render } from 'preact';
import { renderToString } from 'preact-render-to-string';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MarkedText } from './MarkedText';
import { markRuns } from './markRuns';
import { installHighlights } from '../../../test/marks';

const root = document.createElement('div');
// The renders here are synchronous: act flushes them before it returns.
const draw = (fn: () => void) => void act(fn);
document.body.appendChild(root);

function Texts({ texts }: { texts: readonly [string, string][] }) {
  return (
    <>
      {texts.map(([text, typed]) => (
        <MarkedText key={text} text={text} runs={markRuns(text, typed)} class="dict-marks" />
      ))}
    </>
  );
}

const show = (texts: readonly [string, string][]) => draw(() => render(<Texts texts={texts} />, root));

afterEach(() => {
  draw(() => render(null, root));
  root.replaceChildren();
  vi.unstubAllGlobals();
});

describe('MarkedText', () => {
  it('draws each text as one text node and shares the named highlights between texts', () => {
    const marked = installHighlights();
    show([
      ['ဖီ့ဖူ့', 'ဖီ့'],
      ['လါ', 'လ'],
    ]);
    expect([...root.children].map((el) => el.childNodes.length)).toEqual([1, 1]);
    expect([marked('correct'), marked('current'), marked('rest')]).toEqual([['ဖီ့', 'လ'], ['ဖူ့', 'ါ'], []]);

    // Typing moves the ranges; a text that goes takes only its own ranges out.
    show([['လါ', 'လါ']]);
    expect([marked('correct'), marked('current'), marked('rest')]).toEqual([['လါ'], [], []]);
    show([]);
    expect([marked('correct'), marked('current')]).toEqual([[], []]);
  });

  it('follows a new text in the same element', () => {
    const marked = installHighlights();
    const one = (text: string, typed: string) =>
      draw(() => render(<MarkedText text={text} runs={markRuns(text, typed)} class="dict-marks" />, root));
    one('ကခ', 'က');
    one('', '');
    one('ယင်ႋကါ', 'ယ');
    expect([marked('correct'), marked('current'), marked('rest')]).toEqual([['ယ'], ['င်'], ['ႋကါ']]);
    expect(root.textContent).toBe('ယင်ႋကါ');
  });

  // Each engine lacks one piece the highlights need; a registry that is there is left untouched.
  it.each<[string, () => Map<string, unknown> | null]>([
    ['no highlights (the simulated DOM as it comes)', () => null],
    ['no CSS object at all', () => stubCss(undefined)],
    ['CSS without a highlight registry', () => stubCss({})],
    ['a registry but no Highlight', () => stubRegistry({ Highlight: undefined })],
    ['a registry but no StaticRange', () => stubRegistry({ StaticRange: undefined })],
  ])('stays plain text where the engine has %s', (_engine, stub) => {
    const registry = stub();
    show([
      ['ကျာ်ဃှုဲး', 'ကျာ်ဃ'],
      ['လါ', 'လ'],
    ]);
    expect(root.innerHTML).toBe(
      '<span class="karen-text dict-marks" lang="kjp">ကျာ်ဃှုဲး</span><span class="karen-text dict-marks" lang="kjp">လါ</span>',
    );
    show([['လါ', 'လါ']]);
    show([]);
    expect(root.innerHTML).toBe('');
    if (registry) expect([...registry.keys()]).toEqual([]);
  });

  it('stays plain text in the prerender, where every run may break between syllables', () => {
    expect(renderToString(<MarkedText text="လါ" runs={markRuns('လါ', 'လ')} class="sea-word" />)).toBe(
      '<span class="karen-text sea-word" lang="kjp">လါ</span>',
    );
    expect(renderToString(<MarkedText text="ယင်ႋကါ လါ" runs={[]} class="sea-word" />)).toBe(
      '<span class="karen-text sea-word" lang="kjp">ယင်ႋ\u200Bကါ လါ</span>',
    );
  });

  it('colours the characters of the text where breaks are drawn between its syllables', () => {
    const marked = installHighlights();
    // Every run measures wider than its line: its breaks stay.
    vi.spyOn(Range.prototype, 'getClientRects').mockReturnValue([{ width: 1000 }] as unknown as DOMRectList);
    show([['ကဝ်ဖီမထင်ႋ', 'ကဝ်ဖ']]);
    expect(root.textContent).toBe('ကဝ်\u200Bဖီ\u200Bမ\u200Bထင်ႋ');
    expect([marked('correct'), marked('current'), marked('rest')]).toEqual([['ကဝ်\u200B'], ['ဖီ\u200B'], ['မ\u200Bထင်ႋ']]);
    vi.restoreAllMocks();
  });
});

function stubCss(css: object | undefined): null {
  vi.stubGlobal('CSS', css);
  return null;
}

/** A registry that records what is put in it, with one of the other two globals taken away. */
function stubRegistry(missing: { Highlight?: undefined; StaticRange?: undefined }): Map<string, unknown> {
  const registry = new Map<string, unknown>();
  vi.stubGlobal('CSS', { highlights: registry });
  vi.stubGlobal('Highlight', 'Highlight' in missing ? undefined : Set);
  vi.stubGlobal('StaticRange', 'StaticRange' in missing ? undefined : class {});
  return registry;
}
