// Small line icons of the normal game's panel.
import { GameIcon } from '../../shared/game/icons';

export function ClockIcon() {
  return (
    <GameIcon size={14}>
      <circle cx="12" cy="12" r="9" />
      <path d="M12 7v5l3 2" />
    </GameIcon>
  );
}

export function CheckIcon({ size = 14 }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <path d="M5 12.5l4.5 4.5L19 7.5" />
    </GameIcon>
  );
}

export function AlertIcon() {
  return (
    <GameIcon size={14}>
      <circle cx="12" cy="12" r="9" />
      <path d="M12 7.5v5M12 16h.01" />
    </GameIcon>
  );
}

export function KeyboardIcon({ size = 14 }: { size?: number }) {
  return (
    <GameIcon size={size}>
      <rect x="2.5" y="6" width="19" height="12" rx="2" />
      <path d="M6.5 10h.01M10 10h.01M14 10h.01M17.5 10h.01M7.5 14h9" />
    </GameIcon>
  );
}

export function CopyIcon() {
  return (
    <GameIcon size={14}>
      <rect x="8.5" y="8.5" width="12" height="12" rx="2" />
      <path d="M15.5 8.5V5.5a2 2 0 0 0-2-2h-8a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h3" />
    </GameIcon>
  );
}

export function ClearIcon() {
  return (
    <GameIcon size={14}>
      <path d="M4 7h16M9.5 7V4.5h5V7M6.5 7l1 13h9l1-13M10 11v5.5M14 11v5.5" />
    </GameIcon>
  );
}
