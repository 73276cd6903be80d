import { useEffect, useState } from 'preact/hooks';
import { isCompact } from './keyboardLayout';

/** Whether the window is compact, followed through resizes (false in the prerendered markup). */
export function useCompact(): boolean {
  const [compact, setCompact] = useState(false);
  useEffect(() => {
    const update = () => setCompact(isCompact(window.innerHeight));
    update();
    window.addEventListener('resize', update);
    return () => window.removeEventListener('resize', update);
  }, []);
  return compact;
}
