// The drawn Velmora keyboard. It holds no state and handles no events; the
// page says which character comes next and the keyboard lights its key.
import type { VNode } from 'preact';
import { KEYBOARD_ROWS, keyboardLighting, rowShadowPicture } from './keyboardLayout';
import type { KeyCap, Lighting } from './keyboardLayout';

export interface OnScreenKeyboardProps {
  /** The output due next (`dueOutput`), whose key is lit. */
  currentKey?: string | null;
  /** Character keys (by unshifted key value) to colour, as on a heat map. */
  keyTints?: ReadonlyMap<string, KeyTint>;
}

export interface KeyTint {
  /** A CSS colour laid over the key's own ground, so that the theme still shows through. */
  readonly color: string;
  /** Named on the key as data-tint, for the legend's sake and for tests. */
  readonly name: string;
  /** The key's tooltip. */
  readonly title?: string;
}

const BACKSPACE_ICON = (
  <svg class="osk-icon" width="18" height="12" viewBox="0 0 18 12" aria-hidden="true">
    <path
      d="M17 6H2M6.5 1.5 2 6l4.5 4.5"
      fill="none"
      stroke="currentColor"
      stroke-width="1.6"
      stroke-linecap="round"
      stroke-linejoin="round"
    />
  </svg>
);

const SYSTEM_ICON = (
  <svg class="osk-icon" width="12" height="12" viewBox="0 0 12 12" aria-hidden="true">
    <rect x="0.5" y="0.5" width="4.5" height="4.5" rx="0.8" fill="currentColor" />
    <rect x="7" y="0.5" width="4.5" height="4.5" rx="0.8" fill="currentColor" />
    <rect x="0.5" y="7" width="4.5" height="4.5" rx="0.8" fill="currentColor" />
    <rect x="7" y="7" width="4.5" height="4.5" rx="0.8" fill="currentColor" />
  </svg>
);

function faceOf(cap: KeyCap): VNode {
  if (cap.kind === 'char') {
    return (
      <span class="osk-legend">
        <span class="osk-legend-latin">{cap.latinUpper}</span>
        <span class="osk-legend-upper">{cap.upper}</span>
        <span class="osk-legend-latin">{cap.latinLower}</span>
        <span class="osk-legend-lower">{cap.lower}</span>
      </span>
    );
  }
  // Drawn keys are a picture, not controls: an icon key's name is text for screen readers.
  if (cap.id === 'backspace' || cap.id === 'system') {
    return (
      <>
        {cap.id === 'backspace' ? BACKSPACE_ICON : SYSTEM_ICON}
        <span class="sr-only">{cap.label}</span>
      </>
    );
  }
  return <span class="osk-label">{cap.label}</span>;
}

function capId(cap: KeyCap): string {
  return cap.kind === 'char' ? `char-${cap.key}` : cap.id;
}

function keyNode(cap: KeyCap, lit: boolean, face: VNode, tint?: KeyTint): VNode {
  const kindClass = cap.kind === 'char' ? 'osk-key-char' : `osk-key-special osk-key-${cap.id}`;
  return (
    <div
      key={capId(cap)}
      class={`osk-key ${kindClass}${lit ? ' osk-key-lit' : ''}${tint ? ' osk-key-tinted' : ''}`}
      style={tint ? { width: `${cap.width}px`, '--osk-tint': tint.color } : { width: `${cap.width}px` }}
      data-key={cap.kind === 'char' ? cap.key : cap.id}
      data-tint={tint?.name}
      title={tint?.title}
    >
      {face}
    </div>
  );
}

const FACES: ReadonlyMap<KeyCap, VNode> = new Map(KEYBOARD_ROWS.flat().map((cap) => [cap, faceOf(cap)]));

// Each key is built once, unlit and lit, with one shared face; a redraw for a
// new target only swaps the keys whose lit state changed, and Preact skips
// the untouched ones because they are the very same nodes. Tinted keys (a
// heat map, drawn once) are built as drawn.
const KEY_NODES: ReadonlyMap<KeyCap, readonly [VNode, VNode]> = new Map(
  KEYBOARD_ROWS.flat().map((cap) => {
    const face = FACES.get(cap)!;
    return [cap, [keyNode(cap, false, face), keyNode(cap, true, face)] as const];
  }),
);

function drawnKey(cap: KeyCap, lit: boolean, tints: OnScreenKeyboardProps['keyTints']): VNode {
  const tint = cap.kind === 'char' ? tints?.get(cap.key) : undefined;
  return tint ? keyNode(cap, lit, FACES.get(cap)!, tint) : KEY_NODES.get(cap)![lit ? 1 : 0];
}

function isLit(cap: KeyCap, lighting: Lighting): boolean {
  if (cap.kind === 'char') return cap.key === lighting.charKey;
  if (cap.id === 'left-shift') return lighting.leftShift;
  if (cap.id === 'right-shift') return lighting.rightShift;
  if (cap.id === 'space') return lighting.space;
  return false;
}

const ROW_PICTURES = KEYBOARD_ROWS.map((row) => ({ backgroundImage: rowShadowPicture(row) }));

export function OnScreenKeyboard(props: OnScreenKeyboardProps) {
  const lighting = keyboardLighting(props.currentKey ?? null);
  return (
    <div class="osk karen-font">
      {KEYBOARD_ROWS.map((row, i) => (
        <div class="osk-row" key={i} style={ROW_PICTURES[i]}>
          {row.map((cap) => drawnKey(cap, isLit(cap, lighting), props.keyTints))}
        </div>
      ))}
    </div>
  );
}
