// The weakest keys, each with why it is listed, and the way to practise them.
import { useState } from 'preact/hooks';
import { weakLessonHref } from '../practice/weakLink';
import { keyLabel, type WeakOutput, type WeakReason } from '../../core/progress/analysis';
import { pageHref } from '../../frame/platform';

const seconds = (ms: number) => `${(ms / 1000).toFixed(2)} s`;

export function reasonText(reason: WeakReason): string {
  return reason.kind === 'errors'
    ? `${reason.refused} wrong of ${reason.presses}`
    : `${seconds(reason.meanMs)} a key, usually ${seconds(reason.usualMs)}`;
}

export function WeakKeys({ weakest, practise = true }: { weakest: readonly WeakOutput[]; practise?: boolean }) {
  // One seed a visit: the lesson it opens can be reloaded and stays the same.
  const [seed] = useState(() => Date.now() >>> 0);
  return (
    <section class="prog-card prog-weak">
      <div class="prog-card-head">
        <h2 class="prog-card-title">Weakest Keys</h2>
      </div>
      <p class="prog-weak-rule">
        Missed often over 5 or more presses, or clearly slower than {practise ? 'your' : 'their'} other keys.
      </p>
      <ol class="prog-weak-list">
        {weakest.map((f) => (
          <li key={f.output} class="prog-weak-row" data-output={f.output} data-reason={f.reason.kind}>
            <span class="prog-weak-glyph karen-font">{f.output}</span>
            <span class="prog-weak-key">{keyLabel(f)}</span>
            <span class="prog-weak-figure">{reasonText(f.reason)}</span>
          </li>
        ))}
      </ol>
      {practise && (
        <a class="modern-button button-primary prog-practise" href={pageHref(weakLessonHref(weakest, seed))}>
          Practise weak keys
        </a>
      )}
    </section>
  );
}
