// The status strip that the bird and underwater games show in their top bar from 1280 px on:
// a row of labelled chips and a thin time bar. Each game passes its colours.
import { memo } from 'preact/compat';
import { timeBarTone } from '../game/clock';
import { TimeBarFill } from '../game/Hud';
import { shownValue } from '../../core/ui/shownValue';

export interface StatusChip {
  readonly label: string;
  readonly value: string | number;
  /** Classes of the chip (a colour), replacing the theme's plain chip. */
  readonly tone?: string;
  /** Cut off a long value instead of widening the strip. */
  readonly truncate?: boolean;
}

export interface StatusStripTheme {
  readonly box: string;
  readonly chip: string;
  readonly label: string;
  readonly track: string;
  /** Bar colours above 30 %, above 10 %, and below. */
  readonly bar: { readonly brand: string; readonly amber: string; readonly red: string };
}

export interface StatusStripProps {
  readonly chips: readonly StatusChip[];
  /** Whole percent of the round left; the bar is empty outside play. */
  readonly percent: number;
  readonly theme: StatusStripTheme;
}

function StatusStripView({ chips, percent, theme }: StatusStripProps) {
  // The strip takes the room the title leaves, so the title never wraps.
  return (
    <div class="karen-font hidden min-w-0 flex-1 justify-end pl-4 xl:flex" data-testid="status-strip">
      <div class={`flex w-full flex-col gap-1.5 ${theme.box}`}>
        <div class="flex flex-wrap items-center justify-end gap-1.5">
          {chips.map((chip) => (
            <span
              key={chip.label}
              class={`inline-flex items-baseline gap-1 leading-tight ${chip.truncate ? 'max-w-48 min-w-0 overflow-hidden' : ''} ${chip.tone ?? theme.chip}`}
            >
              <span class={`text-[9px] font-bold tracking-wider uppercase ${theme.label}`}>{chip.label}</span>
              <span class={`font-black tabular-nums ${chip.truncate ? 'truncate' : ''}`}>{shownValue(chip.value)}</span>
            </span>
          ))}
        </div>
        <div class={`h-1 w-full overflow-hidden rounded-full ${theme.track}`}>
          <TimeBarFill percent={percent} tone={theme.bar[timeBarTone(percent)]} />
        </div>
      </div>
    </div>
  );
}

function sameChips(a: readonly StatusChip[], b: readonly StatusChip[]): boolean {
  return (
    a.length === b.length &&
    a.every((chip, i) => {
      const other = b[i];
      return (
        chip.label === other.label &&
        chip.value === other.value &&
        chip.tone === other.tone &&
        chip.truncate === other.truncate
      );
    })
  );
}

// The games build their chips afresh on every animation frame; the strip is drawn
// again only when a figure in it changed.
export const StatusStrip = memo(
  StatusStripView,
  (prev, next) => prev.percent === next.percent && prev.theme === next.theme && sameChips(prev.chips, next.chips),
);
