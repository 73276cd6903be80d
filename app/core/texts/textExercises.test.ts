import { describe, expect, it } from 'vitest';
import { shapedClusters } from '../typing/text';
import { EXERCISE_MAX, textExercises } from './textExercises';

// Sentences of a known length: `n` syllables "ကာ" joined by spaces, so 3n - 1 characters.
const words = (n: number, syllable = 'ကာ') => Array.from({ length: n }, () => syllable).join(' ');
const sentence = (n: number) => `${words(n)}။`;

describe('a text as exercises', () => {
  it.each([
    ['nothing to type', ' \n\t\n\n', []],
    ['one short line', 'ပညာ ရေး', ['ပညာ ရေး']],
    ['sentences of one line packed together', `${sentence(10)} ${sentence(10)}`, [`${sentence(10)} ${sentence(10)}`]],
    ['a sentence end with no space after it', `${sentence(10)}${sentence(10)}`, [`${sentence(10)} ${sentence(10)}`]],
    [
      'lines of a paragraph run on, joined by a space',
      `${words(8)}\n${words(8)}\r\n${words(8)}`,
      [`${words(8)} ${words(8)} ${words(8)}`],
    ],
    [
      'a blank line ends an exercise that is long enough',
      `${sentence(15)}\n\n${sentence(15)}`,
      [sentence(15), sentence(15)],
    ],
    ['a short heading runs on into its paragraph', `ပုံ ပြင်\n\n${sentence(15)}`, [`ပုံ ပြင် ${sentence(15)}`]],
    ['runs of blank lines and spaces fold', `  ${words(3)}\t\t${words(3)}  \n\n\n\n`, [`${words(3)} ${words(3)}`]],
    [
      'a sentence that does not fit starts the next exercise',
      `${sentence(30)} ${sentence(30)}`,
      [sentence(30), sentence(30)],
    ],
    [
      'a short last sentence joins the exercise before it',
      `${sentence(30)}\n\n${sentence(3)}`,
      [`${sentence(30)} ${sentence(3)}`],
    ],
    [
      'a short sentence before one that does not fit with it stays short: no sentence is cut to fill it',
      `${sentence(5)} ${sentence(50)}`,
      [sentence(5), sentence(50)],
    ],
    ['the paragraph mark "။။" stays with its sentence', `${words(3)}။။ ${words(3)}`, [`${words(3)}။။ ${words(3)}`]],
  ])('%s', (_, text, exercises) => {
    expect(textExercises(text)).toEqual(exercises);
  });
});

describe('a sentence longer than an exercise', () => {
  const check = (exercises: string[], text: string) => {
    for (const exercise of exercises) expect(exercise.length).toBeLessThanOrEqual(EXERCISE_MAX);
    // Nothing lost, nothing added but the spaces at the cuts.
    expect(exercises.join('').replaceAll(' ', '')).toBe(text.replaceAll(' ', ''));
  };

  it('is cut at the last space that fits', () => {
    const text = sentence(80); // 240 characters
    const exercises = textExercises(text);
    check(exercises, text);
    expect(exercises).toEqual([words(53), `${words(27)}။`]);
  });

  it('with no space, is cut after its last "၊" that fits', () => {
    const clause = `${'ကာ'.repeat(30)}၊`; // 61 characters
    const text = `${clause.repeat(4)}။`;
    const exercises = textExercises(text);
    check(exercises, text);
    expect(exercises[0]).toBe(clause.repeat(2));
  });

  it.each([
    ['stacked consonants and finals', 'မင်္ဂလာ'],
    ['medials, the vowel sign E and marks above and below', 'ကျွန်ုပ်ပြီးသေဝ့်'],
    ['the Karen tone and tall AA', 'ယင်ႋကါ'],
    ['a final with the dot below before its asat', 'သေ\u101D\u1037\u103Aသး'],
  ])('with neither, is cut before a syllable, never inside a cluster: %s', (_, run) => {
    const text = run.repeat(Math.ceil((EXERCISE_MAX * 3) / run.length));
    const exercises = textExercises(text);
    check(exercises, text);
    expect(exercises.length).toBeGreaterThan(2);
    const clusters = new Set(shapedClusters(text).map((c) => text.slice(c.start, c.end)));
    for (const exercise of exercises) {
      // Each part starts on a letter that begins a syllable and holds whole clusters only.
      expect(exercise[0]).toMatch(/[\u1000-\u102A]/);
      // Not a final consonant, whatever marks come before its asat, nor a stack's upper one.
      expect(exercise).not.toMatch(/^.\p{M}*[\u1039\u103A]/u);
      for (const c of shapedClusters(exercise)) expect(clusters).toContain(exercise.slice(c.start, c.end));
    }
  });
});
