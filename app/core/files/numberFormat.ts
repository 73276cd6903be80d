// A number of an Excel workbook as the spreadsheet shows it, by the cell's number format: the
// file keeps only the value and the format code ("#,##0.00", "0%", "yyyy-mm-dd"). The common
// codes are followed (sections, decimals, grouping, percent, exponents, dates and times, quoted
// text); what is rarer (fractions, conditions, digits spread among text) is shown as General.

/** The codes behind the built-in format numbers, as an English (United States) Excel shows them. */
export const BUILT_IN_FORMATS: Readonly<Record<number, string>> = {
  0: 'General',
  1: '0',
  2: '0.00',
  3: '#,##0',
  4: '#,##0.00',
  9: '0%',
  10: '0.00%',
  11: '0.00E+00',
  12: '# ?/?',
  13: '# ??/??',
  14: 'm/d/yyyy',
  15: 'd-mmm-yy',
  16: 'd-mmm',
  17: 'mmm-yy',
  18: 'h:mm AM/PM',
  19: 'h:mm:ss AM/PM',
  20: 'h:mm',
  21: 'h:mm:ss',
  22: 'm/d/yyyy h:mm',
  37: '#,##0 ;(#,##0)',
  38: '#,##0 ;(#,##0)',
  39: '#,##0.00;(#,##0.00)',
  40: '#,##0.00;(#,##0.00)',
  45: 'mm:ss',
  46: '[h]:mm:ss',
  47: 'mm:ss.0',
  48: '##0.0E+0',
  49: '@',
};

/** General: up to 11 significant digits, as a number or in exponent form. */
export function generalNumber(value: number): string {
  if (!Number.isFinite(value)) return String(value);
  const size = Math.abs(value);
  if (Number.isInteger(value) && size < 1e11) return String(value);
  if (size !== 0 && (size >= 1e11 || size < 1e-9)) {
    const [mantissa, exponent] = value.toExponential(5).split('e');
    const trimmed = mantissa.replace(/\.?0+$/, '');
    const power = Number(exponent);
    return `${trimmed}E${power < 0 ? '-' : '+'}${String(Math.abs(power)).padStart(2, '0')}`;
  }
  const fixed = value.toPrecision(11);
  return fixed.includes('.') ? fixed.replace(/\.?0+$/, '') : fixed;
}

/**
 * A section with its quoted and escaped text, padding, fills, colours and conditions taken out:
 * the codes stay, and the n-th of `literals` stands as the private-use character U+E000 + n.
 */
function readSection(section: string): { codes: string; literals: string[] } {
  let codes = '';
  const literals: string[] = [];
  const literal = (text: string) => {
    codes += String.fromCharCode(0xe000 + literals.length);
    literals.push(text);
  };
  for (let i = 0; i < section.length; i++) {
    const c = section[i];
    if (c === '"') {
      const end = section.indexOf('"', i + 1);
      literal(section.slice(i + 1, end === -1 ? undefined : end));
      i = end === -1 ? section.length : end;
    } else if (c === '\\') {
      literal(section[++i] ?? '');
    } else if (c === '_') {
      literal(' '); // padding as wide as the next character
      i++;
    } else if (c === '*') {
      i++; // a fill character
    } else if (c === '[') {
      const end = section.indexOf(']', i);
      const inside = section.slice(i + 1, end === -1 ? undefined : end);
      // [$€-409] is a currency symbol and [h] elapsed hours; colours and conditions show nothing.
      if (inside.startsWith('$')) literal(inside.slice(1).split('-')[0]);
      else if (/^(h+|m+|s+)$/i.test(inside)) codes += `[${inside.toLowerCase()}]`;
      i = end === -1 ? section.length : end;
    } else {
      codes += c;
    }
  }
  return { codes, literals };
}

function splitSections(code: string): string[] {
  const sections: string[] = [];
  let start = 0;
  let quoted = false;
  for (let i = 0; i < code.length; i++) {
    if (code[i] === '"') quoted = !quoted;
    else if (!quoted && code[i] === '\\') i++;
    else if (!quoted && code[i] === ';') {
      sections.push(code.slice(start, i));
      start = i + 1;
    }
  }
  sections.push(code.slice(start));
  return sections;
}

const LITERAL = /[\ue000-\uf8ff]/g;
const withLiterals = (text: string, literals: readonly string[]) =>
  text.replace(LITERAL, (c) => literals[c.charCodeAt(0) - 0xe000]);

const DATE_CODES = /[ymdhs]|am\/pm|a\/p/i;
const DATE_TOKEN = /[\ue000-\uf8ff]|\[[hms]+\]|am\/pm|a\/p|y+|m+|d+|h+|s+|\.0+|./gi;
const MONTHS = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
];
const DAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
const pad = (n: number, width: number) => String(n).padStart(width, '0');

/** A serial day number as a moment: days since 1899-12-30 (after Excel's 29 February 1900), or since 1904. */
function moment(serial: number, date1904: boolean): Date {
  const days = date1904 ? serial + 1462 : serial < 60 ? serial + 1 : serial;
  // To the millisecond, so that 0.5 is noon and not a hair before.
  return new Date(Math.round((days - 25569) * 86_400_000));
}

function formatDate(codes: string, literals: readonly string[], value: number, date1904: boolean): string {
  const at = moment(value, date1904);
  const parts = codes.match(DATE_TOKEN) ?? [];
  const twelveHour = parts.some((part) => /^(am\/pm|a\/p)$/i.test(part));
  const isLetter = (part: string | undefined) => part !== undefined && /^[ymdhs[]/i.test(part);
  return parts
    .map((part, i) => {
      const code = part.toLowerCase();
      const letter = code[0];
      if (letter === 'y') return code.length <= 2 ? pad(at.getUTCFullYear() % 100, 2) : String(at.getUTCFullYear());
      if (letter === 'm') {
        // Minutes after an hour or before seconds, else the month.
        const before = parts.slice(0, i).reverse().find(isLetter)?.toLowerCase() ?? '';
        const after =
          parts
            .slice(i + 1)
            .find(isLetter)
            ?.toLowerCase() ?? '';
        if (/^\[?h/.test(before) || /^\[?s/.test(after)) return pad(at.getUTCMinutes(), Math.min(code.length, 2));
        const month = at.getUTCMonth();
        if (code.length <= 2) return pad(month + 1, code.length);
        if (code.length === 3) return MONTHS[month].slice(0, 3);
        return code.length === 5 ? MONTHS[month][0] : MONTHS[month];
      }
      if (letter === 'd') {
        if (code.length <= 2) return pad(at.getUTCDate(), code.length);
        const day = DAYS[at.getUTCDay()];
        return code.length === 3 ? day.slice(0, 3) : day;
      }
      if (letter === 'h') {
        const hour = at.getUTCHours();
        return pad(twelveHour ? hour % 12 || 12 : hour, Math.min(code.length, 2));
      }
      if (letter === 's') return pad(at.getUTCSeconds(), Math.min(code.length, 2));
      if (code === 'am/pm') return at.getUTCHours() >= 12 ? 'PM' : 'AM';
      if (code === 'a/p') return at.getUTCHours() >= 12 ? 'P' : 'A';
      if (code.startsWith('[h')) return String(Math.floor(value * 24));
      if (code.startsWith('[m')) return String(Math.floor(value * 1440));
      if (code.startsWith('[s')) return String(Math.floor(value * 86400));
      if (/^\.0+$/.test(code)) {
        const places = Math.min(3, code.length - 1);
        return `.${pad(Math.floor(at.getUTCMilliseconds() / 10 ** (3 - places)), places)}`;
      }
      return withLiterals(part, literals);
    })
    .join('');
}

const count = (text: string, characters: RegExp) => text.match(characters)?.length ?? 0;

/** The number placed in a section's digits ("#,##0.00"), with what stands around them; null for fractions. */
function formatDigits(codes: string, literals: readonly string[], value: number): string | null {
  if (codes.includes('/')) return null;
  // The digits: from the first placeholder to the last placeholder, point, comma or exponent.
  const digits = /[0#?][0#?.,]*(?:[eE][+-][0#?]+)?|\.[0#?]+(?:[eE][+-][0#?]+)?/.exec(codes);
  if (!digits) return withLiterals(codes, literals);
  const body = digits[0];
  const [mantissaCode, exponentCode] = body.split(/[eE][+-]/);
  const [integerCode, fractionCode] = mantissaCode.split('.');
  const decimals = count(fractionCode ?? '', /[0#?]/g);
  const minDecimals = count(fractionCode ?? '', /0/g);
  const minInteger = count(integerCode, /0/g);
  const scale = 100 ** count(codes, /%/g) / 1000 ** (/,+$/.exec(integerCode)?.[0].length ?? 0);
  const trim = (fraction: string) => {
    let kept = fraction;
    while (kept.length > minDecimals && kept.endsWith('0')) kept = kept.slice(0, -1);
    return kept;
  };
  const mantissa = (number: string) => {
    const [whole, fraction = ''] = number.split('.');
    let shown = whole === '0' && minInteger === 0 ? '' : whole.padStart(minInteger, '0');
    if (/[0#?],+[0#?]/.test(integerCode)) shown = shown.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
    return fractionCode === undefined ? shown : `${shown}.${trim(fraction)}`;
  };
  let text: string;
  const size = Math.abs(value) * scale;
  if (exponentCode !== undefined) {
    const [number, power] = size.toExponential(decimals).split('e');
    const sign = Number(power) < 0 ? '-' : /[eE]\+/.test(body) ? '+' : '';
    text = `${mantissa(number)}E${sign}${pad(Math.abs(Number(power)), count(exponentCode, /0/g))}`;
  } else {
    text = mantissa(size.toFixed(decimals));
  }
  const before = codes.slice(0, digits.index);
  const after = codes.slice(digits.index + body.length);
  return withLiterals(before, literals) + text + withLiterals(after, literals);
}

/** `value` shown by the format `code`, in a workbook whose dates count from 1904 if `date1904`. */
export function formatNumber(value: number, code: string, date1904 = false): string {
  if (!Number.isFinite(value) || code.trim() === '' || /^general$/i.test(code.trim())) return generalNumber(value);
  const sections = splitSections(code);
  let section = sections[0];
  let shown = value;
  if (value < 0 && sections.length >= 2 && sections[1] !== '') {
    // The negative section writes its own sign, if any.
    section = sections[1];
    shown = -value;
  } else if (value === 0 && sections.length >= 3) {
    section = sections[2];
  }
  const { codes, literals } = readSection(section);
  const bare = codes.replace(LITERAL, '');
  // "@" is the place of a text; a number in it shows as General.
  if (bare.includes('@')) return withLiterals(codes.replace('@', generalNumber(shown)), literals);
  if (/general/i.test(bare)) return withLiterals(codes.replace(/general/i, generalNumber(shown)), literals);
  if (DATE_CODES.test(bare.replace(/[eE][+-]/g, ''))) {
    return value < 0 ? generalNumber(value) : formatDate(codes, literals, value, date1904);
  }
  const text = formatDigits(codes, literals, shown);
  if (text === null) return generalNumber(value);
  return shown < 0 ? `-${text}` : text;
}
