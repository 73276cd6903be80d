// Two learners share the real program. Each types a known lesson with real keys and My Progress
// shows each exactly their own figures; a change of learner part-way through an exercise keeps
// the part typed for the learner who typed it; a name is refused with its reason, and a Karen
// name is set in the Karen face; removing a learner leaves the others as they were; and after a
// restart the chooser lists them most recently active first, Enter going on as the last one;
// and adaptive practice is each learner's own.
import { describe, expect, it } from 'vitest';
import { Key } from 'webdriverio';
import { PROGRESS_DB } from '../app/core/progress/progressStore';
import { ROUTE_TABLE } from '../app/routes';
import { karenFontLoaded } from './fonts';
import { open, type Browser } from './harness';
import {
  chooseTile,
  chooserNames,
  chooserSays,
  chooserUp,
  learnerInBar,
  learnerSettled,
  nameProblem,
  openChooser,
  practisingAs,
  submitName,
  textOf,
} from './learners';
import { practiceShown, progressShown, typePracticeText, type ProgressShown } from './progress-shown';
import { sessionPerFile } from './session';
import { openLesson } from './stored-progress';
import { keysDrawn } from './keys';

let browser: Browser;
const file = sessionPerFile((started) => (browser = started), { keptHome: 'velmora-learners-' });

const KI = '\u102D'; // D
const YA = '\u103B'; // S
const KAREN_NAME = 'ၜးထီႋ';

// The home-row drill, 19 characters, with four wrong presses where D is due, or where S is:
// 19 of 23 presses right, 83 %, and the key missed four times in five the weakest.
const MISSING_D = ['f', ' ', 'j', ' ', 'x', 'x', 'x', 'x', 'd', ' ', 'k', ' ', 's', ' ', 'l', ' ', 'a', ' ', ';', ' '];
const MISSING_S = ['f', ' ', 'j', ' ', 'd', ' ', 'k', ' ', 'q', 'q', 'q', 'q', 's', ' ', 'l', ' ', 'a', ' ', ';', ' '];
const DRILL_END = ['g', ' ', 'h'];

async function press(...keys: string[]) {
  for (const key of keys) await browser.keys([key]);
  await keysDrawn(browser);
}

const badge = () => textOf(browser, '.learn-progress-badge');

/** The figures that tell two learners apart: characters, sessions, unfinished, accuracy, weakest keys. */
const own = (shown: ProgressShown) => ({
  chars: shown.stats[1],
  sessions: shown.stats[2],
  note: shown.note,
  accuracy: shown.charts.Accuracy,
  weakest: shown.weakest,
});

/** Changes learner from the top bar of the page shown, with a click on their tile. */
async function changeTo(name: string) {
  await openChooser(browser);
  await chooseTile(browser, name);
  await practisingAs(browser, name);
}

const firstLearner = {
  chars: '19',
  sessions: '1',
  note: null,
  accuracy: '83',
  weakest: [[KI, '4 wrong of 5']],
};
const nawPaw = { ...firstLearner, weakest: [[YA, '4 wrong of 5']] };
// With the part of an exercise typed before a change of learner: two characters, one wrong press.
const firstWithPart = {
  chars: '21',
  sessions: '2',
  note: '1 unfinished',
  accuracy: '83,67',
  weakest: [[KI, '4 wrong of 5']],
};

describe('learners who share the program', () => {
  it('opens on the home page while there is one learner, named in the top bar of a lesson', async () => {
    await open(browser, '/');
    await learnerSettled(browser);
    expect(await browser.$('.learner-chooser').isExisting()).toBe(false);
    await openLesson(browser);
    expect(await learnerInBar(browser)).toBe('Learner 1');
    // Every page that records progress names them.
    for (const { route } of ROUTE_TABLE.filter((page) => page.kind !== null)) {
      await open(browser, route);
      await learnerSettled(browser);
      expect([route, await learnerInBar(browser)]).toEqual([route, 'Learner 1']);
    }
    await openLesson(browser);
  });

  it('gives each of two learners exactly their own figures', async () => {
    await press(...MISSING_D, ...DRILL_END);
    expect(await badge()).toBe('100%');
    await openChooser(browser);
    await browser.$('.learner-chooser').$('button=Add a learner').click();
    await submitName(browser, 'Naw Paw');
    expect(await chooserSays(browser)).toBe('Added Naw Paw.');
    expect(await chooserNames(browser)).toEqual(['Naw Paw', 'Learner 1']);
    // The focus is on the new learner: Enter goes on as them.
    await browser.keys([Key.Enter]);
    await practisingAs(browser, 'Naw Paw');
    await browser.waitUntil(async () => (await textOf(browser, '.learner-said')) === 'Now practising: Naw Paw.');
    await openLesson(browser);
    await press(...MISSING_S, ...DRILL_END);
    expect(await badge()).toBe('100%');
    expect(own(await progressShown(browser))).toEqual(nawPaw);
    await changeTo('Learner 1');
    expect(own(await progressShown(browser))).toEqual(firstLearner);
  });

  it('keeps the part typed before a change of learner for the learner who typed it', async () => {
    await openLesson(browser);
    await press('f', ' ', 'x');
    expect(await badge()).toBe('11%');
    await changeTo('Naw Paw');
    // The lesson starts again, empty, for the new learner.
    expect(await badge()).toBe('0%');
    expect(own(await progressShown(browser))).toEqual(nawPaw);
    await changeTo('Learner 1');
    expect(own(await progressShown(browser))).toEqual(firstWithPart);
  });

  it('refuses a name taken or empty with its reason, and sets a Karen name in the Karen face', async () => {
    await openChooser(browser);
    await browser.$('.learner-chooser').$('button=Add a learner').click();
    await submitName(browser, '  naw PAW ');
    expect(await nameProblem(browser)).toBe('“Naw Paw” is already a learner on this computer: choose another name.');
    await submitName(browser, '   ');
    expect(await nameProblem(browser)).toBe('Type a name: spaces alone are not one.');
    await browser.$('dialog[open] button[data-action="cancel"]').click();
    expect(await chooserNames(browser)).toEqual(['Learner 1', 'Naw Paw']);
    await browser.$('.learner-chooser').$('button=Manage learners').click();
    await browser.$('button[aria-label="Rename Learner 1"]').click();
    await submitName(browser, KAREN_NAME);
    expect(await chooserSays(browser)).toBe(`Renamed Learner 1 to ${KAREN_NAME}.`);
    await browser.keys([Key.Escape]);
    expect(await learnerInBar(browser)).toBe(KAREN_NAME);
    expect(await karenFontLoaded(browser)).toBe(true);
    expect(
      await browser.execute(() => getComputedStyle(document.querySelector('.learner-button-name')!).fontFamily),
    ).toContain('velmoraFont');
    expect(own(await progressShown(browser))).toEqual(firstWithPart);
  });

  it('removes a learner and their progress, leaving the others as they were', async () => {
    await openChooser(browser);
    await browser.$('.learner-chooser').$('button=Add a learner').click();
    await submitName(browser, 'Saw Htoo');
    await chooserSays(browser);
    await browser.keys([Key.Enter]);
    await practisingAs(browser, 'Saw Htoo');
    await openLesson(browser);
    await press('f', ' ', 'j');
    await progressShown(browser);
    // Renamed from My Progress, which says so and names them at once.
    await browser.$('.learner-panel').$('button=Rename').click();
    await submitName(browser, 'Saw Htoo Paw');
    await browser.waitUntil(async () => (await textOf(browser, '.learner-panel-status')) !== '');
    expect([
      await textOf(browser, '.learner-panel-status'),
      await textOf(browser, '.learner-panel-title'),
      await learnerInBar(browser),
    ]).toEqual(['Renamed Saw Htoo to Saw Htoo Paw.', 'Progress of Saw Htoo Paw', 'Saw Htoo Paw']);
    await browser.$('button=Remove learner').click();
    await browser.waitUntil(async () => (await textOf(browser, '.learner-remove-question'))?.includes('1 session'));
    expect(await textOf(browser, '.learner-remove-question')).toBe(
      'Remove Saw Htoo Paw and their 1 session of progress?',
    );
    await browser.$('dialog[open] button[data-action="remove"]').click();
    // The run has lost its learner: the page asks again.
    await chooserUp(browser);
    expect(await chooserNames(browser)).toEqual([KAREN_NAME, 'Naw Paw']);
    await chooseTile(browser, 'Naw Paw');
    await practisingAs(browser, 'Naw Paw');
    expect(own(await progressShown(browser))).toEqual(nawPaw);
    await changeTo(KAREN_NAME);
    expect(own(await progressShown(browser))).toEqual(firstWithPart);
    // Nothing of theirs is left in the store.
    const left = await browser.executeAsync((db: string, done: (n: number) => void) => {
      const request = indexedDB.open(db);
      request.onsuccess = () => {
        const all = request.result.transaction('sessions').objectStore('sessions').count();
        all.onsuccess = () => {
          request.result.close();
          done(all.result);
        };
      };
    }, PROGRESS_DB);
    expect(left).toBe(3);
  });

  it('after a restart lists both, most recently active first, and Enter goes on as the last one', async () => {
    await changeTo('Naw Paw');
    await file.relaunch({ home: file.home });
    await chooserUp(browser);
    expect(await browser.execute(() => document.querySelector('[data-route]')?.getAttribute('data-route'))).toBe('/');
    expect(await chooserNames(browser)).toEqual(['Naw Paw', KAREN_NAME]);
    expect(await textOf(browser, '.learner-chooser-hint')).toBe('Choose your name. Enter goes on as Naw Paw.');
    await browser.keys([Key.Enter]);
    await browser.waitUntil(async () => !(await browser.$('.learner-chooser').isExisting()));
    expect(own(await progressShown(browser))).toEqual(nawPaw);
    expect(await learnerInBar(browser)).toBe('Naw Paw');
  });

  it("keeps each learner's adaptive practice apart", async () => {
    expect((await practiceShown(browser)).chart).toBe('');
    await typePracticeText(browser);
    expect((await practiceShown(browser)).chart).toMatch(/^\d+$/);
    await changeTo(KAREN_NAME);
    expect((await practiceShown(browser)).chart).toBe('');
    await changeTo('Naw Paw');
    expect((await practiceShown(browser)).chart).toMatch(/^\d+$/);
  });
});
