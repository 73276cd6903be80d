// The text readers fuzzed: a text file (plain text in every encoding, mutated) and a pasted text,
// generated from the built-in list's Karen with hostile text among it (test/fuzz/).
import fc from 'fast-check';
import { vi } from 'vitest';
import { checkTextAnswer, importFile } from '../../../test/fuzz/answers';
import { PLANTED, fuzz, planting } from '../../../test/fuzz/harness';
import { HOSTILE, plainText, textFile } from '../../../test/fuzz/inputs';
import { loadZawgyiScore } from '../words/zawgyi';
import type * as Exercises from './textExercises';

if (planting) {
  // The helpers loaded the readers' modules already; the readers load them again, the plant in.
  vi.resetModules();
  // The exercises made to throw on one rare text: two exercises, the second 159 characters long.
  vi.doMock('./textExercises', async (original) => {
    const exercises = await original<typeof Exercises>();
    return {
      ...exercises,
      textExercises(text: string) {
        const made = exercises.textExercises(text);
        if (made.length === 2 && made[1].length === 159) throw new Error(PLANTED);
        return made;
      },
    };
  });
}
const { checkTextFile } = await import('./textFileImport');
const { checkPastedText } = await import('./textImport');
const score = await loadZawgyiScore();

fuzz({
  name: 'texts from files',
  slug: 'text-file',
  input: textFile(['reader.txt', 'story', 'lesson.text'], plainText),
  answer: (file) => checkTextAnswer(file, checkTextFile(importFile(file), score)),
});

// A pasted text comes as text: its name is what the learner typed over it.
const NAMES = ['Pasted text', '', ' ', ...HOSTILE, 'x'.repeat(200)];
fuzz({
  name: 'pasted texts',
  slug: 'text-pasted',
  input: fc.record({
    name: fc.constantFrom(...NAMES),
    bytes: plainText.map((text) => new TextEncoder().encode(text)),
  }),
  answer(file) {
    const outcome = checkPastedText(file.name, new TextDecoder().decode(file.bytes), score);
    const named = file.name.trim().slice(0, 80).trimEnd() || 'Pasted text';
    return checkTextAnswer({ ...file, name: named }, outcome);
  },
});
