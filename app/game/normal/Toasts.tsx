// The toast area. It is mounted only after hydration: the prerender build
// leaves the toast library external, where it would meet real React rather
// than Preact's compat layer, so it must not take part in the static markup.
import { useEffect, useState } from 'preact/hooks';
import { ToastContainer } from 'react-toastify';

export function Toasts() {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  if (!mounted) return null;
  return (
    <ToastContainer
      position="bottom-center"
      autoClose={5000}
      hideProgressBar
      newestOnTop
      pauseOnHover
      pauseOnFocusLoss
    />
  );
}
