// Every route whose page sets Karen text, written out rather than taken from the rule the
// head uses: the pages that must have the Karen font (the home page for the learners' names
// on the chooser), for the unit and end-to-end tests.
export const KAREN_FONT_ROUTES = [
  '/',
  '/learn/',
  '/dictionary/learn/',
  '/practice/',
  '/progress/',
  '/class/',
  '/game/normal/',
  '/game/fruit-ninja/',
  '/game/dictionary/',
  '/game/car/',
  '/game/bird/',
  '/game/underwater/',
  '/help/word-list/',
  '/help/progress-file/',
  '/help/keyboard-chart/',
] as const;
