import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function DictionaryPracticePage() {
  return (
    <ScreenPage>
      <TopBar backHref="/learn-typing/" backLabel="Back" title="Dictionary Typing" />
      <div class="page-body" />
    </ScreenPage>
  );
}
