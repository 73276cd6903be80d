// The middle row of the typing panel: the keyboard drawn at its box size and
// scaled from its top centre to fit the region.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH, fitKeyboardScale } from '../../core/ui/keyboardLayout';
import { OnScreenKeyboard, type OnScreenKeyboardProps } from '../../core/ui/OnScreenKeyboard';
import { useResizeObserver } from '../../shared/game/useResizeObserver';
import { NORMAL_KEYBOARD_BOUNDS } from './panel';

export function KeyboardRegion(keyboard: OnScreenKeyboardProps) {
  const region = useRef<HTMLDivElement>(null);
  const { width, height } = useResizeObserver(region);
  const [scale, setScale] = useState(1);
  // Before the paint: the keyboard is redrawn once at its new scale, not once more a frame later.
  useLayoutEffect(() => {
    setScale((current) => fitKeyboardScale(current, width, height, NORMAL_KEYBOARD_BOUNDS));
  }, [width, height]);

  return (
    <div ref={region} role="region" aria-label="On-screen keyboard layout" class="relative min-h-0 overflow-hidden">
      <div
        class="absolute top-0 left-1/2 flex justify-center"
        style={{
          width: `${KEYBOARD_BOX_WIDTH}px`,
          height: `${KEYBOARD_BOX_HEIGHT}px`,
          transform: `translateX(-50%) scale(${scale})`,
          transformOrigin: 'top center',
        }}
      >
        <OnScreenKeyboard {...keyboard} />
      </div>
    </div>
  );
}
