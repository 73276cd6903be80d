import { hydrate, type ComponentType } from 'preact';
import type { Route } from '../routes';
import { startBackdrop } from './backdrop';
import { Frame } from './Frame';
import { installHostBridge } from './hostBridge';
import { installEdition } from './platform';
import { progressFileCommands } from './progressFiles';

/** Hydrates the prerendered markup of one route with its page inside the frame; every route takes the edition's commands. */
export function mountPage(route: Route, Page: ComponentType) {
  installEdition(() => installHostBridge(progressFileCommands()));
  startBackdrop();
  const root = document.getElementById('app');
  if (!root) return;
  hydrate(
    <Frame route={route}>
      <Page />
    </Frame>,
    root,
  );
  // Set only once the page's own script has run and hydrated: the prerendered markup and the
  // head's theme script look the same from outside whether it did or not.
  document.documentElement.setAttribute('data-hydrated', '');
}
