// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { FIRST_LEARNER } from './learners';

const NAW = { id: 'naw', name: 'Naw Paw' };

/** A fresh copy of the module: the learner a page records for is fixed per page. */
const fresh = async () => {
  vi.resetModules();
  return import('./learnerInUse');
};

beforeEach(() => {
  sessionStorage.clear();
  vi.restoreAllMocks();
});

describe('the learner in use', () => {
  it('is nobody chosen as the run starts, and the page records for the first learner', async () => {
    const run = await fresh();
    expect([run.chosenLearner(), run.learnerInUse()]).toEqual([null, FIRST_LEARNER]);
  });

  it('stays the learner the page first found when the run changes learner, until the next page', async () => {
    const run = await fresh();
    run.keepChosenLearner(NAW);
    expect(run.learnerInUse()).toEqual(NAW);
    run.keepChosenLearner({ id: 'saw', name: 'Saw Htoo' });
    // What this page still saves belongs to the learner who typed it.
    expect(run.learnerInUse()).toEqual(NAW);
    const next = await fresh();
    expect(next.learnerInUse()).toEqual({ id: 'saw', name: 'Saw Htoo' });
  });

  it('is forgotten for the run when their learner goes', async () => {
    const run = await fresh();
    run.keepChosenLearner(NAW);
    run.forgetChosenLearner();
    expect((await fresh()).chosenLearner()).toBeNull();
  });

  it('says when the storage refused the choice, and keeps the one before', async () => {
    const run = await fresh();
    run.keepChosenLearner(NAW);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(run.keepChosenLearner({ id: 'saw', name: 'Saw Htoo' })).toBe(false);
    expect(run.chosenLearner()).toEqual(NAW);
  });

  it('reads a damaged record as no choice', async () => {
    sessionStorage.setItem('velmora-learner', '{"id": 3}');
    expect((await fresh()).chosenLearner()).toBeNull();
    sessionStorage.setItem('velmora-learner', 'not json');
    expect((await fresh()).chosenLearner()).toBeNull();
  });
});
