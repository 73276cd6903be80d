// The Karen font as the engine really has it: by the state of its loaded face, since
// document.fonts.check() is false only while a face loads and so passes a missing or broken one.
import type { Browser } from './harness';

/** Every route whose page sets Karen text, written out: the pages that must have the font. */
export const KAREN_FONT_ROUTES = [
  '/learn/',
  '/dictionary/learn/',
  '/progress/',
  '/game/normal/',
  '/game/fruit-ninja/',
  '/game/dictionary/',
  '/game/car/',
  '/game/bird/',
  '/game/underwater/',
] as const;

/**
 * The states of the page's faces of the Karen font once it has been asked for Karen text and
 * every load has settled: ['loaded'] where the font works, [] where the page defines none.
 */
export async function karenFaces(b: Browser): Promise<string[]> {
  return await b.execute(async () => {
    await document.fonts.load('20px velmoraFont', '\u1000\u1060').catch(() => undefined);
    await document.fonts.ready;
    return [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'velmoraFont').map((f) => String(f.status));
  });
}

/** Whether the Karen face of the page in view has really loaded. */
export async function karenFontLoaded(b: Browser): Promise<boolean> {
  return (await karenFaces(b)).includes('loaded');
}
