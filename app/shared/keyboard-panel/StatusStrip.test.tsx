// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { StatusStrip, type StatusChip, type StatusStripTheme } from './StatusStrip';

const THEME: StatusStripTheme = {
  box: 'box',
  chip: 'plain-chip',
  label: 'chip-label',
  track: 'track',
  bar: { brand: 'bar-brand', amber: 'bar-amber', red: 'bar-red' },
};

const CHIPS: readonly StatusChip[] = [
  { label: 'Time', value: '42s' },
  { label: 'Score', value: 0 },
  { label: 'Lives', value: 3, tone: 'lives-tone' },
  { label: 'Next', value: 'ကျာ်ဃှုဲး', truncate: true },
];

const root = document.createElement('div');
document.body.appendChild(root);

// The renders here are synchronous: act flushes them before it returns.
const draw = (percent: number, chips: readonly StatusChip[] = CHIPS) =>
  void act(() => render(<StatusStrip chips={chips} percent={percent} theme={THEME} />, root));

afterEach(() => {
  void act(() => render(null, root));
});

/** Each chip as label, value and its own classes. */
function shownChips() {
  const row = root.querySelector('[data-testid="status-strip"] > div > div')!;
  return [...row.children].map((chip) => {
    const [label, value] = chip.children;
    return {
      label: label.textContent,
      value: value.textContent,
      tone: ['plain-chip', 'lives-tone'].find((tone) => chip.classList.contains(tone)),
      truncated: value.classList.contains('truncate'),
    };
  });
}

function bar() {
  const fill = root.querySelector<HTMLElement>('.track > div')!;
  const tone = ['bar-brand', 'bar-amber', 'bar-red'].filter((name) => fill.classList.contains(name));
  // The fill spans the track and slides left out of it by what is gone.
  const slid = /^translateX\((-?[\d.]+)%\)$/.exec(fill.style.transform);
  return { tone, shown: slid ? `${100 + Number(slid[1])}%` : fill.style.transform };
}

describe('StatusStrip', () => {
  it('shows each figure under its label, a zero included, with its own colour where it has one', () => {
    draw(64);
    expect(shownChips()).toEqual([
      { label: 'Time', value: '42s', tone: 'plain-chip', truncated: false },
      { label: 'Score', value: '0', tone: 'plain-chip', truncated: false },
      { label: 'Lives', value: '3', tone: 'lives-tone', truncated: false },
      { label: 'Next', value: 'ကျာ်ဃှုဲး', tone: 'plain-chip', truncated: true },
    ]);
  });

  it('follows new figures in the same chips', () => {
    draw(64);
    draw(63, [
      { label: 'Time', value: '41s' },
      { label: 'Score', value: 1250 },
      { label: 'Lives', value: 0, tone: 'lives-tone' },
      { label: 'Next', value: '', truncate: true },
    ]);
    expect(shownChips().map((chip) => `${chip.label} ${chip.value}`)).toEqual([
      'Time 41s',
      'Score 1250',
      'Lives 0',
      'Next ',
    ]);
  });

  it.each([
    [100, 'bar-brand'],
    [31, 'bar-brand'],
    [30, 'bar-amber'],
    [29, 'bar-amber'],
    [11, 'bar-amber'],
    [10, 'bar-red'],
    [9, 'bar-red'],
    [0, 'bar-red'],
  ])('draws the time bar %d percent full in %s', (percent, tone) => {
    draw(percent);
    expect(bar()).toEqual({ tone: [tone], shown: `${percent}%` });
  });
});
