// The practice pages' keyboard: drawn at its box size, scaled by the page,
// lighting the output due (nothing once the target is done).
import { OnScreenKeyboard } from '../../core/ui/OnScreenKeyboard';
import { KEYBOARD_BOX_HEIGHT, KEYBOARD_BOX_WIDTH } from '../../core/ui/keyboardLayout';

export interface ScaledKeyboardProps {
  /** The box's class, which places it and sets the scale's origin. */
  class: string;
  scale: number;
  /** `dueOutput` of the target. */
  due: string | null;
}

export function ScaledKeyboard({ class: boxClass, scale, due }: ScaledKeyboardProps) {
  return (
    <div
      class={boxClass}
      style={{ width: `${KEYBOARD_BOX_WIDTH}px`, height: `${KEYBOARD_BOX_HEIGHT}px`, transform: `scale(${scale})` }}
    >
      <OnScreenKeyboard currentKey={due} />
    </div>
  );
}
