// @vitest-environment happy-dom
import { render } from 'preact';
import { renderToString } from 'preact-render-to-string';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { MarkedText } from './MarkedText';
import { markRuns } from './markRuns';
import { installHighlights } from './testMarks';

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

  it('stays plain text where the engine has no highlights, and in the prerender', () => {
    show([['ကျာ်ဃှုဲး', 'ကျာ်ဃ']]);
    expect(root.innerHTML).toBe('<span class="dict-marks">ကျာ်ဃှုဲး</span>');
    expect(renderToString(<MarkedText text="လါ" runs={markRuns('လါ', 'လ')} class="sea-word" />)).toBe(
      '<span class="sea-word">လါ</span>',
    );
  });
});
