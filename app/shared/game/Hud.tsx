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

/**
 * The fill of a time bar: `percent` of its rounded, clipping track, easing linearly over the
 * 1 s tick. It slides rather than narrows, so the easing repaints the bar without laying
 * out the page on every frame of the round.
 */
export function TimeBarFill({ percent, tone }: { percent: number; tone: string }) {
  return (
    <div
      class={`h-full w-full rounded-full ${tone}`}
      style={{ transform: `translateX(${percent - 100}%)`, transition: 'transform 1000ms linear' }}
    />
  );
}

/** The 6 px rounded time bar, `percent` full, coloured by `timeBarTone`. */
export function TimeBar({ percent, class: extra }: { percent: number; class?: string }) {
  return (
    <div class={`h-1.5 w-full overflow-hidden rounded-full bg-surface-100 ${extra ?? ''}`}>
      <TimeBarFill percent={percent} tone={TONE_CLASS[timeBarTone(percent)]} />
    </div>
  );
}
