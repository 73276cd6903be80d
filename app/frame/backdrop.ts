// The landscape behind every page, drawn once at the window's own size. The picture is
// 2956 × 1968 and covers the window from the style sheet, so without a GPU every repaint
// under a key (the lit key, a letter box, a figure) resampled it at that spot; a picture
// the window's size is copied instead. Until it is drawn, and where it cannot be, the style
// sheet's own picture shows, and looks the same. Drawing and encoding it take a moment of
// the page's start, so the window's session keeps it for the next page of the same size.
import { pageHref } from './platform';

/** The part of a `sw` × `sh` picture that `background-size: cover` centred shows in `dw` × `dh`. */
export function coverSource(sw: number, sh: number, dw: number, dh: number): [number, number, number, number] {
  const scale = Math.max(dw / sw, dh / sh);
  const [w, h] = [dw / scale, dh / scale];
  return [(sw - w) / 2, (sh - h) / 2, w, h];
}

/** How long the window's size must hold before the picture is drawn again. */
const RESIZE_SETTLE_MS = 200;
const KEPT = 'velmora-backdrop';

function windowSize(): [number, number] {
  const ratio = window.devicePixelRatio || 1;
  return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
}

function show(url: string) {
  document.documentElement.style.setProperty('--backdrop', `url("${url}")`);
}

/** The picture this window's session drew for `size`, if any. */
function kept(size: string): string | null {
  try {
    const entry: unknown = JSON.parse(sessionStorage.getItem(KEPT) ?? 'null');
    return Array.isArray(entry) && entry[0] === size && typeof entry[1] === 'string' ? entry[1] : null;
  } catch {
    return null;
  }
}

function keep(size: string, url: string) {
  try {
    sessionStorage.setItem(KEPT, JSON.stringify([size, url]));
  } catch {
    // No room: the next page draws it again.
  }
}

/** Shows the picture for the window now and again after each resize; the style sheet reads it as --backdrop. */
export function startBackdrop(): void {
  let picture: Promise<HTMLImageElement> | null = null;
  const load = () => {
    const image = new Image();
    image.src = pageHref('/images/background.png');
    return image.decode().then(() => image);
  };
  const draw = async () => {
    const [w, h] = windowSize();
    if (w === 0 || h === 0) return;
    const size = `${w}x${h}`;
    const ready = kept(size);
    if (ready) return show(ready);
    const image = await (picture ??= load());
    // The window changed meanwhile: the next resize draws for its new size.
    if (windowSize().join('x') !== size) return;
    const canvas = document.createElement('canvas');
    [canvas.width, canvas.height] = [w, h];
    const ctx = canvas.getContext('2d');
    if (!ctx) return;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(image, ...coverSource(image.naturalWidth, image.naturalHeight, w, h), 0, 0, w, h);
    const url = canvas.toDataURL('image/png');
    show(url);
    keep(size, url);
  };
  let settle: ReturnType<typeof setTimeout> | undefined;
  window.addEventListener('resize', () => {
    clearTimeout(settle);
    settle = setTimeout(() => void draw().catch(() => undefined), RESIZE_SETTLE_MS);
  });
  // No picture: the style sheet's stays.
  void draw().catch(() => undefined);
}
