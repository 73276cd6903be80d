import { describe, expect, it } from 'vitest';
import { typeAs } from '../../../test/practice';
import { ProgressRecorder } from '../progress/progressRecorder';
import { endRun, startRun, stepRun } from './textRun';

describe('a practice text as it is typed', () => {
  // ယ, း, ကါ and Shift+Y's pair ါဲ; a wrong key before every ါ.
  const TEXT = 'ယးကါဝါဲ ကါ';
  const learner = { ms: (o: string) => (o === ' ' ? 500 : 250), misses: (o: string) => o === '\u102B' };

  it('gives the figures the progress recorder keeps for the same presses', () => {
    const { steps, end } = typeAs(learner, TEXT, 1000);
    let run = startRun('text-1', 1000, 1_700_000_000_000);
    for (const [step, at] of steps) run = stepRun(run, step, at);
    const result = endRun(run, end);

    const kept: unknown[] = [];
    const recorder = new ProgressRecorder({
      spill: (delta) => kept.push(delta),
      merge: () => Promise.resolve(true),
      later: () => () => undefined,
    });
    recorder.apply([
      { type: 'start', id: 'text-1', page: '/practice/', kind: 'adaptive', at: 1000, wallClock: 1_700_000_000_000 },
    ]);
    for (const [step, at] of steps) {
      if (step.kind === 'accepted') recorder.apply([{ type: 'accept', output: step.output, at }]);
      if (step.kind === 'refused') recorder.apply([{ type: 'refuse', output: step.due, at }]);
    }
    recorder.apply([{ type: 'end', at: end }]);
    expect(kept).toEqual([{ keys: result.keys, sessions: [result.record] }]);
    expect(result.record).toMatchObject({
      kind: 'adaptive',
      page: '/practice/',
      chars: 10,
      accepted: 9,
      refused: 2,
      accuracy: 82,
    });
  });

  it('keeps each output’s presses in order, the misses charged to the output due', () => {
    const { steps, end } = typeAs(learner, TEXT, 0);
    let run = startRun('t', 0, 0);
    for (const [step, at] of steps) run = stepRun(run, step, at);
    expect(Object.fromEntries(endRun(run, end).presses)).toEqual({
      ယ: 'a',
      '\u1038': 'a',
      က: 'aa',
      '\u102B': 'rara',
      '\u102B\u1032': 'a',
      ဝ: 'a',
    });
  });
});
