import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { describeJsonError, findJsonError } from './jsonError';

const engineMessage = (text: string) => {
  try {
    JSON.parse(text);
  } catch (error) {
    return (error as Error).message;
  }
  throw new Error(`the engine takes ${JSON.stringify(text)}`);
};

describe('describeJsonError finds the line and column itself', () => {
  it.each([
    [
      'a comma after the last record',
      '[\n  {"word": "moon", "meaning": "x"},\n]',
      'not valid JSON: line 2, column 35: a comma after the last record before "]": remove it',
    ],
    [
      'a comma after the last member',
      '[{"word": "moon",}]',
      'not valid JSON: line 1, column 17: a comma after the last member before "}": remove it',
    ],
    [
      'a comma missing between records',
      '[{"word": "a"}\n {"word": "b"}]',
      'not valid JSON: line 2, column 2: a comma or "]" is missing before U+007B "{"',
    ],
    [
      'single quotes',
      "[{'word': 'a'}]",
      'not valid JSON: line 1, column 3: JSON text is written in double quotes ("), not single ones',
    ],
    [
      'a member name without quotes',
      '[{word: "a"}]',
      'not valid JSON: line 1, column 3: a name or text without double quotes around it',
    ],
    [
      'a word without quotes',
      '[moon]',
      'not valid JSON: line 1, column 2: a name or text without double quotes around it',
    ],
    [
      'a text that runs over a line end',
      '[{"word": "moon}\n]',
      'not valid JSON: line 1, column 11: a text runs over a line end: its closing " is missing',
    ],
    [
      'a file cut short',
      '[{"word": "a"}',
      'not valid JSON: line 1, column 15: the file ends too early: a closing "]" or "}" is missing',
    ],
    ['something after the list', '[] x', 'not valid JSON: line 1, column 4: something follows the end of the list'],
    [
      'an unknown escape',
      '["a\\x"]',
      'not valid JSON: line 1, column 4: a backslash in a text starts no known escape (write a backslash as \\\\)',
    ],
    [
      'a tab inside a text',
      '["a\tb"]',
      'not valid JSON: line 1, column 4: a text holds U+0009 CHARACTER TABULATION, which JSON text must write as an escape',
    ],
    [
      'columns counted in characters, not UTF-16 units',
      '["\u{1F600}",]',
      'not valid JSON: line 1, column 5: a comma after the last record before "]": remove it',
    ],
    [
      'Windows line ends',
      '[\r\n1,\r\n]',
      'not valid JSON: line 2, column 2: a comma after the last record before "]": remove it',
    ],
    ['a colon missing', '[{"word" "a"}]', 'not valid JSON: line 1, column 10: a ":" should follow a member name'],
    ['a sign where a value starts', '[-]', 'not valid JSON: line 1, column 2: U+002D "-" where a value should start'],
  ])('%s', (_, text, message) => {
    expect(describeJsonError(text, engineMessage(text))).toBe(message);
  });
});

describe('describeJsonError where this scan finds nothing', () => {
  it.each([
    [
      'an index in the message',
      'Unexpected token } in JSON at position 4',
      'not valid JSON: line 2, column 3: Unexpected token } in JSON at position 4',
    ],
    [
      'a line and column in the message',
      "Expected ',' after array element (line 7 column 3)",
      "not valid JSON: line 7, column 3: Expected ',' after array element (line 7 column 3)",
    ],
    [
      'no position in the message',
      'JSON Parse error: Unexpected EOF',
      'not valid JSON (could not find the position): JSON Parse error: Unexpected EOF',
    ],
  ])('reads %s', (_, message, text) => {
    expect(describeJsonError('[\n 1]', message)).toBe(text);
  });
});

describe('findJsonError', () => {
  it.each([
    ['the shipped list', readFileSync('assets/englishtopwo.json', 'utf8')],
    ['nested values of every kind', ' {"a": [1, -2.5e+3, true, false, null, "\\u1000\\n", {}, []]} '],
    ['deep nesting', `${'['.repeat(100_000)}${']'.repeat(100_000)}`],
  ])('finds nothing wrong in %s', (_, text) => {
    expect(findJsonError(text)).toBeNull();
  });
});
