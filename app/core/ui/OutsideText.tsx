// Text from outside the program (a file's name, a cell of a sheet, a word, a name a learner
// gave) inside a sentence of the program's own. It is drawn as text, and isolated: direction
// controls or right-to-left letters in it reorder nothing around it, however they end.
import { Fragment } from 'preact';

const ISOLATE_STARTS = new Set(['\u2066', '\u2067', '\u2068']);
const ISOLATE_END = '\u2069';

/**
 * The text with a first-strong isolate opened before it for each isolate's end in it that
 * closes none of its own: the engine isolates an element by isolates in the same paragraph,
 * so a stray end would close the element's and let an override after it reach the page.
 * The characters added are as invisible as the ones they answer.
 */
export function balancedIsolates(text: string): string {
  let open = 0;
  let stray = 0;
  for (const c of text) {
    if (ISOLATE_STARTS.has(c)) open++;
    else if (c === ISOLATE_END) {
      if (open > 0) open--;
      else stray++;
    }
  }
  return stray === 0 ? text : '\u2068'.repeat(stray) + text;
}

/** One piece of outside text, isolated. */
export function Outside({ text }: { text: string }) {
  return <bdi>{balancedIsolates(text)}</bdi>;
}

// The program's messages quote what they repeat from a file in double quotes, straight or curly.
const QUOTED = /("[^"]*"|\u201C[^\u201D]*\u201D)/;

/** A message of the program's own whose double-quoted parts may come from outside: each isolated. */
export function QuotedOutside({ text }: { text: string }) {
  const parts = text.split(QUOTED);
  if (parts.length === 1) return <>{text}</>;
  return (
    <>
      {parts.map((part, i) =>
        i % 2 === 1 ? (
          <Fragment key={i}>
            {part[0]}
            <Outside text={part.slice(1, -1)} />
            {part.at(-1)}
          </Fragment>
        ) : (
          part
        ),
      )}
    </>
  );
}
