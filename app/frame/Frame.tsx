import type { ComponentChildren } from 'preact';
import type { Route } from '../routes';

export function Frame({ route, children }: { route: Route; children: ComponentChildren }) {
  return (
    <div class="app-layout" data-route={route}>
      <main class="app-content">{children}</main>
    </div>
  );
}
