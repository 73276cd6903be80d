// Line icons shared by the games: badges, buttons and card headers.
import type { ComponentChildren } from 'preact';
import { LineIcon } from '../../frame/icons';

/** A 24-unit line drawing at `size` px in the current text colour. */
export function GameIcon({ size = 20, children }: { size?: number; children: ComponentChildren }) {
  return <LineIcon size={size}>{children}</LineIcon>;
}

export function StarIcon({ size }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <path d="M12 2.5l2.9 6 6.6.9-4.8 4.6 1.2 6.5L12 17.4l-5.9 3.1 1.2-6.5-4.8-4.6 6.6-.9z" />
    </GameIcon>
  );
}

export function SadFaceIcon({ size }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <circle cx="12" cy="12" r="9.5" />
      <path d="M8 16.5c1-1.3 2.4-2 4-2s3 .7 4 2" />
      <path d="M9 9.5h.01M15 9.5h.01" />
    </GameIcon>
  );
}

export function PlayIcon({ size }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <path d="M7 4.5v15l12-7.5z" fill="currentColor" />
    </GameIcon>
  );
}

export function RestartIcon({ size }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <path d="M3.5 12a8.5 8.5 0 0 1 14.6-5.9L20.5 8.5" />
      <path d="M20.5 3.5v5h-5" />
      <path d="M20.5 12a8.5 8.5 0 0 1-14.6 5.9L3.5 15.5" />
      <path d="M3.5 20.5v-5h5" />
    </GameIcon>
  );
}

export function InfoIcon({ size }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <circle cx="12" cy="12" r="9.5" />
      <path d="M12 11v5.5M12 7.5h.01" />
    </GameIcon>
  );
}
