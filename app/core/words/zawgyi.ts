// Zawgyi, the legacy font encoding that drew Burmese glyphs on the wrong Myanmar code points,
// lives on in documents a teacher may copy from; text in it looks right in the old font and
// cannot be typed here. Google's detector (myanmar-tools) tells it from Unicode. It is trained
// on Burmese, and East Pwo Karen words use letters and orders that are rare in Burmese, so one
// short word is no evidence either way (several words of the built-in list alone score over
// 0.99). A list is therefore judged as a whole, only once it holds enough Myanmar text, and
// only refused when the detector is all but certain.

/** The detector's probability that a text is Zawgyi. */
export type ZawgyiScore = (text: string) => number;

/** Below this many Myanmar characters a list is not judged. */
export const ZAWGYI_MIN_CHARACTERS = 100;
/** The probability above which a list counts as Zawgyi. */
export const ZAWGYI_THRESHOLD = 1 - 1e-12;

function myanmarCharacters(text: string): number {
  let count = 0;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (unit >= 0x1000 && unit <= 0x109f) count++;
  }
  return count;
}

/** True when the meanings, taken together, are Zawgyi text. */
export function looksZawgyi(meanings: readonly string[], score: ZawgyiScore): boolean {
  const text = meanings.join('\n');
  if (myanmarCharacters(text) < ZAWGYI_MIN_CHARACTERS) return false;
  return score(text) > ZAWGYI_THRESHOLD;
}

/**
 * Loads the detector on first use only, so pages that never import a list never fetch it.
 * Its Node build decodes its model with Node's Buffer; a browser has none, so a stand-in that
 * decodes base64 is lent for the one call. Remove once the package ships a browser module.
 */
export async function loadZawgyiScore(): Promise<ZawgyiScore> {
  const { ZawgyiDetector } = await import('myanmar-tools/build_node/zawgyi_detector.js');
  const global = globalThis as { Buffer?: unknown };
  const lent = global.Buffer === undefined;
  // Called with `new`, so a plain function; returning an object makes that the result.
  if (lent)
    global.Buffer = function decode(base64: string) {
      return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    };
  try {
    const detector = new ZawgyiDetector();
    return (text) => detector.getZawgyiProbability(text);
  } finally {
    if (lent) delete global.Buffer;
  }
}
