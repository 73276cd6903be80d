// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { memoryStorage } from '../../../test/storage';
import { FIRST_LEARNER } from './learners';

const NAW = { id: 'naw', name: 'Naw Paw' };
const SAW = { id: 'saw', name: 'Saw Htoo' };

/** A fresh copy of the module, as a new page of the run has: the learner a page records for is fixed per page. */
const fresh = async () => {
  vi.resetModules();
  return import('./learnerInUse');
};

beforeEach(() => {
  vi.unstubAllGlobals();
  sessionStorage.clear();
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
    run.keepChosenLearner(SAW);
    // What this page still saves belongs to the learner who typed it.
    expect(run.learnerInUse()).toEqual(NAW);
    expect((await fresh()).learnerInUse()).toEqual(SAW);
  });

  it('is forgotten for the run when their learner goes', async () => {
    const run = await fresh();
    run.keepChosenLearner(NAW);
    run.forgetChosenLearner();
    expect((await fresh()).chosenLearner()).toBeNull();
  });

  it('says when the storage refused the choice, and keeps the one before', async () => {
    const storage = memoryStorage();
    vi.stubGlobal('sessionStorage', storage);
    const run = await fresh();
    run.keepChosenLearner(NAW);
    storage.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
    expect(run.keepChosenLearner(SAW)).toBe(false);
    expect(run.chosenLearner()).toEqual(NAW);
  });

  it('reads a damaged record as no choice', async () => {
    sessionStorage.setItem('velmora-learner', '{"id": 3}');
    expect((await fresh()).chosenLearner()).toBeNull();
    sessionStorage.setItem('velmora-learner', 'not json');
    expect((await fresh()).chosenLearner()).toBeNull();
  });
});
