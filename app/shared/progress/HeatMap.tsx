// The on-screen keyboard coloured by the learner's error rate or speed per key,
// with the switch between the two and the legend.
import type { ComponentChildren } from 'preact';
import { useMemo, useRef, useState } from 'preact/hooks';
import { OnScreenKeyboard, type KeyTint } from '../../core/ui/OnScreenKeyboard';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH } from '../../core/ui/keyboardLayout';
import type { KeyTallies } from '../../core/progress/keyStats';
import { fitWidth, useKeyboardScale } from '../practice/useKeyboardScale';
import { HEAT_LEGEND, HEAT_STEPS, keyHeat, type HeatMode } from '../../core/progress/analysis';

/** From good to poor: the theme's own scale, set in progress.css as --heat-0 to --heat-4. */
export const HEAT_COLORS: readonly string[] = Array.from({ length: HEAT_STEPS }, (_, step) => `var(--heat-${step})`);

const MODES: readonly { id: HeatMode; label: string }[] = [
  { id: 'errors', label: 'Errors' },
  { id: 'speed', label: 'Speed' },
];

const fitScale = fitWidth(1);

export interface HeatMapProps {
  keys: KeyTallies;
  title?: string;
  /** Below the legend: the class page's drill. */
  children?: ComponentChildren;
}

export function HeatMap({ keys, title = 'Keyboard', children }: HeatMapProps) {
  const [mode, setMode] = useState<HeatMode>('errors');
  const tints = useMemo(() => {
    const map = new Map<string, KeyTint>();
    for (const [key, { step, title }] of keyHeat(keys, mode)) {
      map.set(key, { color: HEAT_COLORS[step], name: `${mode}-${step}`, title });
    }
    return map;
  }, [keys, mode]);
  const boxRef = useRef<HTMLDivElement>(null);
  const scale = useKeyboardScale(boxRef, fitScale);

  return (
    <section class="prog-card prog-heat" data-mode={mode}>
      <div class="prog-card-head">
        <h2 class="prog-card-title">{title}</h2>
        <div class="prog-switch" role="group" aria-label="Colour keys by">
          {MODES.map(({ id, label }) => (
            <button
              key={id}
              type="button"
              class={`prog-switch-btn${mode === id ? ' prog-switch-btn-on' : ''}`}
              aria-pressed={mode === id}
              onClick={() => setMode(id)}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
      <div ref={boxRef} class="prog-heat-box" style={{ height: `${Math.ceil(KEYBOARD_BOX_HEIGHT * scale)}px` }}>
        <div
          class="prog-heat-keyboard"
          style={{ width: `${KEYBOARD_BOX_WIDTH}px`, height: `${KEYBOARD_BOX_HEIGHT}px`, transform: `scale(${scale})` }}
        >
          <OnScreenKeyboard keyTints={tints} />
        </div>
      </div>
      <div class="prog-legend">
        <span class="prog-legend-end">{mode === 'errors' ? 'Wrong presses' : 'Time a key'}</span>
        {HEAT_LEGEND[mode].map((label, step) => (
          <span key={label} class="prog-legend-item">
            <span class="prog-legend-swatch" style={{ '--osk-tint': HEAT_COLORS[step] }} />
            {label}
          </span>
        ))}
      </div>
      {children}
    </section>
  );
}
