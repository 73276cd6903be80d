import { describe, expect, it } from 'vitest';
import { KEY_TABLE } from '../keyboard/keymap';
import { codeOfKey, usKeyValue, type KeyPress } from './usKey';

type Modifier = '' | 'shift' | 'caps' | 'shift+caps';

function press(code: string, key: string, modifiers: Modifier = '', isComposing = false): KeyPress {
  const held = new Set(modifiers.split('+'));
  return { code, key, isComposing, getModifierState: (name) => held.has(name === 'CapsLock' ? 'caps' : 'shift') };
}

describe('usKeyValue', () => {
  // [layout, code, key value, modifiers, US key value]
  it.each<[string, string, string, Modifier, string]>([
    ['us', 'KeyU', 'u', '', 'u'],
    ['us', 'KeyU', 'U', 'shift', 'U'],
    ['us', 'KeyA', 'A', 'caps', 'A'],
    ['us', 'KeyA', 'a', 'shift+caps', 'a'],
    ['us', 'Digit1', '1', 'caps', '1'],
    ['us', 'Digit1', '!', 'shift', '!'],
    ['us', 'Semicolon', ':', 'shift', ':'],
    ['us', 'Quote', '"', 'shift+caps', '"'],
    ['no', 'Semicolon', 'ø', '', ';'],
    ['no', 'Semicolon', 'Ø', 'shift', ':'],
    ['no', 'Semicolon', 'Ø', 'caps', ';'],
    ['no', 'Quote', 'æ', '', "'"],
    ['no', 'BracketRight', 'Dead', '', ']'],
    ['no', 'Slash', '-', '', '/'],
    ['no', 'Slash', '_', 'shift', '?'],
    ['fr', 'KeyA', 'q', '', 'a'],
    ['fr', 'KeyQ', 'a', '', 'q'],
    ['fr', 'KeyQ', 'A', 'caps', 'Q'],
    ['fr', 'KeyQ', 'a', 'shift+caps', 'q'],
    ['fr', 'Semicolon', 'm', '', ';'],
    ['fr', 'Digit1', '&', '', '1'],
    ['fr', 'Digit1', '1', 'shift', '!'],
    ['fr', 'BracketLeft', 'Dead', '', '['],
    ['fr', 'Backquote', '²', '', '`'],
    ['de', 'KeyY', 'z', '', 'y'],
    ['de', 'KeyY', 'Z', 'shift', 'Y'],
    ['de', 'KeyZ', 'y', '', 'z'],
    ['de', 'Minus', 'ß', '', '-'],
    ['de', 'Minus', '?', 'shift', '_'],
    // Synthesized presses (WebDriver) carry the shifted value without the Shift modifier.
    ['webdriver', 'KeyU', 'U', '', 'U'],
    ['webdriver', 'Digit1', '!', '', '!'],
    ['webdriver', 'Semicolon', ':', '', ':'],
    // AltGr is reported as a key, never as held: its character counts by the key's Shift state,
    // and where that happens to be the key's US shifted value it counts as that.
    ['no', 'AltRight', 'AltGraph', '', 'Alt'],
    ['fr', 'Digit2', '~', '', '2'],
    ['no', 'Digit2', '@', '', '@'],
  ])('%s: %s giving %j with [%s] is %j', (_layout, code, key, modifiers, expected) => {
    expect(usKeyValue(press(code, key, modifiers))).toBe(expected);
  });

  it.each<[string, string, string, Modifier?, boolean?]>([
    ['numpad digit', 'Numpad1', '1'],
    ['numpad without Num Lock', 'Numpad1', 'End'],
    ['space', 'Space', ' ', 'shift'],
    ['Enter', 'Enter', 'Enter'],
    ['Backspace', 'Backspace', 'Backspace'],
    ['Escape', 'Escape', 'Escape'],
    ['arrow', 'ArrowLeft', 'ArrowLeft'],
    ['Tab', 'Tab', 'Tab', 'shift'],
    ['Shift', 'ShiftLeft', 'Shift', 'shift'],
    ['Control', 'ControlLeft', 'Control'],
    ['Caps Lock', 'CapsLock', 'CapsLock', 'caps'],
    ['the extra key of European keyboards', 'IntlBackslash', '<'],
    ['no code', '', 'ø'],
    ['an unidentified code', 'Unidentified', 'က'],
    ['a Myanmar layout', 'KeyU', 'က'],
    ['an input method', 'KeyA', 'Process'],
    ['a composition', 'KeyA', 'q', '', true],
  ])('keeps the key value: %s', (_what, code, key, modifiers = '', composing = false) => {
    expect(usKeyValue(press(code, key, modifiers, composing))).toBe(key);
  });

  it('gives each of the 47 character keys its two US values by its own code', () => {
    const codes = KEY_TABLE.map(({ key }) => codeOfKey(key));
    expect(new Set(codes).size).toBe(47);
    for (const { key, shiftKey } of KEY_TABLE) {
      const code = codeOfKey(key)!;
      expect([usKeyValue(press(code, 'Dead')), usKeyValue(press(code, 'Dead', 'shift'))]).toEqual([key, shiftKey]);
    }
  });
});
