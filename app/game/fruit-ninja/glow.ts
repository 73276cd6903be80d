// The tiles' glow, drawn once into a picture and laid around each tile as a nine-slice border
// image. As a box shadow it was blurred again around every tile on every frame, and without a
// GPU that blur was most of a frame's cost; stretching a drawn picture costs almost nothing.

/** The tile's corner radius (the face's rounded-2xl) and the glows of its old box shadow. */
export const TILE_RADIUS = 16;
export const TILE_GLOWS: readonly { blur: number; color: string }[] = [
  { blur: 24, color: 'rgba(76, 110, 245, 0.5)' },
  { blur: 8, color: 'rgba(76, 110, 245, 0.3)' },
];
/** How far the glow reaches past the tile: a shadow's blur radius. */
export const GLOW_REACH = Math.max(...TILE_GLOWS.map((g) => g.blur));
/** Each border slice holds the reach and the rounded corner. */
export const GLOW_SLICE = GLOW_REACH + TILE_RADIUS;

/**
 * The glow around a tile-shaped hole, as a picture URL for `border-image-source`, or null where
 * the engine cannot draw one (the prerender, a DOM without canvas).
 */
export function tileGlowPicture(): string | null {
  if (typeof document === 'undefined') return null;
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext?.('2d');
  if (!ctx || typeof ctx.roundRect !== 'function') return null;
  // The tile's corners and 2 px of straight edge between them, which the slices stretch.
  const tile = 2 * TILE_RADIUS + 2;
  const size = tile + 2 * GLOW_REACH;
  canvas.width = size;
  canvas.height = size;
  // Only the shadow lands on the canvas: the shape is drawn a canvas-width to the left.
  for (const { blur, color } of TILE_GLOWS) {
    ctx.shadowColor = color;
    ctx.shadowBlur = blur;
    ctx.shadowOffsetX = size;
    ctx.beginPath();
    ctx.roundRect(GLOW_REACH - size, GLOW_REACH, tile, tile, TILE_RADIUS);
    ctx.fill();
  }
  // A box shadow is never drawn under its box.
  ctx.shadowColor = 'transparent';
  ctx.globalCompositeOperation = 'destination-out';
  ctx.beginPath();
  ctx.roundRect(GLOW_REACH, GLOW_REACH, tile, tile, TILE_RADIUS);
  ctx.fill();
  return `url("${canvas.toDataURL('image/png')}")`;
}
