// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { rewritesOnRedraw } from '../../../test/redraw';
import { HudStat } from './Hud';
import { StatCard } from './StatCard';

describe('the figures of the game pieces', () => {
  it.each([
    ['HudStat', () => <HudStat label="Errors" value={0} />],
    ['StatCard', () => <StatCard label="Score" value={0} />],
  ])('%s redraws a 0 without writing it', async (_name, draw) => {
    expect(await rewritesOnRedraw(draw)).toEqual([]);
  });
});
