// The page container and the top bar shared by the menus and every practice
// and game page; on the pages that keep a learner's figures, the bar names the learner.
import type { ComponentChildren } from 'preact';
import { useContext } from 'preact/hooks';
import { ActivityContext } from '../core/progress/useActivity';
import { ChevronLeftIcon, PersonIcon } from './icons';
import { LearnerContext, showsLearner } from './learnerFrame';
import { pageHref } from './platform';
import { isolated } from '../core/words/outsideText';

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

/** Who is practising; a click or Enter opens the chooser to change learner. */
export function LearnerButton() {
  const route = useContext(ActivityContext);
  const { learner, openChooser } = useContext(LearnerContext);
  if (!learner || !showsLearner(route)) return null;
  return (
    <button type="button" class="learner-button" aria-haspopup="dialog" title="Change learner" onClick={openChooser}>
      <PersonIcon size={14} />
      <span class="learner-button-name karen-font">{isolated(learner.name)}</span>
      <span class="sr-only">, change learner</span>
    </button>
  );
}

/**
 * The left group: back button, then the page title, with the learner under it where the page
 * keeps their figures (under, so that the bar is no wider or taller at 800 x 600).
 */
export function TopBarLead({ backHref, backLabel, title }: TopBarLeadProps) {
  return (
    <div class="page-top-left">
      <BackButton href={backHref} label={backLabel} />
      <div class="page-top-heading">
        <h1 class="page-top-title">{title}</h1>
        <LearnerButton />
      </div>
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
