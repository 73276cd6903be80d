// The Velmora keyboard as a chart to keep beside the keyboard: the drawn keyboard with both
// layers, then every key with what it types alone and with Shift. Prints on one page, light.
import { pageTitle } from '../../routes';
import { useRef } from 'preact/hooks';
import { KEY_TABLE } from '../../core/keyboard/keymap';
import { OnScreenKeyboard } from '../../core/ui/OnScreenKeyboard';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH } from '../../core/ui/keyboardLayout';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import { usePrintLight } from '../../frame/usePrintLight';
import { fitWidth, useKeyboardScale } from '../../shared/practice/useKeyboardScale';
import './chart.css';

const ROW_NAMES = ['', 'Number row', 'Top row', 'Home row', 'Bottom row'] as const;

const fitScale = fitWidth(1.2);

/** A key as printed on a US keyboard: letters in capitals, the rest as they are. */
function keyLabel(key: string): string {
  return key.toUpperCase();
}

function KeyTable({ row }: { row: 1 | 2 | 3 | 4 }) {
  return (
    <table class="chart-table">
      <caption>{ROW_NAMES[row]}</caption>
      <thead>
        <tr>
          <th scope="col">Key</th>
          <th scope="col">Types</th>
          <th scope="col">With Shift</th>
        </tr>
      </thead>
      <tbody>
        {KEY_TABLE.filter((k) => k.row === row).map((k) => (
          <tr key={k.key} data-key={k.key}>
            <th scope="row" class="chart-key">
              {keyLabel(k.key)}
            </th>
            <td class="chart-out karen-font">{k.lower}</td>
            <td class="chart-out karen-font">{k.upper}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

export default function KeyboardChartPage() {
  usePrintLight();
  const boxRef = useRef<HTMLDivElement>(null);
  const scale = useKeyboardScale(boxRef, fitScale);
  return (
    <ScreenPage class="chart-page">
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/help/keyboard-chart/')}>
        <button
          type="button"
          class="modern-button chart-print min-h-0 border-surface-200 bg-surface-50 px-3 py-1.5 text-sm text-surface-600"
          onClick={() => window.print()}
        >
          Print…
        </button>
      </TopBar>
      {/* Focusable, so that a keyboard alone scrolls the chart where the window is too small for it. */}
      <div class="page-body chart-body" tabIndex={0} role="region" aria-label="Keyboard chart">
        <p class="chart-note">
          Each key shows what it types with Shift above and alone below. Shift with Y types two signs at once,
          <span class="karen-font"> ါဲ</span>.
        </p>
        <div ref={boxRef} class="chart-keyboard-box" style={{ height: `${Math.ceil(KEYBOARD_BOX_HEIGHT * scale)}px` }}>
          <div
            class="chart-keyboard"
            style={{
              width: `${KEYBOARD_BOX_WIDTH}px`,
              height: `${KEYBOARD_BOX_HEIGHT}px`,
              transform: `scale(${scale})`,
            }}
          >
            <OnScreenKeyboard />
          </div>
        </div>
        <div class="chart-tables">
          {([1, 2, 3, 4] as const).map((row) => (
            <KeyTable key={row} row={row} />
          ))}
        </div>
      </div>
    </ScreenPage>
  );
}
