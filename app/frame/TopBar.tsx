// The page container and the top bar shared by the menus and every practice
// and game page.
import type { ComponentChildren } from 'preact';
import { ChevronLeftIcon } from './icons';
import { pageHref } from './platform';

function classes(...names: (string | false | undefined)[]): string {
  return names.filter(Boolean).join(' ');
}

export function ScreenPage({
  fadeIn = false,
  class: extra,
  children,
}: {
  fadeIn?: boolean;
  class?: string;
  children: ComponentChildren;
}) {
  return <div class={classes('screen-page', fadeIn && 'animate-fade-in', extra)}>{children}</div>;
}

export function BackButton({ href, label }: { href: string; label: string }) {
  return (
    <a class="back-button" href={pageHref(href)}>
      <ChevronLeftIcon />
      {label}
    </a>
  );
}

interface TopBarLeadProps {
  backHref: string;
  backLabel: string;
  title: string;
}

/** The left group: back button, then the page title. */
export function TopBarLead({ backHref, backLabel, title }: TopBarLeadProps) {
  return (
    <div class="page-top-left">
      <BackButton href={backHref} label={backLabel} />
      <h1 class="page-top-title">{title}</h1>
    </div>
  );
}

/**
 * The bar itself. The right side is a subtitle (hidden on narrow windows) or
 * the page's own controls passed as children. Pages whose bar needs another
 * arrangement can build it from `TopBarLead` inside a `page-top-bar`.
 */
export function TopBar({
  subtitle,
  class: extra,
  children,
  ...lead
}: TopBarLeadProps & { subtitle?: string; class?: string; children?: ComponentChildren }) {
  return (
    <header class={classes('page-top-bar', extra)}>
      <TopBarLead {...lead} />
      {subtitle && <p class="page-top-subtitle hidden text-sm font-medium text-surface-500 sm:block">{subtitle}</p>}
      {children}
    </header>
  );
}
