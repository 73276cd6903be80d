// The drawn keyboard under the bird sky and the sea field: legends, the shifted layer, the lit
// key, the flash of the last press and the two clickable Shift keys. Each game passes its colours.
import { memo } from 'preact/compat';
import { characterKeys, isSpecialKey, keyLegend, keyUnits } from './keys';

export interface KeyboardPanelTheme {
  /** The panel box: background, border, corners, padding. */
  readonly panel: string;
  readonly title: string;
  readonly key: string;
  readonly lit: string;
  readonly matched: string;
  readonly missed: string;
  /** The physical key name in a key's top right corner. */
  readonly keyName: string;
}

export interface KeyFlash {
  readonly keyToken: string;
  readonly matched: boolean;
}

export interface KeyboardPanelProps {
  readonly title: string;
  readonly rows: readonly (readonly string[])[];
  readonly theme: KeyboardPanelTheme;
  /** Show the shifted outputs as legends. */
  readonly shifted: boolean;
  /** The key to light, or "". */
  readonly litKey: string;
  /** Light both Shift keys. */
  readonly litShift: boolean;
  readonly flash: KeyFlash | null;
  readonly onToggleShift: () => void;
}

const GRID_COLUMNS: Readonly<Record<number, string>> = {
  12: 'grid-cols-12',
  14: 'grid-cols-14',
  15: 'grid-cols-15',
};
const SPAN: Readonly<Record<number, string>> = { 1: 'col-span-1', 2: 'col-span-2', 3: 'col-span-3', 6: 'col-span-6' };

const KEY_BASE =
  'panel-key relative flex h-10 items-center justify-center rounded-xl border font-black leading-none transition-colors duration-150 xl:h-11 2xl:h-12';
const CHAR_LEGEND = 'text-[21px] xl:text-[23px] 2xl:text-[25px]';
const SPECIAL_LEGEND = 'text-xs tracking-wider xl:text-sm';

// Legends of both layers, built once per rows table.
const legendCache = new WeakMap<object, ReadonlyMap<string, readonly [string, string]>>();
function legendsOf(rows: readonly (readonly string[])[]): ReadonlyMap<string, readonly [string, string]> {
  let legends = legendCache.get(rows);
  if (!legends) {
    const map = new Map<string, readonly [string, string]>();
    for (const key of [...characterKeys(rows), ...rows.flat().filter(isSpecialKey)]) {
      map.set(key, [keyLegend(key, false), keyLegend(key, true)]);
    }
    legends = map;
    legendCache.set(rows, legends);
  }
  return legends;
}

type KeyState = 'matched' | 'missed' | 'lit' | 'key';

/** A flash wins over the light. */
function keyState(key: string, props: KeyboardPanelProps): KeyState {
  if (props.flash !== null && props.flash.keyToken === key) return props.flash.matched ? 'matched' : 'missed';
  if (key === props.litKey || (key === 'Shift' && props.litShift)) return 'lit';
  return 'key';
}

function PanelKey({ name, units, props }: { name: string; units: number; props: KeyboardPanelProps }) {
  const legends = legendsOf(props.rows).get(name);
  const legend = legends ? legends[props.shifted ? 1 : 0] : name;
  const special = isSpecialKey(name);
  const state = keyState(name, props);
  const classes = `${KEY_BASE} ${SPAN[units]} ${props.theme[state]}`;
  if (name === 'Shift') {
    return (
      <button
        type="button"
        class={`${classes} cursor-pointer`}
        aria-label="Shift"
        aria-pressed={props.shifted}
        data-key="Shift"
        data-state={state}
        onClick={props.onToggleShift}
        onKeyDown={(event) => {
          // Handled here so the game does not also judge the press.
          if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            event.stopPropagation();
            props.onToggleShift();
          }
        }}
      >
        <span class={SPECIAL_LEGEND}>{legend}</span>
      </button>
    );
  }
  return (
    <div class={classes} data-key={name} data-state={state}>
      <span class={special ? SPECIAL_LEGEND : CHAR_LEGEND}>{legend}</span>
      {!special && (
        // A lit or flashed key's name takes its legend's colour: the resting grey is lost on those grounds.
        <span
          class={`absolute top-0.5 right-1.5 text-[9px] font-bold xl:text-[10px] ${state === 'key' ? props.theme.keyName : ''}`}
        >
          {name}
        </span>
      )}
    </div>
  );
}

function KeyboardPanelView(props: KeyboardPanelProps) {
  const { theme, rows } = props;
  return (
    <section class={`karen-font select-none ${theme.panel}`} aria-label={props.title}>
      <h2
        class={`m-0 mb-1.5 text-center text-[11px] font-bold tracking-widest uppercase xl:mb-2 xl:text-xs ${theme.title}`}
      >
        {props.title}
      </h2>
      <div class="mx-auto flex max-w-[920px] flex-col gap-1.5 xl:max-w-[1140px] xl:gap-2">
        {rows.map((row, index) => {
          const units = row.reduce((sum, key) => sum + keyUnits(key), 0);
          return (
            <div key={index} class={`grid gap-1 xl:gap-1.5 ${GRID_COLUMNS[units]}`}>
              {row.map((name, at) => (
                <PanelKey key={`${name}-${at}`} name={name} units={keyUnits(name)} props={props} />
              ))}
            </div>
          );
        })}
        <div class="grid grid-cols-12 gap-1 xl:gap-1.5">
          <div class={`${KEY_BASE} col-span-3 ${theme.key}`} />
          <div class={`${KEY_BASE} col-span-6 ${theme.key}`} data-key=" ">
            <span class={SPECIAL_LEGEND}>Space</span>
          </div>
          <div class={`${KEY_BASE} col-span-3 ${theme.key}`} />
        </div>
      </div>
    </section>
  );
}

/** Redrawn only when a light, a flash or the Shift layer changes, not on every frame of the game. */
export const KeyboardPanel = memo(KeyboardPanelView);
