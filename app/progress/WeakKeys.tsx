// The five weakest keys with their figures, and the way to practise them.
import { useState } from 'preact/hooks';
import { weakLessonHref } from '../shared/practice/weakLink';
import type { OutputFigures } from '../core/progress/analysis';

function keyName({ key, shift }: OutputFigures): string {
  const name = key.toUpperCase();
  return shift ? `Shift + ${name}` : name;
}

export function WeakKeys({ weakest }: { weakest: readonly OutputFigures[] }) {
  // One seed a visit: the lesson it opens can be reloaded and stays the same.
  const [seed] = useState(() => Date.now() >>> 0);
  return (
    <section class="prog-card prog-weak">
      <div class="prog-card-head">
        <h2 class="prog-card-title">Weakest Keys</h2>
      </div>
      <ol class="prog-weak-list">
        {weakest.map((f) => (
          <li key={f.output} class="prog-weak-row" data-output={f.output}>
            <span class="prog-weak-glyph karen-font">{f.output}</span>
            <span class="prog-weak-key">{keyName(f)}</span>
            <span class="prog-weak-figure" title={`${f.refused} wrong of ${f.presses} presses`}>
              {Math.round(f.errorRate * 100)}% wrong
            </span>
            <span class="prog-weak-figure">{f.meanMs === null ? '–' : `${(f.meanMs / 1000).toFixed(2)} s`}</span>
          </li>
        ))}
      </ol>
      <a
        class="modern-button button-primary prog-practise"
        href={weakLessonHref(
          weakest.map((f) => f.output),
          seed,
        )}
      >
        Practise weak keys
      </a>
    </section>
  );
}
