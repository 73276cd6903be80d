// Small line icons of the two practice pages.
import { LineIcon } from '../../frame/icons';

/** Two circling arrows: start over. */
export function RetryIcon() {
  return (
    <LineIcon>
      <path d="M20 11a8 8 0 0 0-14.6-4.5L4 8" />
      <path d="M4 3v5h5" />
      <path d="M4 13a8 8 0 0 0 14.6 4.5L20 16" />
      <path d="M20 21v-5h-5" />
    </LineIcon>
  );
}

export function CheckIcon({ size = 16 }: { size?: number }) {
  return (
    <LineIcon size={size}>
      <path d="M5 12.5l4.5 4.5L19 7" />
    </LineIcon>
  );
}

export function ChevronRightIcon() {
  return (
    <LineIcon>
      <path d="M9 18l6-6-6-6" />
    </LineIcon>
  );
}

export function ShuffleIcon() {
  return (
    <LineIcon>
      <path d="M16 3h5v5" />
      <path d="M4 20L21 3" />
      <path d="M21 16v5h-5" />
      <path d="M15 15l6 6" />
      <path d="M4 4l5 5" />
    </LineIcon>
  );
}

export function ClockIcon() {
  return (
    <LineIcon size={14}>
      <circle cx="12" cy="12" r="9" />
      <path d="M12 7v5l3 2" />
    </LineIcon>
  );
}
