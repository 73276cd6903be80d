// Heads-up pieces of the games: the HUD box, its figures and the time bar.
import type { ComponentChildren } from 'preact';
import { timeBarTone } from './clock';
import { shownValue } from '../../core/ui/shownValue';

const TONE_CLASS = { brand: 'bg-brand-500', amber: 'bg-amber-500', red: 'bg-red-500' } as const;

/** A `race-hud` box holding one `race-hud-row` of `children` and, optionally, content under it (the time bar). */
export function Hud({ children, below }: { children: ComponentChildren; below?: ComponentChildren }) {
  return (
    <div class="race-hud">
      <div class="race-hud-row">{children}</div>
      {below}
    </div>
  );
}

/** One `race-hud-stat`: label and value, the value with extra classes (colour). */
export function HudStat({
  label,
  value,
  valueClass,
}: {
  label: string;
  value: ComponentChildren;
  valueClass?: string;
}) {
  return (
    <div class="race-hud-stat">
      <span class="race-hud-label">{label}</span>
      <span class={valueClass ? `race-hud-value tabular-nums ${valueClass}` : 'race-hud-value tabular-nums'}>
        {shownValue(value)}
      </span>
    </div>
  );
}

/** The 6 px rounded time bar, `percent` wide, coloured by `timeBarTone`, easing linearly over the 1 s tick. */
export function TimeBar({ percent, class: extra }: { percent: number; class?: string }) {
  return (
    <div class={`h-1.5 w-full overflow-hidden rounded-full bg-surface-100 ${extra ?? ''}`}>
      <div
        class={`h-full rounded-full ${TONE_CLASS[timeBarTone(percent)]}`}
        style={{ width: `${percent}%`, transition: 'width 1000ms linear' }}
      />
    </div>
  );
}
