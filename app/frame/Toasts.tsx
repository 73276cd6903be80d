// A toast area. It is mounted only after hydration: the prerender build
// leaves the toast library external, where it would meet real React rather
// than Preact's compat layer, so it must not take part in the static markup.
import { useEffect, useState } from 'preact/hooks';
import { ToastContainer, type ToastPosition } from 'react-toastify';

export interface ToastsProps {
  position?: ToastPosition;
  /** Toasts for a named area carry its id; the page's own area has none. */
  containerId?: string;
  /** Called once the area is in the page, so toasts raised from then on show. */
  onMounted?: () => void;
}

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
    />
  );
}
