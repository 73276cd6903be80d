// The landscape behind every page, drawn once at the window's own size. The picture is
// 2956 × 1968 and covers the window from the style sheet, so without a GPU every repaint
// under a key (the lit key, a letter box, a figure) resampled it at that spot; a picture
// the window's size is copied instead. Until it is drawn, and where it cannot be, the style
// sheet's own picture shows, and looks the same.
import { pageHref } from './platform';

/** The part of a `sw` × `sh` picture that `background-size: cover` centred shows in `dw` × `dh`. */
export function coverSource(sw: number, sh: number, dw: number, dh: number): [number, number, number, number] {
  const scale = Math.max(dw / sw, dh / sh);
  const [w, h] = [dw / scale, dh / scale];
  return [(sw - w) / 2, (sh - h) / 2, w, h];
}

/** How long the window's size must hold before the picture is drawn again. */
const RESIZE_SETTLE_MS = 200;

/** Draws the picture for the window now and again after each resize; the style sheet reads it as --backdrop. */
export function startBackdrop(): void {
  const root = document.documentElement;
  const picture = new Image();
  picture.src = pageHref('/images/background.png');
  let shown: string | null = null;
  let drawing = 0;
  const draw = () => {
    const ratio = window.devicePixelRatio || 1;
    const [w, h] = [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
    if (w === 0 || h === 0) return;
    const canvas = document.createElement('canvas');
    [canvas.width, canvas.height] = [w, h];
    const ctx = canvas.getContext('2d');
    if (!ctx) return;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(picture, ...coverSource(picture.naturalWidth, picture.naturalHeight, w, h), 0, 0, w, h);
    // A resize during the encoding makes this one stale: only the latest is shown.
    const turn = ++drawing;
    canvas.toBlob((blob) => {
      if (!blob || turn !== drawing) return;
      const next = URL.createObjectURL(blob);
      root.style.setProperty('--backdrop', `url("${next}")`);
      if (shown) URL.revokeObjectURL(shown);
      shown = next;
    });
  };
  let settle: ReturnType<typeof setTimeout> | undefined;
  picture
    .decode()
    .then(() => {
      draw();
      window.addEventListener('resize', () => {
        clearTimeout(settle);
        settle = setTimeout(draw, RESIZE_SETTLE_MS);
      });
    })
    // No picture: the style sheet's stays.
    .catch(() => undefined);
}
