// A toast area. It is mounted only after hydration: the prerender build
// leaves the toast library external, where it would meet real React rather
// than Preact's compat layer, so it must not take part in the static markup.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { ToastContainer, collapseToast, type ToastPosition, type ToastTransitionProps } from 'react-toastify';
import { glowLayer, glowProperties } from '../core/ui/glowPicture';

export interface ToastsProps {
  position?: ToastPosition;
  /** Toasts for a named area carry its id; the page's own area has none. */
  containerId?: string;
  /** Called once the area is in the page, so toasts raised from then on show. */
  onMounted?: () => void;
}

/** Calls `then` once the node's own animation has ended (not one of its children's). */
function onOwnAnimationEnd(node: HTMLElement, then: () => void) {
  const ended = (event: AnimationEvent) => {
    if (event.target !== node) return;
    node.removeEventListener('animationend', ended);
    then();
  };
  node.addEventListener('animationend', ended);
}

/**
 * A toast rises and fades in, and fades out, then the toasts below close up: the library's
 * bounce moved it, shadow and all, across the page for half a second, and a toast comes with
 * every text the normal game finishes. Both begin in the frame that shows or dismisses the
 * toast: the library's own transition began the fade out a frame later, from an effect.
 */
function RiseAndFade(props: ToastTransitionProps) {
  const { isIn, nodeRef } = props;
  // The library builds a toast's transition once; its callbacks are read as they are now.
  const latest = useRef(props);
  latest.current = props;
  useLayoutEffect(() => {
    const node = nodeRef.current;
    if (!node) return;
    node.classList.add('toast-enter');
    onOwnAnimationEnd(node, () => {
      node.classList.remove('toast-enter');
      latest.current.playToast();
    });
  }, [nodeRef]);
  useLayoutEffect(() => {
    const node = nodeRef.current;
    if (isIn || !node) return;
    const collapse = () => collapseToast(node, latest.current.done);
    if (latest.current.preventExitTransition) return collapse();
    node.classList.add('toast-exit');
    onOwnAnimationEnd(node, collapse);
  }, [isIn, nodeRef]);
  return <>{props.children}</>;
}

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
      transition={RiseAndFade}
      style={glowProperties('glow', glowLayer(TOAST_GLOW, TOAST_CORNER))}
    />
  );
}
