import { describe, expect, it } from 'vitest';
import { pageFigures } from '../core/words/wordFigures';
import { startGuardedLoad } from '../core/words/wordlist';
import { FIXTURE } from '../../test/wordRecords';
import { buildExerciseLists, keyDrills } from './rules';

describe('the import confirms what the lessons draw', () => {
  const fetch = () => Promise.resolve({ ok: true, status: 200, json: () => Promise.resolve(FIXTURE) });

  it('gives the sizes of the lessons loaded from the list', async () => {
    const figures = pageFigures(FIXTURE);
    let lessons = buildExerciseLists([]);
    await startGuardedLoad({ derive: buildExerciseLists, apply: (l) => (lessons = l), fetch, storage: null }).done;

    // The beginner level is the key drills followed by the beginner words; the drills are not the list's.
    expect(lessons.beginner.length - keyDrills().length).toBe(figures.beginnerWords);
    expect([lessons.intermediate.length, lessons.advanced.length, lessons.expert.length]).toEqual(
      figures.lessonBands.slice(1),
    );
  });
});
