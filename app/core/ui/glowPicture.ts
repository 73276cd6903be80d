// A box's soft glow, what a blurred box shadow draws, drawn once into a picture and laid around
// the box as a nine-slice border image. Without a GPU a blurred shadow is blurred again whenever
// anything near it is repainted (a tile moving on every frame, the box a key just moved to);
// stretching a drawn picture costs almost nothing.

/** One blurred shadow: its blur radius, colour, downward offset and spread, as in `box-shadow`. */
export interface Glow {
  readonly blur: number;
  readonly color: string;
  readonly dy?: number;
  readonly spread?: number;
}

/** The box the glow surrounds: its corner radius and border width. */
export interface GlowBox {
  readonly radius: number;
  readonly border: number;
}

/** Top, right, bottom, left. */
export type Sides = readonly [number, number, number, number];

/** How far the glows reach past the box on each side. */
export function glowReach(glows: readonly Glow[]): Sides {
  const most = (side: (g: Glow) => number) => Math.max(0, ...glows.map((g) => g.blur + (g.spread ?? 0) + side(g)));
  const across = most(() => 0);
  return [most((g) => -(g.dy ?? 0)), across, most((g) => g.dy ?? 0), across];
}

/** What the glow layer needs: the picture, where it lies around the box's padding box, and its slices. */
export interface GlowLayer {
  /** A `url(...)` for `border-image-source`. */
  readonly image: string;
  /** For `inset`: the reach past the border, negative. */
  readonly inset: string;
  /** For `border-image-slice`. */
  readonly slice: string;
  /** For `border-image-width`. */
  readonly width: string;
}

/** The layer's geometry; each slice holds the reach and the rounded corner, so the corners never stretch. */
export function glowGeometry(glows: readonly Glow[], box: GlowBox): Omit<GlowLayer, 'image'> {
  const reach = glowReach(glows);
  const slices = reach.map((r) => r + box.radius);
  return {
    inset: reach.map((r) => `${-(r + box.border)}px`).join(' '),
    slice: slices.join(' '),
    width: slices.map((s) => `${s}px`).join(' '),
  };
}

const drawn = new Map<string, string | null>();

/**
 * The glow layer of a box, drawn on first use, or null where the engine cannot draw one (the
 * prerender, a DOM without canvas): the box then shows without its glow.
 */
export function glowLayer(glows: readonly Glow[], box: GlowBox): GlowLayer | null {
  const key = JSON.stringify([glows, box.radius]);
  if (!drawn.has(key)) drawn.set(key, drawPicture(glows, box.radius));
  const image = drawn.get(key);
  return image ? { image, ...glowGeometry(glows, box) } : null;
}

function drawPicture(glows: readonly Glow[], radius: number): string | null {
  if (typeof document === 'undefined') return null;
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext?.('2d');
  if (!ctx || typeof ctx.roundRect !== 'function') return null;
  const [top, right, bottom, left] = glowReach(glows);
  // The box's corners and 2 px of straight edge between them, which the slices stretch.
  const box = 2 * radius + 2;
  canvas.width = left + box + right;
  canvas.height = top + box + bottom;
  // Only the shadows land on the canvas: the shape itself is drawn a canvas-width to the left.
  const away = canvas.width;
  for (const { blur, color, dy = 0, spread = 0 } of glows) {
    ctx.shadowColor = color;
    ctx.shadowBlur = blur;
    ctx.shadowOffsetX = away;
    ctx.shadowOffsetY = dy;
    ctx.beginPath();
    // A spread grows (or shrinks) the shape, and its corners with it.
    ctx.roundRect(left - away - spread, top - spread, box + 2 * spread, box + 2 * spread, Math.max(0, radius + spread));
    ctx.fill();
  }
  // A box shadow is never drawn under its box.
  ctx.shadowColor = 'transparent';
  ctx.globalCompositeOperation = 'destination-out';
  ctx.beginPath();
  ctx.roundRect(left, top, box, box, radius);
  ctx.fill();
  return `url("${canvas.toDataURL('image/png')}")`;
}

/**
 * The layer as custom properties `--{name}-image`, `-inset`, `-slice` and `-width`, for a glow
 * drawn by a style rule (a pseudo-element, or many elements that share one glow).
 */
export function glowProperties(name: string, layer: GlowLayer | null): Record<string, string> {
  if (!layer) return {};
  return {
    [`--${name}-image`]: layer.image,
    [`--${name}-inset`]: layer.inset,
    [`--${name}-slice`]: layer.slice,
    [`--${name}-width`]: layer.width,
  };
}
