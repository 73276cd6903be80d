import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function DictionaryGamePage() {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Dictionary Typing Game" subtitle="Type dictionary words against the clock" />
      <div class="page-body" />
    </ScreenPage>
  );
}
