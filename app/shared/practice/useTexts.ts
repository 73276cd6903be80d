// The texts kept for practice, as the lesson page and the normal game show them: read once
// the page is up (the markup is the plain page's), and changed through the store so that what
// is shown is what is kept.
import { useCallback, useEffect, useState } from 'preact/hooks';
import { addText, loadTexts, removeText, renameText, type KeptText } from '../../core/texts/textStore';

export interface TextsView {
  /** Null until read. */
  readonly texts: readonly KeptText[] | null;
  /** Why the texts could not be read or changed, or null. */
  readonly error: string | null;
  readonly add: (name: string, text: string) => Promise<KeptText | null>;
  readonly rename: (id: string, name: string) => Promise<void>;
  readonly remove: (id: string) => Promise<void>;
}

const reason = (what: string, failure: unknown) =>
  `${what}: ${failure instanceof Error ? failure.message : String(failure)}`;

export function useTexts(): TextsView {
  const [texts, setTexts] = useState<readonly KeptText[] | null>(null);
  const [error, setError] = useState<string | null>(null);

  const reload = useCallback(async () => {
    try {
      setTexts(await loadTexts());
    } catch (failure) {
      setTexts((shown) => shown ?? []);
      setError(reason('Your texts could not be read', failure));
    }
  }, []);

  useEffect(() => {
    void reload();
  }, [reload]);

  const add = useCallback(
    async (name: string, text: string) => {
      try {
        const kept = await addText(name, text);
        setError(null);
        await reload();
        return kept;
      } catch (failure) {
        setError(reason('The text was not kept', failure));
        return null;
      }
    },
    [reload],
  );
  const rename = useCallback(
    async (id: string, name: string) => {
      try {
        await renameText(id, name);
        setError(null);
      } catch (failure) {
        setError(reason('The text was not renamed', failure));
      }
      await reload();
    },
    [reload],
  );
  const remove = useCallback(
    async (id: string) => {
      try {
        await removeText(id);
        setError(null);
      } catch (failure) {
        setError(reason('The text was not removed', failure));
      }
      await reload();
    },
    [reload],
  );
  return { texts, error, add, rename, remove };
}
