// Paper is white whatever the screen shows: a page that prints (the keyboard chart, the class
// page) gives the dark theme up while it prints.
import { useEffect } from 'preact/hooks';

export function usePrintLight() {
  useEffect(() => {
    const root = document.documentElement;
    let shown: string | null = null;
    const before = () => {
      shown = root.getAttribute('data-theme');
      root.setAttribute('data-theme', 'light');
    };
    const after = () => {
      if (shown) root.setAttribute('data-theme', shown);
      shown = null;
    };
    window.addEventListener('beforeprint', before);
    window.addEventListener('afterprint', after);
    return () => {
      window.removeEventListener('beforeprint', before);
      window.removeEventListener('afterprint', after);
    };
  }, []);
}
