// The closing card of the games: badge, heading, message, figures and the
// two buttons (play again with the same settings, back to the settings).
import type { ComponentChildren } from 'preact';
import { StatCard, type StatCardProps } from './StatCard';
import { SadFaceIcon, StarIcon } from './icons';

export interface ResultCardProps {
  /** Win badge (green) or lose badge (amber). */
  win: boolean;
  /** Badge icon; a star for a win and a sad face for a loss unless given. */
  icon?: ComponentChildren;
  title: string;
  message: string;
  stats: StatCardProps[];
  /** Stat grid columns: 2 gives two rows of two, 4 one row. */
  columns?: 2 | 4;
  onPlayAgain: () => void;
  onSettings: () => void;
  playAgainLabel?: string;
  settingsLabel?: string;
  /** Extra classes on the card, e.g. a wider "max-w-[36rem]". */
  class?: string;
  /** Anything between the message and the figures (progress bars...). */
  children?: ComponentChildren;
}

/** A `race-result-card`, centred by its caller. */
export function ResultCard(props: ResultCardProps) {
  const { win, title, message, stats, columns = 2, onPlayAgain, onSettings, children } = props;
  const icon = props.icon ?? (win ? <StarIcon size={32} /> : <SadFaceIcon size={32} />);
  return (
    <div class={props.class ? `race-result-card ${props.class}` : 'race-result-card'}>
      <div class={`race-result-badge ${win ? 'race-result-badge-win' : 'race-result-badge-lose'}`}>{icon}</div>
      {/* A screen reader reads the outcome out as it appears, the buttons left out. */}
      <div class="flex w-full flex-col items-center" role="status">
        <h2 class="text-3xl font-black text-surface-900">{title}</h2>
        <p class="mt-1 mb-5 text-sm text-surface-500">{message}</p>
        {children}
        <div class={`grid w-full gap-3 ${columns === 4 ? 'grid-cols-2 sm:grid-cols-4' : 'grid-cols-2'}`}>
          {stats.map((stat) => (
            <StatCard key={stat.label} {...stat} />
          ))}
        </div>
      </div>
      <div class="mt-6 flex w-full gap-3">
        <button type="button" class="modern-button button-primary flex-1" onClick={onPlayAgain}>
          {props.playAgainLabel ?? 'Play Again'}
        </button>
        <button
          type="button"
          class="modern-button flex-1 border-surface-200 bg-surface-50 text-surface-600 hover:bg-surface-100"
          onClick={onSettings}
        >
          {props.settingsLabel ?? 'Settings'}
        </button>
      </div>
    </div>
  );
}
