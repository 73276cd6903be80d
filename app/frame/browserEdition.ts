// What a browser gives the pages in place of the desktop host: a service worker that keeps every
// page working offline after one visit, persistent storage for progress and teachers' files, an
// offer to reload once a new version is published, and the browser's own install offer.
import { Workbox } from 'workbox-window';
import { WEB_ROOT_KEY } from '../document';
import { offer } from './editionOffers';

function startWorker() {
  if (!('serviceWorker' in navigator)) return;
  // From the <base>, so the worker's scope is the folder the pages were published in. Named in
  // full: the library matches the worker it finds against this name taken from the page's address.
  const worker = new Workbox(new URL('sw.js', document.baseURI).href);
  worker.addEventListener('waiting', () => {
    // A first version can be seen waiting for a moment before it starts; only a new version
    // beside one that serves the page is offered.
    if (!navigator.serviceWorker.controller) return;
    offer({
      update: () => {
        worker.addEventListener('controlling', () => window.location.reload());
        worker.messageSkipWaiting();
      },
    });
  });
  void worker.register().catch(() => {
    // A browser that refuses workers (private windows in some) still has the pages online.
  });
}

/** Progress and a teacher's files live in the browser's storage, which it may clear to free space unless asked not to. */
async function askToKeepStorage() {
  const storage = navigator.storage as StorageManager | undefined;
  if (!storage?.persist) return;
  try {
    if (!(await storage.persisted())) await storage.persist();
  } catch {
    // Kept as long as the browser keeps it; nothing more to do.
  }
}

interface InstallPrompt extends Event {
  prompt: () => Promise<unknown>;
}

function watchInstallOffer() {
  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    const prompt = event as InstallPrompt;
    offer({
      install: () => {
        offer({ install: null });
        void prompt.prompt();
      },
    });
  });
  window.addEventListener('appinstalled', () => offer({ install: null }));
}

/** The folder the edition was published in, for the not-found page, which may be served at any depth. */
function rememberRoot() {
  try {
    localStorage.setItem(WEB_ROOT_KEY, document.baseURI);
  } catch {
    // The not-found page then looks at the site's root.
  }
}

export function startBrowserEdition(): void {
  rememberRoot();
  watchInstallOffer();
  startWorker();
  void askToKeepStorage();
}
