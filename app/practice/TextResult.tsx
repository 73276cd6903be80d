// A finished text's figures and what it changed, under the text in its card.
import type { TextOutcome } from '../core/practice/model';
import { changeText } from './view';

export function TextResult({ outcome }: { outcome: TextOutcome }) {
  const { text, changes } = outcome;
  return (
    <div class="practice-result" role="status">
      {text && (
        <p class="practice-result-figures font-sans">
          <span>
            Speed <strong data-figure="speed">{text.speed}</strong> characters a minute
          </span>
          <span>
            Accuracy <strong data-figure="accuracy">{text.accuracy}%</strong>
          </span>
        </p>
      )}
      <ul class="practice-changes">
        {changes.map((change) => (
          <li key={`${change.kind}-${change.output}`} data-change={change.kind}>
            {changeText(change)}
          </li>
        ))}
      </ul>
    </div>
  );
}
