// uPlot builds a number format from the web view's language when it loads. A
// process started under the "C" or "POSIX" locale gives a language that is no
// language tag, and the format would stop the page: fall back to English, the
// language of every text here. Imported ahead of uPlot.
function usable(tag: string): boolean {
  try {
    new Intl.NumberFormat(tag);
    return true;
  } catch {
    return false;
  }
}

if (typeof navigator !== 'undefined' && !usable(navigator.language)) {
  Object.defineProperty(navigator, 'language', { value: 'en-US', configurable: true });
}
