import type { ComponentChildren } from 'preact';
import { CheckIcon } from './icons';

function Keycap({ children }: { children: ComponentChildren }) {
  return (
    <kbd class="rounded-md border border-emerald-300 bg-white px-1.5 py-px font-sans text-[11px] font-semibold text-emerald-700">
      {children}
    </kbd>
  );
}

/** Shown once a target is typed: how to move on. */
export function CompleteMessage({ next }: { next: 'exercise' | 'word' }) {
  return (
    <div class="dict-complete-msg font-sans" role="status">
      <CheckIcon />
      <span>
        Well done! Press <Keycap>Enter</Keycap> or <Keycap>Esc</Keycap> for next {next}.
      </span>
    </div>
  );
}
