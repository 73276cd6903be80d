// The word list a game's menu draws from: its name, isolated as a teacher's file's name is, and its count.
import { Outside } from '../../core/ui/OutsideText';
import type { WordListSource } from '../../core/words/wordlist';
import { listInUseParts } from '../../core/words/wordListGaps';

export function WordListLabel({ source }: { source: WordListSource }) {
  const { name, count } = listInUseParts(source);
  return (
    <>
      <Outside text={name} /> {count}
    </>
  );
}
