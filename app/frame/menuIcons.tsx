// The 28-pixel line icons of the menu cards. They draw in currentColor, so
// each card's icon box gives them its colour.
import type { ComponentChildren } from 'preact';
import { LineIcon } from './icons';

function MenuIcon({ children }: { children: ComponentChildren }) {
  return (
    <LineIcon size={28} strokeWidth={1.8}>
      {children}
    </LineIcon>
  );
}

export function DocumentIcon() {
  return (
    <MenuIcon>
      <path d="M14 2.5H6.5a2 2 0 0 0-2 2v15a2 2 0 0 0 2 2h11a2 2 0 0 0 2-2V8z" />
      <path d="M14 2.5V8h5.5" />
      <path d="M8.5 12.5h7M8.5 16h7M8.5 9h2.5" />
    </MenuIcon>
  );
}

export function TickedBoxIcon() {
  return (
    <MenuIcon>
      <rect x="3.5" y="3.5" width="17" height="17" rx="3" />
      <path d="M8 12.3l2.8 2.8L16.5 9" />
    </MenuIcon>
  );
}

export function ChartIcon() {
  return (
    <MenuIcon>
      <path d="M3.5 3.5v17h17" />
      <path d="M7.5 15.5l4-5 3.5 3 5-6.5" />
      <circle cx="11.5" cy="10.5" r="0.6" />
      <circle cx="15" cy="13.5" r="0.6" />
    </MenuIcon>
  );
}

/** Rings round a centre: practice aimed at the learner's own keys. */
export function TargetIcon() {
  return (
    <MenuIcon>
      <circle cx="12" cy="12" r="9" />
      <circle cx="12" cy="12" r="5" />
      <circle cx="12" cy="12" r="1" />
    </MenuIcon>
  );
}

export function OpenBookIcon() {
  return (
    <MenuIcon>
      <path d="M2.5 5h5.5a4 4 0 0 1 4 4v11a3 3 0 0 0-3-3H2.5z" />
      <path d="M21.5 5H16a4 4 0 0 0-4 4v11a3 3 0 0 1 3-3h6.5z" />
    </MenuIcon>
  );
}

export function ClockIcon() {
  return (
    <MenuIcon>
      <circle cx="12" cy="12" r="9" />
      <path d="M12 7v5l3.5 2" />
    </MenuIcon>
  );
}

export function SlicedFruitIcon() {
  return (
    <MenuIcon>
      <circle cx="11" cy="13.5" r="7" />
      <path d="M11 6.5c0-1.8 1-3 2.8-3.5" />
      <path d="M13.5 4.5c1.6-.9 3.3-.6 4.3.5-1.4 1-3 1.1-4.3-.5z" />
      <path d="M3 21L21.5 3.5" />
    </MenuIcon>
  );
}

export function StarBookIcon() {
  return (
    <MenuIcon>
      <path d="M4.5 19.5v-14a2.5 2.5 0 0 1 2.5-2.5h12.5v16H7a2.5 2.5 0 0 0 0 5h12.5" />
      <path d="M12 6.5l1.2 2.5 2.7.4-2 1.9.5 2.7-2.4-1.3-2.4 1.3.5-2.7-2-1.9 2.7-.4z" />
    </MenuIcon>
  );
}

export function CarIcon() {
  return (
    <MenuIcon>
      <path d="M3.5 16.5v-3.2l2-4.6A2 2 0 0 1 7.3 7.5h9.4a2 2 0 0 1 1.8 1.2l2 4.6v3.2z" />
      <path d="M3.5 13.3h17" />
      <circle cx="7.5" cy="17.5" r="1.8" />
      <circle cx="16.5" cy="17.5" r="1.8" />
    </MenuIcon>
  );
}

export function BalloonBirdIcon() {
  return (
    <MenuIcon>
      <path d="M9 2.8c3 0 5 2.4 5 5.4 0 3.4-2.6 6-5 6s-5-2.6-5-6c0-3 2-5.4 5-5.4z" />
      <path d="M9 14.2l-1 1.3h2z" />
      <path d="M9 15.5c0 2-1.4 3-1 5" />
      <path d="M14.5 17c1.3-1.2 2.6-1.2 3.5 0 .9-1.2 2.2-1.2 3.5 0" />
    </MenuIcon>
  );
}

export function FishIcon() {
  return (
    <MenuIcon>
      <path d="M2.5 12c2.6-3.8 6-5.5 9.5-5.5 3.8 0 6.6 2.3 8 5.5-1.4 3.2-4.2 5.5-8 5.5-3.5 0-6.9-1.7-9.5-5.5z" />
      <path d="M20 12l2-3.5v7z" />
      <circle cx="7" cy="11" r="0.6" fill="currentColor" />
      <path d="M12.5 8.5c1 1 1.5 2.2 1.5 3.5s-.5 2.5-1.5 3.5" />
    </MenuIcon>
  );
}
