// What the arena shows: background dots, flying tiles, slice effects and the combo pill.
// Tiles and effects are placed with transforms from the measured arena width.
import type { Ref } from 'preact';
import { useMemo } from 'preact/hooks';
import { SLICE_PARTICLE_OFFSETS } from './data';
import { glowLayer, glowProperties } from '../../core/ui/glowPicture';
import type { BackgroundDot, Fruit, SliceEffect } from './rules';

export const COMBO_PILL_FROM = 3;

// The tiles' glow around the face (rounded-2xl), drawn once for every tile.
const TILE_GLOWS = [
  { blur: 24, color: 'rgba(76, 110, 245, 0.5)' },
  { blur: 8, color: 'rgba(76, 110, 245, 0.3)' },
];
const TILE_BOX = { radius: 16, border: 0 };
// The combo pill's shadow (a large one, as shadow-lg draws it) around its 28 px high rounded ends.
const COMBO_SHADOW = [
  { blur: 15, dy: 10, spread: -3, color: 'rgba(0, 0, 0, 0.1)' },
  { blur: 6, dy: 4, spread: -4, color: 'rgba(0, 0, 0, 0.1)' },
];
const COMBO_BOX = { radius: 14, border: 0 };

function at(xPercent: number, y: number, width: number): string {
  return `translate3d(${(xPercent * width) / 100}px, ${y}px, 0)`;
}

function Slice({ slice, width }: { slice: SliceEffect; width: number }) {
  // A zero-size anchor at the cut; the effect centres on it while its own transform animates.
  return (
    <div
      class="pointer-events-none absolute top-0 left-0 flex h-0 w-0 items-center justify-center"
      style={{ transform: at(slice.x, slice.y, width) }}
    >
      <div class="fn-slash text-5xl font-bold text-yellow-300">{slice.char}</div>
      {SLICE_PARTICLE_OFFSETS.map(([px, py]) => (
        <span
          key={`${px},${py}`}
          class="fn-particle bg-yellow-300"
          style={{ left: '-3px', top: '-3px', '--px': `${px}px`, '--py': `${py}px` }}
        />
      ))}
    </div>
  );
}

export interface FruitArenaProps {
  arenaRef: Ref<HTMLDivElement>;
  width: number;
  dots: readonly BackgroundDot[];
  fruits: readonly Fruit[];
  slices: readonly SliceEffect[];
  combo: number;
}

export function FruitArena({ arenaRef, width, dots, fruits, slices, combo }: FruitArenaProps) {
  const dotLayer = useMemo(
    () =>
      dots.map((dot) => (
        <span
          key={dot.id}
          class="pointer-events-none absolute h-1 w-1 rounded-full bg-white opacity-20"
          style={{ left: dot.left, top: dot.top }}
        />
      )),
    [dots],
  );
  const glow = useMemo(() => glowProperties('glow', glowLayer(TILE_GLOWS, TILE_BOX)), []);
  const comboGlow = useMemo(() => glowProperties('glow', glowLayer(COMBO_SHADOW, COMBO_BOX)), []);
  return (
    <div ref={arenaRef} class="fn-arena" data-testid="fn-arena" style={glow}>
      {dotLayer}
      {fruits.map((fruit) => (
        <div
          key={fruit.id}
          class="fn-word top-0 left-0 will-change-transform"
          style={{ transform: `${at(fruit.x, fruit.y, width)} translate(-50%, -50%)` }}
          data-char={fruit.char}
        >
          <span class="glow-layer" />
          <span class={`fn-word-face ${fruit.color}`}>{fruit.char}</span>
        </div>
      ))}
      {slices.map((slice) => (
        <Slice key={slice.id} slice={slice} width={width} />
      ))}
      {combo >= COMBO_PILL_FROM && (
        <div class="pointer-events-none absolute top-3 left-1/2 -translate-x-1/2">
          <div
            class="fn-combo animate-bounce rounded-full bg-amber-400 px-4 py-1 text-sm font-black text-amber-950"
            style={comboGlow}
          >
            <span class="glow-layer" />
            {combo}x COMBO!
          </div>
        </div>
      )}
    </div>
  );
}
