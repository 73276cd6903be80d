// The texts kept for practice, as the lesson page and the normal game show them: read once
// `active` first holds (after the page is up, as the markup is the plain page's), and changed
// through the store so that what is shown is what is kept.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { addText, loadTexts, removeText, renameText, type StoredText } from '../../core/texts/textStore';

export interface TextsView {
  /** Null until read. */
  readonly texts: readonly StoredText[] | null;
  /** Why the texts could not be read or changed, or null. */
  readonly error: string | null;
  readonly add: (name: string, text: string) => Promise<StoredText | null>;
  readonly rename: (id: string, name: string) => Promise<void>;
  readonly remove: (id: string) => Promise<void>;
}

const reason = (what: string, failure: unknown) =>
  `${what}: ${failure instanceof Error ? failure.message : String(failure)}`;

export function useTexts(active: boolean): TextsView {
  const [texts, setTexts] = useState<readonly StoredText[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [wanted, setWanted] = useState(active);
  if (active && !wanted) setWanted(true);

  const reload = useCallback(async () => {
    try {
      setTexts(await loadTexts());
    } catch (failure) {
      setTexts((shown) => shown ?? []);
      setError(reason('Your texts could not be read', failure));
    }
  }, []);

  useEffect(() => {
    if (wanted) void reload();
  }, [wanted, reload]);

  /** Runs a change, says why it failed if it did, and reads the texts again; gives its result. */
  const change = useCallback(
    async <T>(failed: string, work: () => Promise<T>): Promise<T | null> => {
      let result: T | null = null;
      try {
        result = await work();
        setError(null);
      } catch (failure) {
        setError(reason(failed, failure));
      }
      await reload();
      return result;
    },
    [reload],
  );
  const add = useCallback(
    (name: string, text: string) => change('The text was not kept', () => addText(name, text)),
    [change],
  );
  const rename = useCallback(
    async (id: string, name: string) => {
      await change('The text was not renamed', () => renameText(id, name));
    },
    [change],
  );
  const remove = useCallback(
    async (id: string) => {
      await change('The text was not removed', () => removeText(id));
    },
    [change],
  );
  return { texts, error, add, rename, remove };
}
