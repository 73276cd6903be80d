// How a message shows one character: its code point, and then the character itself in quotes
// where it can be seen, or its Unicode name where it cannot (a space-like or invisible
// character printed bare reads as nothing, or as an ordinary space).

/** Unicode names of the invisible and space-like characters that text copied from documents carries. */
const NAMES: Readonly<Record<number, string>> = {
  0x0009: 'CHARACTER TABULATION',
  0x000a: 'LINE FEED',
  0x000b: 'LINE TABULATION',
  0x000c: 'FORM FEED',
  0x000d: 'CARRIAGE RETURN',
  0x0020: 'SPACE',
  0x0085: 'NEXT LINE',
  0x00a0: 'NO-BREAK SPACE',
  0x00ad: 'SOFT HYPHEN',
  0x034f: 'COMBINING GRAPHEME JOINER',
  0x061c: 'ARABIC LETTER MARK',
  0x1680: 'OGHAM SPACE MARK',
  0x180e: 'MONGOLIAN VOWEL SEPARATOR',
  0x2000: 'EN QUAD',
  0x2001: 'EM QUAD',
  0x2002: 'EN SPACE',
  0x2003: 'EM SPACE',
  0x2004: 'THREE-PER-EM SPACE',
  0x2005: 'FOUR-PER-EM SPACE',
  0x2006: 'SIX-PER-EM SPACE',
  0x2007: 'FIGURE SPACE',
  0x2008: 'PUNCTUATION SPACE',
  0x2009: 'THIN SPACE',
  0x200a: 'HAIR SPACE',
  0x200b: 'ZERO WIDTH SPACE',
  0x200c: 'ZERO WIDTH NON-JOINER',
  0x200d: 'ZERO WIDTH JOINER',
  0x200e: 'LEFT-TO-RIGHT MARK',
  0x200f: 'RIGHT-TO-LEFT MARK',
  0x2028: 'LINE SEPARATOR',
  0x2029: 'PARAGRAPH SEPARATOR',
  0x202a: 'LEFT-TO-RIGHT EMBEDDING',
  0x202b: 'RIGHT-TO-LEFT EMBEDDING',
  0x202c: 'POP DIRECTIONAL FORMATTING',
  0x202d: 'LEFT-TO-RIGHT OVERRIDE',
  0x202e: 'RIGHT-TO-LEFT OVERRIDE',
  0x202f: 'NARROW NO-BREAK SPACE',
  0x205f: 'MEDIUM MATHEMATICAL SPACE',
  0x2060: 'WORD JOINER',
  0x2061: 'FUNCTION APPLICATION',
  0x2062: 'INVISIBLE TIMES',
  0x2063: 'INVISIBLE SEPARATOR',
  0x2064: 'INVISIBLE PLUS',
  0x2066: 'LEFT-TO-RIGHT ISOLATE',
  0x2067: 'RIGHT-TO-LEFT ISOLATE',
  0x2068: 'FIRST STRONG ISOLATE',
  0x2069: 'POP DIRECTIONAL ISOLATE',
  0x3000: 'IDEOGRAPHIC SPACE',
  0xfeff: 'ZERO WIDTH NO-BREAK SPACE',
  0xfffd: 'REPLACEMENT CHARACTER',
};

// Anything else that draws nothing: controls, format characters, separators, unassigned and
// private-use code points, variation selectors.
const UNSEEN = /^[\p{Cc}\p{Cf}\p{Z}\p{Cn}\p{Co}\p{Cs}\uFE00-\uFE0F\u{E0100}-\u{E01EF}]$/u;

/** "U+XXXX" for the character's code point. */
export function codePoint(c: string): string {
  return `U+${c.codePointAt(0)!.toString(16).toUpperCase().padStart(4, '0')}`;
}

/** The name of an invisible or space-like character, or null for one that can be shown. */
export function invisibleName(c: string): string | null {
  const code = c.codePointAt(0)!;
  if (code >= 0xfe00 && code <= 0xfe0f) return `VARIATION SELECTOR-${code - 0xfe00 + 1}`;
  const name = NAMES[code];
  if (name !== undefined) return name;
  return UNSEEN.test(c) ? '(an invisible character)' : null;
}

/** `U+104F "၏"` for a character that can be seen, `U+00A0 NO-BREAK SPACE` for one that cannot. */
export function describeCharacter(c: string): string {
  const name = invisibleName(c);
  return `${codePoint(c)} ${name ?? JSON.stringify(c)}`;
}
