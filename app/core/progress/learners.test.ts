import { describe, expect, it } from 'vitest';
import { byRecent, checkName, cleanName, NAME_MAX, refusalText, type Learner, type NameCheck } from './learners';

const learner = (id: string, name: string, lastActiveAt = 0, createdAt = 0): Learner => ({
  id,
  name,
  createdAt,
  lastActiveAt,
});

const CLASS = [learner('a', 'Naw Paw'), learner('b', 'Saw Htoo'), learner('c', 'ၜးထီႋ'), learner('d', 'Straße')];

describe('a learner name', () => {
  it.each<[string, string, NameCheck]>([
    ['is kept trimmed', '  Naw Eh\u00A0\t', { ok: true, name: 'Naw Eh' }],
    ['loses invisible marks at its ends', '\u200BMu\uFEFF', { ok: true, name: 'Mu' }],
    ['is kept composed', 'Cafe\u0301', { ok: true, name: 'Caf\u00E9' }],
    ['may be Karen', 'ၜွယ်ကါင်း', { ok: true, name: 'ၜွယ်ကါင်း' }],
    ['may be 40 characters', 'x'.repeat(NAME_MAX), { ok: true, name: 'x'.repeat(NAME_MAX) }],
    // Counted by code points: 40 astral characters are 80 UTF-16 units.
    ['counts characters, not units', '😀'.repeat(NAME_MAX), { ok: true, name: '😀'.repeat(NAME_MAX) }],
    ['is refused empty', '', { ok: false, refusal: { kind: 'empty' } }],
    ['is refused as spaces alone', ' \u3000 \u00A0 ', { ok: false, refusal: { kind: 'empty' } }],
    ['is refused with a line break inside', 'Naw\nPaw', { ok: false, refusal: { kind: 'control' } }],
    ['is refused with a control character', 'Mu\u0007', { ok: false, refusal: { kind: 'control' } }],
    ['is refused with half a character', 'Mu\uD800', { ok: false, refusal: { kind: 'control' } }],
    ['is refused at 41 characters', `${'x'.repeat(NAME_MAX)}y`, { ok: false, refusal: { kind: 'long', length: 41 } }],
    ['is refused if taken', 'Naw Paw', { ok: false, refusal: { kind: 'taken', by: 'Naw Paw' } }],
    ['is refused if taken in another case', 'NAW PAW', { ok: false, refusal: { kind: 'taken', by: 'Naw Paw' } }],
    [
      'is refused if taken with other spaces',
      ' saw   htoo ',
      { ok: false, refusal: { kind: 'taken', by: 'Saw Htoo' } },
    ],
    ['is refused if taken in full width', 'Ｎａｗ Ｐａｗ', { ok: false, refusal: { kind: 'taken', by: 'Naw Paw' } }],
    ['is refused if taken, folded to SS', 'STRASSE', { ok: false, refusal: { kind: 'taken', by: 'Straße' } }],
  ])('%s', (_what, typed, expected) => {
    expect(checkName(typed, CLASS)).toEqual(expected);
  });

  it('may be given again to the same learner, in another case', () => {
    expect(checkName('naw paw', CLASS, 'a')).toEqual({ ok: true, name: 'naw paw' });
    expect(checkName('saw htoo', CLASS, 'a')).toMatchObject({ ok: false });
  });

  it('says in one line why it was refused', () => {
    const texts = (['empty', 'control'] as const).map((kind) => refusalText({ kind }));
    texts.push(refusalText({ kind: 'long', length: 52 }), refusalText({ kind: 'taken', by: 'Naw Paw' }));
    expect(texts).toEqual([
      'Type a name: spaces alone are not one.',
      'A name is one line of text: tabs, line breaks and other control characters cannot be in it.',
      'That name is 52 characters long; a name has at most 40.',
      '“Naw Paw” is already a learner on this computer: choose another name.',
    ]);
  });

  it('keeps its inner spaces as typed', () => {
    expect(cleanName(' Naw  Paw ')).toBe('Naw  Paw');
  });
});

describe('the order of learners', () => {
  it('puts the most recently active first, then the newest', () => {
    const order = byRecent([learner('a', 'A', 5, 1), learner('b', 'B', 9, 2), learner('c', 'C', 5, 3)]);
    expect(order.map((l) => l.id)).toEqual(['b', 'c', 'a']);
  });
});
