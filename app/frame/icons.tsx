// Line icons of the frame: the back chevron, the theme toggle's moon and sun,
// and the footer flower.
import type { ComponentChildren } from 'preact';

/** A 24-unit line drawing at `size` px in the current text colour; every line icon is one. */
export function LineIcon({
  size = 16,
  strokeWidth = 2,
  children,
}: {
  size?: number;
  strokeWidth?: number;
  children: ComponentChildren;
}) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width={strokeWidth}
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      {children}
    </svg>
  );
}

export function ChevronLeftIcon() {
  return (
    <LineIcon size={16}>
      <path d="M15 18l-6-6 6-6" />
    </LineIcon>
  );
}

export function MoonIcon() {
  return (
    <LineIcon size={20}>
      <path d="M20.5 14.1A8.5 8.5 0 1 1 9.9 3.5a6.8 6.8 0 0 0 10.6 10.6z" />
    </LineIcon>
  );
}

const SUN_RAYS = [0, 45, 90, 135, 180, 225, 270, 315];

export function SunIcon() {
  return (
    <LineIcon size={20}>
      <circle cx="12" cy="12" r="4" />
      {SUN_RAYS.map((angle) => (
        <path key={angle} d="M12 2.5v2.2" transform={`rotate(${angle} 12 12)`} />
      ))}
    </LineIcon>
  );
}

const PETAL_ANGLES = [-58, 0, 58];

export function FlowerIcon() {
  return (
    <svg viewBox="0 0 24 24" aria-hidden="true">
      <path d="M12 13.5c0 3-.4 5.5-1.2 8" fill="none" stroke="#4c1d95" stroke-width="1.4" stroke-linecap="round" />
      <path d="M11.3 19.2c-2.6.5-5.2-.7-6.6-3 2.8-.9 5.5.1 6.6 3z" fill="#4c1d95" />
      {PETAL_ANGLES.map((angle) => (
        <ellipse
          key={angle}
          cx="12"
          cy="6.4"
          rx="2.9"
          ry="4.4"
          fill="#c026d3"
          stroke="#7c2d12"
          stroke-width="0.9"
          transform={`rotate(${angle} 12 11.2)`}
        />
      ))}
      <circle cx="12" cy="11.2" r="2.1" fill="#a21caf" stroke="#7c2d12" stroke-width="0.8" />
    </svg>
  );
}

/** A learner: the top bar's learner button and the learner dialogs. */
export function PersonIcon({ size = 16 }: { size?: number }) {
  return (
    <LineIcon size={size}>
      <circle cx="12" cy="8" r="4" />
      <path d="M4.5 21a7.5 7.5 0 0 1 15 0" />
    </LineIcon>
  );
}
