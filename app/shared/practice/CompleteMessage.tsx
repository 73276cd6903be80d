import type { ComponentChildren } from 'preact';
import { CheckIcon } from './icons';

export type Next = 'exercise' | 'word' | 'text';

function Keycap({ children }: { children: ComponentChildren }) {
  return (
    <kbd class="rounded-md border border-emerald-300 bg-white px-1.5 py-px font-sans text-[11px] font-semibold text-emerald-700">
      {children}
    </kbd>
  );
}

/** Shown once a target is typed: how to move on. As `room`, an unseen copy that only takes its place. */
export function CompleteMessage({ next, room = false }: { next: Next; room?: boolean }) {
  return (
    <div
      class={`${room ? 'dict-complete-room' : 'dict-complete-msg'} font-sans`}
      role={room ? undefined : 'status'}
      aria-hidden={room || undefined}
    >
      <CheckIcon />
      <span>
        Well done! Press <Keycap>Enter</Keycap> or <Keycap>Esc</Keycap> for next {next}.
      </span>
    </div>
  );
}

export interface CardStatusProps {
  done: boolean;
  lastKeyOk: boolean;
  next: Next;
  /**
   * Keep the room of the larger message while neither shows, so that a message coming or
   * going never moves the keyboard below: it stays where the eyes left it, and the key's
   * frame repaints the row alone instead of the card and the keyboard. For a page whose
   * keyboard does not take the room the card leaves.
   */
  keepRoom?: boolean;
  /** Classes for the row, such as its margin; a row with nothing to show is not drawn. */
  class?: string;
}

/** A practice card's last row: how to move on once the target is typed, the wrong-key mark after a wrong key, or nothing. */
export function CardStatus({ done, lastKeyOk, next, keepRoom = false, class: extra }: CardStatusProps) {
  if (!keepRoom && !done && lastKeyOk) return null;
  return (
    <div class={extra ? `dict-card-status ${extra}` : 'dict-card-status'}>
      {keepRoom && <CompleteMessage next={next} room />}
      {done ? (
        <CompleteMessage next={next} />
      ) : (
        !lastKeyOk && (
          <p class="dict-error-msg m-0 font-sans" role="alert">
            Wrong key - try again
          </p>
        )
      )}
    </div>
  );
}
