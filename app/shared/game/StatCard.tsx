// The small labelled figure boxes of the result cards and game panels.
import type { ComponentChildren } from 'preact';
import { shownValue } from '../../core/ui/shownValue';

export interface StatCardProps {
  label: string;
  value: ComponentChildren;
  /** Extra classes on the value, e.g. a colour such as "text-brand-600". */
  valueClass?: string;
  class?: string;
}

/** A `stat-card` box: `stat-label` over `stat-value`. */
export function StatCard({ label, value, valueClass, class: extra }: StatCardProps) {
  return (
    <div class={extra ? `stat-card ${extra}` : 'stat-card'}>
      <span class="stat-label">{label}</span>
      <span class={valueClass ? `stat-value ${valueClass}` : 'stat-value'}>{shownValue(value)}</span>
    </div>
  );
}
