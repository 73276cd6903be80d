// @vitest-environment happy-dom
import { render } from 'preact';
import { describe, expect, it } from 'vitest';
import { HudStat } from '../../shared/game/Hud';
import { StatCard } from '../../shared/game/StatCard';
import { shownValue } from './shownValue';

/** Text writes while what `draw` makes is drawn a second time, unchanged. */
async function rewritesOnRedraw(draw: () => preact.VNode) {
  const root = document.createElement('div');
  render(draw(), root);
  const writes: string[] = [];
  const observer = new MutationObserver((records) => records.forEach((r) => writes.push(r.target.textContent ?? '')));
  observer.observe(root, { subtree: true, characterData: true, childList: true });
  render(draw(), root);
  await Promise.resolve();
  observer.disconnect();
  render(null, root);
  return writes;
}

describe('shownValue', () => {
  it.each([
    [0, '0'],
    [12, '12'],
    ['3x', '3x'],
  ])('shows %j as %j', (value, text) => {
    expect(shownValue(value)).toBe(text);
  });

  it('keeps elements as they are', () => {
    const hearts = <b>♥</b>;
    expect(shownValue(hearts)).toBe(hearts);
  });

  it('a bare 0 is written again on a redraw that changes nothing; its string is not', async () => {
    expect(await rewritesOnRedraw(() => <span>{0}</span>)).toEqual(['0']);
    expect(await rewritesOnRedraw(() => <span>{shownValue(0)}</span>)).toEqual([]);
  });

  it.each([
    ['HudStat', () => <HudStat label="Errors" value={0} />],
    ['StatCard', () => <StatCard label="Score" value={0} />],
  ])('%s redraws a 0 without writing it', async (_name, draw) => {
    expect(await rewritesOnRedraw(draw)).toEqual([]);
  });
});
