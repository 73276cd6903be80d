// Prints the @font-face overrides that make Arial take the line metrics and
// the average Latin width of the Velmora face, so the swap from the fallback
// to the real font does not move the layout.
//
//   npx tsx tools/font-fallback.ts [velmora.ttf] [arial-compatible.ttf]
//
// Arial itself is not installed on Debian; Liberation Sans has the same
// advance widths and vertical metrics, so it stands in for it here.
import { readFileSync } from 'node:fs';

const VELMORA = '/usr/share/fonts/truetype/padauk/Padauk-Regular.ttf';
const ARIAL_COMPATIBLE = '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf';

// Share of each character in running English text, space included.
// prettier-ignore
const LATIN_FREQUENCY: Record<string, number> = {
  ' ': 18.3, e: 10.4, t: 7.4, a: 6.7, o: 6.1, i: 5.7, n: 5.5, s: 5.2, h: 5.0, r: 4.9,
  d: 3.5, l: 3.3, c: 2.3, u: 2.3, m: 2.0, w: 1.9, f: 1.8, g: 1.6, y: 1.6, p: 1.6,
  b: 1.2, v: 0.8, k: 0.6, j: 0.13, x: 0.12, q: 0.08, z: 0.06,
};

interface FontMetrics {
  unitsPerEm: number;
  ascent: number;
  descent: number;
  lineGap: number;
  /** Frequency-weighted advance of Latin text, in font units. */
  latinWidth: number;
}

function tables(font: DataView): Map<string, number> {
  const offsets = new Map<string, number>();
  const count = font.getUint16(4);
  for (let i = 0; i < count; i++) {
    const record = 12 + i * 16;
    const tag = String.fromCharCode(...[0, 1, 2, 3].map((k) => font.getUint8(record + k)));
    offsets.set(tag, font.getUint32(record + 8));
  }
  return offsets;
}

/** Glyph index of a BMP character from the Unicode format-4 cmap subtable. */
function glyphLookup(font: DataView, cmap: number): (ch: number) => number {
  const count = font.getUint16(cmap + 2);
  let sub = -1;
  for (let i = 0; i < count; i++) {
    const rec = cmap + 4 + i * 8;
    const platform = font.getUint16(rec);
    const encoding = font.getUint16(rec + 2);
    const at = cmap + font.getUint32(rec + 4);
    if ((platform === 3 && encoding === 1) || platform === 0) {
      if (font.getUint16(at) === 4) sub = at;
    }
  }
  if (sub < 0) throw new Error('no format-4 Unicode cmap subtable');
  const segs = font.getUint16(sub + 6) / 2;
  const ends = sub + 14;
  const starts = ends + segs * 2 + 2;
  const deltas = starts + segs * 2;
  const ranges = deltas + segs * 2;
  return (ch) => {
    for (let s = 0; s < segs; s++) {
      if (font.getUint16(ends + s * 2) < ch) continue;
      const start = font.getUint16(starts + s * 2);
      if (start > ch) return 0;
      const delta = font.getInt16(deltas + s * 2);
      const rangeAt = ranges + s * 2;
      const range = font.getUint16(rangeAt);
      if (range === 0) return (ch + delta) & 0xffff;
      const glyph = font.getUint16(rangeAt + range + (ch - start) * 2);
      return glyph === 0 ? 0 : (glyph + delta) & 0xffff;
    }
    return 0;
  };
}

export function readMetrics(path: string): FontMetrics {
  const bytes = readFileSync(path);
  const font = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = tables(font);
  const need = (tag: string) => {
    const offset = at.get(tag);
    if (offset === undefined) throw new Error(`${path}: no ${tag} table`);
    return offset;
  };
  const head = need('head');
  const hhea = need('hhea');
  const hmtx = need('hmtx');
  const longMetrics = font.getUint16(hhea + 34);
  const glyph = glyphLookup(font, need('cmap'));
  const advance = (g: number) => font.getUint16(hmtx + Math.min(g, longMetrics - 1) * 4);

  let weighted = 0;
  let total = 0;
  for (const [ch, share] of Object.entries(LATIN_FREQUENCY)) {
    const g = glyph(ch.charCodeAt(0));
    if (g === 0) throw new Error(`${path}: no glyph for ${JSON.stringify(ch)}`);
    weighted += advance(g) * share;
    total += share;
  }
  // Line metrics from hhea: what CoreText and FreeType-based WebKit lay lines out with.
  return {
    unitsPerEm: font.getUint16(head + 18),
    ascent: font.getInt16(hhea + 4),
    descent: font.getInt16(hhea + 6),
    lineGap: font.getInt16(hhea + 8),
    latinWidth: weighted / total,
  };
}

export function fallbackOverrides(main: FontMetrics, fallback: FontMetrics) {
  const sizeAdjust = main.latinWidth / main.unitsPerEm / (fallback.latinWidth / fallback.unitsPerEm);
  const em = main.unitsPerEm * sizeAdjust;
  const percent = (v: number) => `${(v * 100).toFixed(2)}%`;
  return {
    ascentOverride: percent(main.ascent / em),
    descentOverride: percent(Math.abs(main.descent) / em),
    lineGapOverride: percent(main.lineGap / em),
    sizeAdjust: percent(sizeAdjust),
  };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [mainPath = VELMORA, fallbackPath = ARIAL_COMPATIBLE] = process.argv.slice(2);
  const main = readMetrics(mainPath);
  const fallback = readMetrics(fallbackPath);
  const o = fallbackOverrides(main, fallback);
  console.log(`/* ${JSON.stringify(main)} against ${JSON.stringify(fallback)} */`);
  console.log(`ascent-override: ${o.ascentOverride};`);
  console.log(`descent-override: ${o.descentOverride};`);
  console.log(`line-gap-override: ${o.lineGapOverride};`);
  console.log(`size-adjust: ${o.sizeAdjust};`);
}
