// While the learner types, the page's idle motion (the pulsing current box, the blinking
// dots) holds still. Without a GPU every frame of that motion repaints next to what a key
// changes, and the key's own frame waits behind it. The root carries `data-typing` from a
// key the page takes until TYPING_QUIET_MS after the last one; the style sheets pause the
// motion under it.

/** How long after the last key the idle motion comes back. */
export const TYPING_QUIET_MS = 1500;

let lastKey = 0;
let timer: ReturnType<typeof setTimeout> | null = null;

function settle() {
  const left = lastKey + TYPING_QUIET_MS - performance.now();
  if (left > 0) {
    timer = setTimeout(settle, left);
    return;
  }
  timer = null;
  document.documentElement.removeAttribute('data-typing');
}

/** A key went to the page: hold the idle motion still. One timer runs however fast the keys come. */
export function noteTyping(): void {
  lastKey = performance.now();
  const root = document.documentElement;
  if (!root.hasAttribute('data-typing')) root.setAttribute('data-typing', '');
  timer ??= setTimeout(settle, TYPING_QUIET_MS);
}
