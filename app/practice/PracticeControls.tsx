// The learner's own settings: the target speed every key must reach, the next key brought in
// by hand, and another text. Enter in the speed field, or leaving it, sets the speed; Enter
// also gives the keys back to typing.
import { useEffect, useState } from 'preact/hooks';
import { TARGET_SPEED } from '../core/practice/keyFigures';

export interface PracticeControlsProps {
  targetSpeed: number;
  onTarget: (speed: number) => void;
  /** The next key to come in, or null when every key is in play. */
  next: string | null;
  onBringIn: () => void;
  onNewText: () => void;
}

export function PracticeControls({ targetSpeed, onTarget, next, onBringIn, onNewText }: PracticeControlsProps) {
  const [draft, setDraft] = useState(String(targetSpeed));
  useEffect(() => setDraft(String(targetSpeed)), [targetSpeed]);
  const commit = () => {
    const speed = Number(draft);
    if (draft.trim() === '' || !Number.isFinite(speed)) setDraft(String(targetSpeed));
    else {
      onTarget(speed);
      // A speed out of range is set to the nearest bound: show what was set.
      setDraft(String(Math.min(TARGET_SPEED.max, Math.max(TARGET_SPEED.min, Math.round(speed)))));
    }
  };
  return (
    <div class="practice-controls">
      <label class="practice-target" for="practice-target">
        <span class="practice-target-label">Target speed</span>
        <input
          id="practice-target"
          type="number"
          inputMode="numeric"
          min={TARGET_SPEED.min}
          max={TARGET_SPEED.max}
          step={10}
          value={draft}
          aria-describedby="practice-target-unit"
          // Reached by Tab, the speed is written over, not after.
          onFocus={(e) => e.currentTarget.select()}
          onInput={(e) => setDraft(e.currentTarget.value)}
          // Not onChange: the pages load preact/compat, which fires that on every input, as React does.
          onBlur={commit}
          onKeyDown={(e) => {
            if (e.key === 'Enter') e.currentTarget.blur();
          }}
        />
        <span id="practice-target-unit" class="practice-target-unit">
          characters a minute ({TARGET_SPEED.min} to {TARGET_SPEED.max})
        </span>
      </label>
      <div class="practice-buttons">
        <button
          type="button"
          class="modern-button practice-next-key"
          onClick={onBringIn}
          disabled={next === null}
          title={next === null ? 'Every key is in play' : `Bring ${next} into play now`}
        >
          Next key{next !== null && <span class="karen-font practice-next-output">{next}</span>}
        </button>
        <button type="button" class="modern-button practice-new-text" onClick={onNewText}>
          New Text
        </button>
      </div>
    </div>
  );
}
