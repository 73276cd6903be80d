// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import { lessonSession, tally } from '../../../test/sessions';
import { FIRST_LEARNER, LEARNER_LIMIT } from './learners';
import { addLearner, listLearners, removeLearner, renameLearner, sessionCount, touchLearner } from './learnerStore';
import { PROGRESS_DB } from './progressDb';
import { appendSpill, readSpill } from './progressSpill';
import { loadProgress, mergeSpill } from './progressStore';

const KA = '\u1000';
const session = lessonSession;

const names = async () => (await listLearners())?.map((l) => l.name);

let later = 0;

/** Adds a learner, as active after every learner before. */
async function added(name: string, at = Date.now() + ++later * 1000) {
  const change = await addLearner(name, at);
  if (!change.ok) throw new Error(`${name} was not added: ${change.failure.kind}`);
  return change.value;
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
});

describe('the learners of a computer', () => {
  it('start as Learner 1 alone', async () => {
    expect(await listLearners()).toEqual([expect.objectContaining(FIRST_LEARNER) as unknown]);
  });

  it('are listed most recently active first, and choosing one moves them up', async () => {
    await listLearners();
    const naw = await added('Naw Paw');
    await added('Saw Htoo');
    expect(await names()).toEqual(['Saw Htoo', 'Naw Paw', 'Learner 1']);
    expect(await touchLearner(naw.id, Date.now() + ++later * 1000)).toMatchObject({ ok: true });
    expect(await touchLearner(FIRST_LEARNER.id, Date.now() + ++later * 1000)).toMatchObject({ ok: true });
    expect(await names()).toEqual(['Learner 1', 'Naw Paw', 'Saw Htoo']);
  });

  it('refuse a name already taken, or not a name, and say why', async () => {
    await added('Naw Paw');
    expect(await addLearner('  naw paw ')).toEqual({
      ok: false,
      failure: { kind: 'refused', refusal: { kind: 'taken', by: 'Naw Paw' } },
    });
    expect(await addLearner('\t ')).toEqual({ ok: false, failure: { kind: 'refused', refusal: { kind: 'empty' } } });
    expect(await names()).toEqual(['Naw Paw', 'Learner 1']);
  });

  it(`stop at ${LEARNER_LIMIT}`, async () => {
    for (let i = 2; i <= LEARNER_LIMIT; i++) await added(`Learner ${i}`);
    expect(await addLearner('One more')).toEqual({ ok: false, failure: { kind: 'full' } });
    expect(await names()).toHaveLength(LEARNER_LIMIT);
  });

  it("are renamed, to their own name in another case too, but not to another learner's", async () => {
    const naw = await added('Naw Paw');
    expect(await renameLearner(FIRST_LEARNER.id, 'NAW PAW')).toMatchObject({
      ok: false,
      failure: { kind: 'refused' },
    });
    expect(await renameLearner(naw.id, 'NAW PAW')).toMatchObject({ ok: true, value: { id: naw.id, name: 'NAW PAW' } });
    expect(await renameLearner('nobody', 'Mu')).toEqual({ ok: false, failure: { kind: 'gone' } });
    expect(await names()).toEqual(['NAW PAW', 'Learner 1']);
  });
});

describe('removing a learner', () => {
  it("takes their progress and nobody else's, and says how many sessions went", async () => {
    const naw = await added('Naw Paw');
    appendSpill({ keys: { [KA]: tally(2, 1) }, sessions: [session(1), session(2)] }, naw.id);
    appendSpill({ keys: { [KA]: tally(7, 0) }, sessions: [session(3)] }, FIRST_LEARNER.id);
    await mergeSpill();
    expect(await sessionCount(naw.id)).toBe(2);
    expect(await removeLearner(naw.id)).toEqual({ ok: true, value: 2 });
    expect(await names()).toEqual(['Learner 1']);
    expect(await loadProgress(naw.id)).toEqual({ ok: true, progress: { keys: {}, sessions: [] } });
    expect(await loadProgress(FIRST_LEARNER.id)).toEqual({
      ok: true,
      progress: { keys: { [KA]: tally(7, 0) }, sessions: [session(3)] },
    });
    // What was still on its way for them is dropped, not given to a learner added later.
    appendSpill({ keys: {}, sessions: [session(4)] }, naw.id);
    await mergeSpill();
    expect([readSpill(), await sessionCount(naw.id)]).toEqual([[], 0]);
  });

  it('is refused for the last one', async () => {
    const naw = await added('Naw Paw');
    expect(await removeLearner(FIRST_LEARNER.id)).toEqual({ ok: true, value: 0 });
    expect(await removeLearner(naw.id)).toEqual({ ok: false, failure: { kind: 'last' } });
    expect(await names()).toEqual(['Naw Paw']);
  });
});

describe('a store that cannot be used', () => {
  it('changes nothing and says it was the storage', async () => {
    await new Promise<void>((done) => {
      const request = indexedDB.open(PROGRESS_DB, 99);
      request.onupgradeneeded = () => request.result.createObjectStore('future');
      request.onsuccess = () => {
        request.result.close();
        done();
      };
    });
    const storage = { ok: false, failure: { kind: 'storage' } };
    expect(await addLearner('Naw Paw')).toEqual(storage);
    expect(await touchLearner(FIRST_LEARNER.id)).toEqual(storage);
    expect(await removeLearner(FIRST_LEARNER.id)).toEqual(storage);
    expect([await listLearners(), await sessionCount(FIRST_LEARNER.id)]).toEqual([null, null]);
  });
});
