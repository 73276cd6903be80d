// The outputs in play, each coloured by how close it is to the target, the focus ringed and
// those not in play yet greyed, with their count. One stop for the keyboard: the list names
// every key for assistive technology, and each key's title says the same to the pointer.
import { ALL_OUTPUTS } from '../core/practice/outputs';
import type { StripKey } from './view';

const LEGEND: readonly { state: StripKey['state']; label: string }[] = [
  { state: 'at', label: 'At the target' },
  { state: 'near', label: 'Near' },
  { state: 'far', label: 'Far' },
  { state: 'new', label: 'New' },
  { state: 'locked', label: 'Not in play' },
];

function Legend() {
  return (
    <ul class="practice-legend" aria-label="Colours of the keys">
      {LEGEND.map(({ state, label }) => (
        <li key={state}>
          <span class={`practice-swatch practice-key-${state}`} aria-hidden="true" />
          {label}
        </li>
      ))}
      <li>
        <span class="practice-swatch practice-key-at practice-key-focus" aria-hidden="true" />
        Focus
      </li>
    </ul>
  );
}

export function KeyStrip({ keys, inPlay }: { keys: readonly StripKey[]; inPlay: number }) {
  const count = `${inPlay} of ${ALL_OUTPUTS.length} keys in play`;
  return (
    <section class="practice-keys" aria-labelledby="practice-keys-count">
      <div class="practice-keys-head">
        <h2 id="practice-keys-count" class="practice-keys-count">
          {count}
        </h2>
        <Legend />
      </div>
      <ul class="practice-strip karen-font" tabIndex={0} aria-label={`${count}, then the keys to come`}>
        {keys.map((key) => (
          <li
            key={key.output}
            class={`practice-key practice-key-${key.state}${key.focus ? ' practice-key-focus' : ''}`}
            data-output={key.output}
            data-state={key.state}
            data-focus={key.focus || undefined}
            title={key.description}
            aria-label={key.description}
          >
            {key.output}
          </li>
        ))}
      </ul>
    </section>
  );
}
