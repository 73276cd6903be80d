import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../../../test/storage';
import { practiceWriting, typeAs } from '../../../test/practice';
import { newPractice, standing, type PracticeState } from './model';
import { PracticeKeeper, settled } from './practiceKeeper';
import { FIRST_LEARNER } from '../progress/learners';
import {
  forgetPractice,
  loadPractice,
  PRACTICE_STORAGE_KEY,
  practiceKey,
  savePractice,
  type KeptPractice,
} from './practiceStore';
import type { KeyStep } from '../typing/typing';

const writing = practiceWriting();
const STATE: PracticeState = {
  inPlay: ['က', '\u103A', 'း'],
  figures: { က: { ms: 420, timed: 12, recent: 'aaaar' } },
  targetSpeed: 140,
  texts: [{ at: 1_700_000_000_000, speed: 131, accuracy: 97, target: 140 }],
};

describe('the kept practice', () => {
  it('reads back as it was written', () => {
    const storage = memoryStorage();
    const open = { keys: { က: { accepted: 2, refused: 1, timed: 1, timeMs: 300 } }, presses: { က: 'ara' } };
    expect(savePractice({ state: STATE, open }, storage)).toBe(true);
    expect(loadPractice(storage)).toEqual({ state: STATE, open });
    forgetPractice(undefined, storage);
    expect(loadPractice(storage)).toBeNull();
  });

  it("is each learner's: the first learner's where the release before learners kept it, another's apart", () => {
    const storage = memoryStorage();
    savePractice({ state: STATE, open: null }, storage);
    storage.setItem(practiceKey('naw'), storage.getItem(PRACTICE_STORAGE_KEY)!);
    expect(practiceKey(FIRST_LEARNER.id)).toBe(PRACTICE_STORAGE_KEY);
    forgetPractice('naw', storage);
    expect([storage.getItem(practiceKey('naw')), loadPractice(storage)]).toEqual([null, { state: STATE, open: null }]);
  });

  it.each([
    ['nothing kept', null],
    ['not JSON', '{'],
    ['another version', JSON.stringify({ version: 2, state: STATE, open: null })],
    ['no output in play', JSON.stringify({ version: 1, state: { ...STATE, inPlay: ['x', 7] }, open: null })],
  ])('is none where there is %s', (_case, raw) => {
    const storage = memoryStorage();
    if (raw !== null) storage.setItem(PRACTICE_STORAGE_KEY, raw);
    expect(loadPractice(storage)).toBeNull();
  });

  it('drops what does not read and keeps the rest', () => {
    const storage = memoryStorage();
    const damaged = {
      version: 1,
      state: {
        inPlay: ['က', 'က', 'x', '\u103A'],
        figures: {
          က: { ms: 420, timed: 12, recent: 'aaaar' },
          ခ: { ms: -1, timed: 1, recent: '' },
          x: STATE.figures.က,
        },
        targetSpeed: 9000,
        texts: [STATE.texts[0], { at: 'then' }],
      },
      open: { keys: {}, presses: { က: 'ara' } },
    };
    storage.setItem(PRACTICE_STORAGE_KEY, JSON.stringify(damaged));
    expect(loadPractice(storage)).toEqual({
      state: { inPlay: ['က', '\u103A'], figures: { က: STATE.figures.က }, targetSpeed: 100, texts: STATE.texts },
      open: null,
    });
  });

  it('says when the storage refuses it', () => {
    expect(savePractice({ state: STATE, open: null }, memoryStorage(10))).toBe(false);
    expect(savePractice({ state: STATE, open: null }, null)).toBe(false);
  });
});

describe('the page’s hold on the practice', () => {
  const QUICK = { ms: () => 300 };

  function keeper() {
    const saved: KeptPractice[] = [];
    let pending: (() => void) | null = null;
    const hold = new PracticeKeeper(newPractice(writing), {
      save: (kept) => saved.push(kept),
      later: (run) => {
        pending = run;
        return () => (pending = null);
      },
    });
    return { hold, saved, tick: () => pending?.() };
  }

  const steps = (text: string): { steps: [KeyStep, number][]; end: number } => typeAs(QUICK, text, 1000);

  it('keeps a text part-way a second after its presses, and the next practice takes them in', () => {
    const { hold, saved, tick } = keeper();
    hold.begin('t1', 1000, 0);
    const { steps: typed } = steps('ကာ ကု');
    for (const [step, at] of typed.slice(0, 4)) hold.step(step, at);
    expect(saved).toEqual([]);
    tick();
    expect(saved).toHaveLength(1);
    const kept = saved[0];
    expect(kept.open?.presses).toEqual({ က: 'aa', '\u102C': 'a' });
    const after = settled(kept);
    expect(after.figures.က.recent).toBe('aa');
    expect(settled({ ...kept, open: null })).toBe(kept.state);
  });

  it('keeps a finished text at once, with nothing left open', () => {
    const { hold, saved } = keeper();
    hold.begin('t1', 1000, 0);
    const { steps: typed, end } = steps('ကာ ကု ကာ ကု ကာ');
    for (const [step, at] of typed) hold.step(step, at);
    const outcome = hold.finish(writing, end, 'က')!;
    expect(saved.at(-1)).toEqual({ state: outcome.state, open: null });
    expect(standing(outcome.state, 'က').judged).toBe(true);
    expect(outcome.text).toMatchObject({ accuracy: 100, target: 100 });
  });

  it('takes a text left part-way into the figures, and keeps it on leaving only when something is new', () => {
    const { hold, saved } = keeper();
    hold.leave();
    expect(saved).toEqual([]);
    hold.begin('t1', 1000, 0);
    for (const [step, at] of steps('ကာ').steps) hold.step(step, at);
    hold.leave();
    expect(saved.at(-1)?.open?.presses).toEqual({ က: 'a', '\u102C': 'a' });
    hold.begin('t2', 5000, 0);
    expect(saved.at(-1)).toEqual({ state: hold.state, open: null });
    expect(hold.state.figures.က.recent).toBe('a');
  });
});
