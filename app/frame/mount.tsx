import { hydrate, type ComponentType } from 'preact';
import type { Route } from '../routes';
import { Frame } from './Frame';

/** Hydrates the prerendered markup of one route with its page inside the frame. */
export function mountPage(route: Route, Page: ComponentType) {
  const root = document.getElementById('app');
  if (!root) return;
  hydrate(
    <Frame route={route}>
      <Page />
    </Frame>,
    root,
  );
}
