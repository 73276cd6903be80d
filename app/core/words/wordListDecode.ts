// A teacher's file's bytes as text. Spreadsheets and word processors write UTF-8 ("CSV UTF-8"),
// or UTF-16 with a byte-order mark (Excel's "Unicode Text", Notepad's "UTF-16 LE"); both are
// read. Anything else is refused with one line that says how to save the file again.

export type Decoded =
  | { readonly ok: true; readonly text: string; readonly encoding: 'UTF-8' | 'UTF-16' }
  | { readonly ok: false; readonly message: string };

/** How to save a sheet again as UTF-8, in the programs teachers use. */
export const SAVE_SHEET_AS_UTF8 =
  'save it again as UTF-8 (LibreOffice: Save As, "Text CSV", "Edit filter settings", ' +
  'Character set "Unicode (UTF-8)"; Excel: "CSV UTF-8 (Comma delimited)")';

/** How to save a text again as UTF-8. */
export const SAVE_TEXT_AS_UTF8 =
  'save it again as UTF-8 (LibreOffice Writer: Save As, "Text - Choose Encoding", "Unicode (UTF-8)"; ' +
  'Word: Save As, "Plain Text", encoding "Unicode (UTF-8)"; Notepad: Save As, Encoding "UTF-8")';

/** The line (from 1) that holds the text's `index`th character. */
export function lineOf(text: string, index: number): number {
  let line = 1;
  for (let i = 0; i < index && i < text.length; i++) if (text.charCodeAt(i) === 10) line++;
  return line;
}

function utf16(bytes: Uint8Array, label: 'utf-16le' | 'utf-16be', from: number, saveAs: string): Decoded {
  try {
    const text = new TextDecoder(label, { fatal: true, ignoreBOM: true }).decode(bytes.subarray(from));
    return { ok: true, text, encoding: 'UTF-16' };
  } catch {
    return {
      ok: false,
      message: `the file starts as UTF-16 text but breaks off or holds bytes that are not; ${saveAs}`,
    };
  }
}

/** Where the zero bytes of UTF-16 text without a byte-order mark put it: "le", "be" or neither. */
function unmarkedUtf16(bytes: Uint8Array): 'utf-16le' | 'utf-16be' | null {
  if (bytes.length % 2 !== 0) return null;
  let even = 0;
  let odd = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 0) {
      if (i % 2 === 0) even++;
      else odd++;
    }
  }
  // Every ASCII character (the separators, line ends, the English) has its zero byte on one
  // side; of the Karen letters only U+1000 has one, on the other side.
  if (odd > 2 * even) return 'utf-16le';
  if (even > 2 * odd) return 'utf-16be';
  return null;
}

/** The bytes as text; `saveAs` ends the message that refuses them. */
export function decodeText(bytes: Uint8Array, saveAs: string = SAVE_SHEET_AS_UTF8): Decoded {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return utf16(bytes, 'utf-16le', 2, saveAs);
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return utf16(bytes, 'utf-16be', 2, saveAs);
  if (bytes.includes(0)) {
    const label = unmarkedUtf16(bytes);
    if (label !== null) return utf16(bytes, label, 0, saveAs);
    return {
      ok: false,
      message: `the file holds bytes of value zero, so it is neither UTF-8 nor UTF-16 text: ${saveAs}`,
    };
  }
  try {
    // A leading byte-order mark is dropped here; marks inside fields are counted later.
    return { ok: true, text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), encoding: 'UTF-8' };
  } catch {
    const text = new TextDecoder('utf-8').decode(bytes);
    return {
      ok: false,
      message:
        `the file is not UTF-8 text (line ${lineOf(text, text.indexOf('\uFFFD'))} is the first line that is not): ` +
        `it was saved with another character set, which has no Karen letters; ${saveAs}`,
    };
  }
}
