// What the browser edition can offer besides its menu's fixed commands, kept apart from the
// worker's code so that the menu can show it without loading that code.
/** What the browser menu can offer besides its fixed commands. */
export interface EditionOffers {
  /** A new version is installed and waits: taking it reloads the page. */
  readonly update: (() => void) | null;
  /** The browser would install the pages as an app. */
  readonly install: (() => void) | null;
}

export const NO_OFFERS: EditionOffers = { update: null, install: null };

let offers = NO_OFFERS;
const listeners = new Set<(offers: EditionOffers) => void>();

export function offer(change: Partial<EditionOffers>) {
  offers = { ...offers, ...change };
  for (const listener of listeners) listener(offers);
}

/** Calls `listener` now and with every change of what is on offer; returns the unsubscribe. */
export function watchOffers(listener: (offers: EditionOffers) => void): () => void {
  listeners.add(listener);
  listener(offers);
  return () => listeners.delete(listener);
}
