// The centred menu column and its cards, used by the home, learn and games menus.
import type { ComponentChildren, ComponentType } from 'preact';
import { pageHref } from './platform';

export type MenuVariant = 'rose' | 'amber' | 'blue' | 'emerald' | 'violet' | 'cyan';

export interface MenuCardInfo {
  variant: MenuVariant;
  title: string;
  description: string;
  href: string;
  Icon: ComponentType;
}

export function MenuPage({ children }: { children: ComponentChildren }) {
  return (
    <div class="menu-page">
      <div class="menu-page-inner">{children}</div>
    </div>
  );
}

export function MenuCard({ card }: { card: MenuCardInfo }) {
  const { variant, title, description, href, Icon } = card;
  return (
    <a class={`menu-card menu-card-${variant}`} href={pageHref(href)}>
      <span class={`menu-card-icon menu-card-icon-${variant}`}>
        <Icon />
      </span>
      <h2 class="menu-card-title">{title}</h2>
      <p class="menu-card-desc">{description}</p>
    </a>
  );
}

export function MenuCards({ cards }: { cards: readonly MenuCardInfo[] }) {
  return (
    <div class={cards.length === 3 ? 'menu-cards menu-cards-three' : 'menu-cards'}>
      {cards.map((card) => (
        <MenuCard key={card.href} card={card} />
      ))}
    </div>
  );
}
