// A toast area. It is mounted only after hydration: the prerender build
// leaves the toast library external, where it would meet real React rather
// than Preact's compat layer, so it must not take part in the static markup.
import { useEffect, useState } from 'preact/hooks';
import { ToastContainer, cssTransition, type ToastPosition } from 'react-toastify';
import { glowLayer, glowProperties } from '../core/ui/glowPicture';

export interface ToastsProps {
  position?: ToastPosition;
  /** Toasts for a named area carry its id; the page's own area has none. */
  containerId?: string;
  /** Called once the area is in the page, so toasts raised from then on show. */
  onMounted?: () => void;
}

// A toast rises and fades in, and fades out: the library's bounce moved it, shadow and all,
// across the page for half a second, and a toast comes with every text the normal game finishes.
const RISE_AND_FADE = cssTransition({ enter: 'toast-enter', exit: 'toast-exit', collapseDuration: 200 });

// The toast's shadow, drawn once as a picture (toast.css lays it around each toast): a blurred
// shadow was blurred again on every frame the toast or the typing beside it repainted.
const TOAST_GLOW = [{ blur: 32, dy: 8, color: 'rgba(0, 0, 0, 0.12)' }];
const TOAST_CORNER = { radius: 12, border: 0 };

export function Toasts({ position = 'bottom-center', containerId, onMounted }: ToastsProps) {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  useEffect(() => {
    if (mounted) onMounted?.();
  }, [mounted, onMounted]);
  if (!mounted) return null;
  return (
    <ToastContainer
      containerId={containerId}
      position={position}
      autoClose={5000}
      hideProgressBar
      newestOnTop
      pauseOnHover
      pauseOnFocusLoss
      transition={RISE_AND_FADE}
      style={glowProperties('glow', glowLayer(TOAST_GLOW, TOAST_CORNER))}
    />
  );
}
