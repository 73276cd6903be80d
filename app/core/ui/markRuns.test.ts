import { describe, expect, it } from 'vitest';
import { markRuns, tokenRuns } from './markRuns';
import { renderRuns } from '../../../test/marks';

describe('mark runs', () => {
  it.each([
    ['nothing typed', 'ကခဂ', '', 1, 'current:က rest:ခဂ'],
    ['a prefix typed', 'ကခဂ', 'က', 1, 'correct:က current:ခ rest:ဂ'],
    ['the whole text', 'ကခဂ', 'ကခဂ', 1, 'correct:ကခဂ'],
    ['the dictionary game at လါ after လ', 'လါ', 'လ', 1, 'correct:လ current:ါ'],
    // The cursor inside a shaped cluster: the cluster shows the cursor.
    ['a base typed, its marks to come', 'ကျာ်ဃှုဲး', 'ကျာ်ဃ', 2, 'correct:ကျာ် current:ဃှုဲ rest:း'],
    ['a consonant stacked after a virama', 'မင်္ဂလာ', 'မင်', 1, 'correct:မ current:င်္ဂ rest:လာ'],
    ['tall AA typed before AI', 'ယးကါဝါဲ', 'ယးကါဝါ', 1, 'correct:ယးကါဝ current:ါဲ'],
    ['AI after tall AA, typed as one key', 'ယးကါဝါဲ', 'ယးကါဝ', 2, 'correct:ယးကါဝ current:ါဲ'],
    ['a wrong character', 'ကခဂ', 'ကဃ', 1, 'correct:က wrong:ခ current:ဂ'],
    ['wrong inside a cluster with no cursor in it', 'ကျာ်ဃ', 'ကြ', 1, 'wrong:ကျ current:ာ် rest:ဃ'],
    ['typed past the end', 'ကခ', 'ကခဂ', 1, 'correct:ကခ'],
    ['wrong and as long as the text: no cursor', 'ကခ', 'ကဃ', 1, 'correct:က wrong:ခ'],
    ['a mark alone after a space', 'က ိ', 'က ', 1, 'correct:က  current:ိ'],
    ['an empty text', '', '', 1, ''],
  ])('%s', (_, target, typed, unit, expected) => {
    expect(renderRuns(target, markRuns(target, typed, unit))).toBe(expected);
  });

  it('covers the text without gaps or overlaps', () => {
    const target = 'ကျွန်ုပ် တို့ ၏ ယင်ႋကါ';
    for (let typed = 0; typed <= target.length; typed++) {
      const runs = markRuns(target, target.slice(0, typed));
      expect(runs[0]?.start).toBe(0);
      runs.forEach((run, i) => expect(run.end).toBeGreaterThan(i > 0 ? runs[i - 1].end : 0));
      expect(runs.map(({ start, end }) => target.slice(start, end)).join('')).toBe(target);
    }
  });
});

describe('token runs', () => {
  it.each([
    [['ဖ', 'ီ', '့', 'ဖ', 'ူ', '့'], 0, 'current:ဖီ့ rest:ဖူ့'],
    [['ဖ', 'ီ', '့', 'ဖ', 'ူ', '့'], 1, 'current:ဖီ့ rest:ဖူ့'],
    [['ဖ', 'ီ', '့', 'ဖ', 'ူ', '့'], 3, 'correct:ဖီ့ current:ဖူ့'],
    [['ဖ', 'ီ', '့', 'ဖ', 'ူ', '့'], 6, 'correct:ဖီ့ဖူ့'],
    [['ယ', 'း', 'က', 'ါ', 'ဝ', 'ါဲ'], 5, 'correct:ယးကါဝ current:ါဲ'],
    [['လ', 'ါ'], 1, 'correct:လ current:ါ'],
  ])('%j after %i tokens: %s', (tokens, progress, expected) => {
    expect(renderRuns(tokens.join(''), tokenRuns(tokens, progress))).toBe(expected);
  });
});
