import { describe, expect, it } from 'vitest';
import type { StatsEvent } from './keyStats';
import { ProgressRecorder, SAVE_INTERVAL_MS } from './progressRecorder';
import type { ProgressDelta } from './progressSpill';

const KA = '\u1000';
const KI = '\u102D';

/** A recorder whose timer is run by hand, with what it spilled and merged. */
function harness(mergeOk = true) {
  const spilled: ProgressDelta[] = [];
  const timers: { run: () => void; ms: number; cancelled: boolean }[] = [];
  let merges = 0;
  const recorder = new ProgressRecorder({
    spill: (delta) => spilled.push(delta),
    merge: () => {
      merges += 1;
      return Promise.resolve(mergeOk);
    },
    later: (run, ms) => {
      const timer = { run, ms, cancelled: false };
      timers.push(timer);
      return () => (timer.cancelled = true);
    },
  });
  const armed = () => timers.filter((t) => !t.cancelled);
  const fire = async () => {
    const due = armed();
    due.forEach((t) => (t.cancelled = true));
    due.forEach((t) => t.run());
    await recorder.idle();
  };
  return { recorder, spilled, timers, armed, fire, merges: () => merges };
}

const start: StatsEvent = {
  type: 'start',
  id: 's1',
  page: '/learn/',
  kind: 'typing',
  at: 0,
  wallClock: 1_700_000_000_000,
};
const keys = (n: number, from = 0): StatsEvent[] =>
  Array.from({ length: n }, (_, i) => ({ type: 'accept', output: i % 2 ? KI : KA, at: from + i * 200 }));

describe('the recorder keeps typing in batches', () => {
  it('writes nothing per key: one timer for many keys, then one delta with all of them and the open session', async () => {
    const { recorder, spilled, timers, fire, merges } = harness();
    recorder.apply([start]);
    for (const event of keys(10)) recorder.apply([event]);
    expect([spilled.length, merges(), timers.length, timers[0].ms]).toEqual([0, 0, 1, SAVE_INTERVAL_MS]);
    await fire();
    expect(merges()).toBe(1);
    expect(spilled).toHaveLength(1);
    expect([spilled[0].keys[KA].accepted, spilled[0].keys[KI].accepted]).toEqual([5, 5]);
    expect(spilled[0].sessions).toMatchObject([{ id: 's1', finished: false, chars: 10, activeMs: 1800 }]);
  });

  it('arms no timer while nothing is unsaved, and again on the next key', async () => {
    const { recorder, armed, fire, spilled } = harness();
    recorder.apply([start, ...keys(2)]);
    await fire();
    expect(armed()).toHaveLength(0);
    recorder.apply(keys(1, 5000));
    expect(armed()).toHaveLength(1);
    await fire();
    expect(spilled.map((d) => d.sessions[0].chars)).toEqual([2, 3]);
  });

  it.each<[string, StatsEvent]>([
    ['an end', { type: 'end', at: 2000 }],
    ['leaving part-way', { type: 'drop' }],
  ])('writes at once on %s, and cancels the timer', async (_name, last) => {
    const { recorder, spilled, armed, merges } = harness();
    recorder.apply([start, ...keys(3)]);
    recorder.apply([last]);
    await recorder.idle();
    expect([spilled.length, merges(), armed().length]).toEqual([1, 1, 0]);
    expect(spilled[0].sessions).toMatchObject([{ id: 's1', finished: last.type === 'end', chars: 3 }]);
  });

  it('spills what is unsaved at once when the page is left', () => {
    const { recorder, spilled, armed } = harness();
    recorder.apply([start, ...keys(4)]);
    recorder.leave();
    expect(armed()).toHaveLength(0);
    expect(spilled[0].sessions).toMatchObject([{ id: 's1', finished: false, chars: 4 }]);
  });

  it('while the store refuses, keeps the typing in memory rather than a spill entry a second', async () => {
    const { recorder, spilled, fire, armed } = harness(false);
    recorder.apply([start, ...keys(2)]);
    await recorder.persist(); // the store fails
    const before = spilled.length;
    recorder.apply(keys(2, 1000));
    await fire();
    await fire();
    expect(spilled.length).toBe(before);
    expect(armed()).toHaveLength(1);
    recorder.apply([{ type: 'end', at: 2000 }]);
    await recorder.idle();
    expect(spilled.at(-1)!.sessions).toMatchObject([{ id: 's1', finished: true, chars: 4 }]);
  });
});
