// The Help menu of the host, as every page receives it (through hostBridge.ts): a topic opens
// its page. The host names topics only; which page answers is the pages' own business. Another
// help page is a row here and a row in the host's Help menu.

export const HELP_PAGES: Readonly<Record<string, string>> = {
  'keyboard-chart': '/help/keyboard-chart/',
  'word-list': '/help/word-list/',
  class: '/class/',
  'progress-file': '/help/progress-file/',
  notices: '/help/notices/',
};

/** Opens the page of a topic: "shown", or "unknown" for a topic with no page. */
export function showHelp(topic: string): string {
  const route = Object.hasOwn(HELP_PAGES, topic) ? HELP_PAGES[topic] : undefined;
  if (route === undefined) return 'unknown';
  if (window.location.pathname !== route) window.location.assign(route);
  return 'shown';
}
